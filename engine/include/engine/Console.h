#pragma once
// The one logging interface of the system. Lines are stamped "[f=<frame>, t=<real time>] "
// and tagged by level, then go to the engine console (default) or straight to the log writer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Format.h"

namespace VantorEngine {

// A log message; a null C string reads as empty text.
struct LogText {
    std::string text;
    LogText(const char* s) : text(s ? s : "") {}
    LogText(std::string s) : text(std::move(s)) {}
    LogText(std::string_view s) : text(s) {}
};

class Console {
public:
    static constexpr const char* ErrorTag = "[[[ERROR]]]";
    static constexpr const char* DesignerErrorTag = "<color=#00ff00ff>[[[ERROR]]]</color>";
    static constexpr const char* DesignerTag = "<color=#0000ffff>[[[Normal]]]</color>";

    static void Log(LogText message);
    static void LogWarning(LogText message);
    static void LogError(LogText message);
    static void LogDesinerError(LogText message);
    static void LogDesiner(LogText message);

    // Composite-format forms: the format is filled first (a mismatch throws before anything
    // is logged), then logged at the same level.
    template <class A0, class... A>
    static void Log(std::string_view format, const A0& a0, const A&... rest) {
        Log(LogText(Platform::Format(format, a0, rest...)));
    }
    template <class A0, class... A>
    static void LogWarning(std::string_view format, const A0& a0, const A&... rest) {
        LogWarning(LogText(Platform::Format(format, a0, rest...)));
    }
    template <class A0, class... A>
    static void LogError(std::string_view format, const A0& a0, const A&... rest) {
        LogError(LogText(Platform::Format(format, a0, rest...)));
    }
    static void Log(std::string_view format, const std::vector<Platform::FormatArg>& args);
    static void LogWarning(std::string_view format, const std::vector<Platform::FormatArg>& args);
    static void LogError(std::string_view format, const std::vector<Platform::FormatArg>& args);

    // The engine console's own switch.
    static bool EngineLogEnabled();
    static void SetEngineLogEnabled(bool enabled);

    // "[f=<frame>, t=<seconds, three decimals>] " + message.
    static std::string _BuildLogMessage(const std::string& message);

    // Forwarders for editor tools.
    struct Editor {
        static void Log(LogText message) { Console::Log(std::move(message)); }
        static void LogWarning(LogText message) { Console::LogWarning(std::move(message)); }
        static void LogError(LogText message) { Console::LogError(std::move(message)); }
        static void LogDesinerError(LogText message) { Console::LogDesinerError(std::move(message)); }
    };

private:
    enum class Route { Info, Warning, Error };
    static void _Emit(Route route, const char* tag, const std::string& message);
};

}  // namespace VantorEngine
