/*
 * Records raw stack frames when an exception is constructed and turns them into text only when the
 * stack is first asked for, so exceptions that are caught and dropped skip the symbol lookup.
 */
#include "platform/Exception.h"

#include <mutex>

#include "platform/StackTrace.h"

namespace Platform {

// Held by shared pointer because a once_flag cannot be copied, while exceptions must be.
struct Exception::Stack {
    StackFrames frames;
    std::once_flag once;
    std::string text;
};

Exception::Exception(const std::string& message, int skipFrames)
    : std::runtime_error(message), message_(message), stack_(std::make_shared<Stack>()) {
    // The extra one leaves this constructor out of the trace.
    stack_->frames = CaptureStackFrames(skipFrames + 1);
}

const std::string& Exception::StackTrace() const {
    std::call_once(stack_->once, [this] { stack_->text = Symbolize(stack_->frames); });
    return stack_->text;
}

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
