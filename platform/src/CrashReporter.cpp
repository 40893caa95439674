/*
 * Records crash reporter settings and log lines in one process-wide state without sending them
 * anywhere. Init comes first, since an empty application id leaves the reporter off.
 */
#include "platform/CrashReporter.h"


namespace Platform {

namespace {

struct ReporterState {
    bool inited = false;
    bool captures = false;
    int level = 0;
    std::vector<std::string> lines;
};

ReporterState& State() {
    static auto* state = new ReporterState();
    return *state;
}

}  // namespace

void CrashReporter::Init(const std::string& appId) { State().inited = !appId.empty(); }
std::string CrashReporter::SetUpNote() {
    return State().inited ? "[CrashReporter] set up (no reporting service in this build)"
                          : "[CrashReporter] no application id set; reporting stays off";
}
// Copies the flag as it stands at this call, so a later Init does not turn capturing on by itself.
void CrashReporter::EnableExceptionHandler() { State().captures = State().inited; }
void CrashReporter::SetAutoReportLogLevel(int logType) { State().level = logType; }
void CrashReporter::Log(const std::string& text) { State().lines.push_back(text); }
bool CrashReporter::IsInited() { return State().inited; }
bool CrashReporter::CapturesExceptions() { return State().captures; }
// Refers to the live list: later Log calls add to it and ResetForTests empties it.
const std::vector<std::string>& CrashReporter::Lines() { return State().lines; }
void CrashReporter::ResetForTests() { State() = ReporterState(); }

}  // namespace Platform
