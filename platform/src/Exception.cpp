#include "platform/Exception.h"

#include "platform/StackTrace.h"

namespace Platform {

Exception::Exception(const std::string& message, int skipFrames)
    : std::runtime_error(message), message_(message), stack_(CaptureStackTrace(skipFrames + 1)) {}

std::string ExceptionMessage(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e)) {
        return own->Message();
    }
    return e.what();
}

std::string ExceptionStack(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e)) {
        return own->StackTrace();
    }
    return {};
}

}  // namespace Platform
