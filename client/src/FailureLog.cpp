#include "client/FailureLog.h"

#include <exception>
#include <string>

#include "app/lua/LuaManager.h"
#include "engine/Console.h"
#include "platform/Exception.h"

namespace Client {

void LogCaughtFailure(bool emptyTraceback) {
    using VantorEngine::Console;
    try {
        throw;
    } catch (const std::exception& e) {
        // Stack texts are frame lines, so the stack starts on the line after the message.
        std::string stack = Platform::ExceptionStack(e);
        Console::LogError(Platform::ExceptionMessage(e) + (stack.empty() ? "" : "\n" + stack));
    } catch (...) {
        Console::LogError("Unknown failure");
    }
    std::string traceback = LuaManager::Instance().GetTraceBack();
    if (!traceback.empty() || emptyTraceback) Console::LogError(traceback);
}

}  // namespace Client
