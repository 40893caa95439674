/*
 * Returns the crash reporter's app id, a macro the build can override.
 */
#include "client/GameSettings.h"

#ifndef VANTOR_CRASH_REPORTER_APP_ID
#define VANTOR_CRASH_REPORTER_APP_ID ""
#endif

namespace Client::GameSettings {

std::string CrashReporterAppId() { return VANTOR_CRASH_REPORTER_APP_ID; }

}  // namespace Client::GameSettings
