#pragma once
// The crash-reporting service's client. There is no service here: the reporter only notes
// that it was set up and keeps the lines written to its own log.
#include <string>
#include <vector>

namespace Platform {

class CrashReporter {
public:
    static void Init(const std::string& appId);
    // What Init made of the application id, for the caller's log (the caller stamps its lines).
    static std::string SetUpNote();
    static void EnableExceptionHandler();
    // Log entries of this severity or above are reported automatically (engine log types:
    // Error 0 is the most severe).
    static void SetAutoReportLogLevel(int logType);
    static void Log(const std::string& text);

    static bool IsInited();
    static bool CapturesExceptions();
    static const std::vector<std::string>& Lines();
    static void ResetForTests();
};

}  // namespace Platform
