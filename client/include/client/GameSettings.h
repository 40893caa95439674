#pragma once
// Build settings of the game application. Identifiers of outside services are settings, not
// source, and are never logged.
#include <string>

namespace Client::GameSettings {

// The crash-reporting service's application id (CMake cache VANTOR_CRASH_REPORTER_APP_ID).
std::string CrashReporterAppId();

}  // namespace Client::GameSettings
