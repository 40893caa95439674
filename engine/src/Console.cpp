/*
 * Turns log calls into prefixed lines and sends them to one of two sinks. The public methods pick
 * a severity and in some cases a tag, and the formatting overloads build the finished text before
 * handing it to the plain overload of the same name. _Emit then adds the frame and time prefix and
 * picks the sink from the engine console's enabled flag, read anew on each call.
 */
#include "engine/Console.h"

#include "engine/VantorLogger.h"
#include "platform/EngineConsole.h"
#include "platform/StackTrace.h"
#include "platform/Time.h"

namespace VantorEngine {

// A null tag means no tag. The tag joins the message before the prefix goes on, so a line reads
// prefix, tag, message.
void Console::_Emit(Route route, const char* tag, const std::string& message) {
    std::string line = Console::_BuildLogMessage(tag ? std::string(tag) + message : message);
    if (Platform::EngineConsole::enabled()) {
        switch (route) {
            case Route::Info: Platform::EngineConsole::Log(line); break;
            case Route::Warning: Platform::EngineConsole::LogWarning(line); break;
            case Route::Error: Platform::EngineConsole::LogError(line); break;
        }
        // The sinks exclude each other: VantorLogger gets the line just when the engine console is
        // off.
        return;
    }
    switch (route) {
        case Route::Info: VantorLogger::Log(line); break;
        case Route::Warning: VantorLogger::LogWarning(line); break;
        case Route::Error: VantorLogger::LogError(line); break;
    }
}

std::string Console::_BuildLogMessage(const std::string& message) {
    // Each call builds in its own buffer, so lines of different threads never mix.
    std::string line;
    // The extra 32 bytes leave room for the prefix, so a usual line needs one allocation.
    line.reserve(message.size() + 32);
    line += "[f=";
    line += std::to_string(Platform::Time::frameCount());
    line += ", t=";
    line += Platform::FormatNumber(Platform::Time::realtimeSinceStartup(), true, "F3");
    line += "] ";
    line += message;
    return line;
}

void Console::Log(LogText message) { _Emit(Route::Info, nullptr, message.text); }
void Console::LogWarning(LogText message) { _Emit(Route::Warning, nullptr, message.text); }
void Console::LogError(LogText message) { _Emit(Route::Error, ErrorTag, message.text); }
void Console::LogDesinerError(LogText message) { _Emit(Route::Error, DesignerErrorTag, message.text); }
void Console::LogDesiner(LogText message) { _Emit(Route::Info, DesignerTag, message.text); }

void Console::Log(std::string_view format, const std::vector<Platform::FormatArg>& args) {
    Log(LogText(Platform::FormatArgs(format, args)));
}
void Console::LogWarning(std::string_view format, const std::vector<Platform::FormatArg>& args) {
    LogWarning(LogText(Platform::FormatArgs(format, args)));
}
void Console::LogError(std::string_view format, const std::vector<Platform::FormatArg>& args) {
    LogError(LogText(Platform::FormatArgs(format, args)));
}

bool Console::EngineLogEnabled() { return Platform::EngineConsole::enabled(); }
// Switching this off redirects later messages to VantorLogger; it does not silence them.
void Console::SetEngineLogEnabled(bool enabled) { Platform::EngineConsole::SetEnabled(enabled); }

}  // namespace VantorEngine
