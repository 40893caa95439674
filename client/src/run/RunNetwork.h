#pragma once
// The run's network road: the development server started as a child (fresh codec settings and
// account) unless --login-url names another login server, the desktop host's account, and the
// bots of --bots.
#include <memory>
#include <optional>
#include <string>

#include "run/NetSettle.h"
#include "run/RunOptions.h"

namespace DevServer {
class DevServerProcess;
}

namespace Platform {
class DesktopHost;
}

namespace Run {

struct OnlineRun {
    OnlineRun();
    ~OnlineRun();
    std::unique_ptr<DevServer::DevServerProcess> server;
    std::optional<NetSettle> settle;
    std::string loginUrl;
    bool faultPlan = false;  // the server was given --net-faults
    // How a run that could not open its road ends: a fault plan the server refuses is a bad
    // option, anything else a failed login.
    RunStatus failStatus = RunStatus::LoginFailed;
};

// The codec settings file of the run's game server.
std::string CodecSettingsPath();

// Before the engine starts: the server (unless --login-url), the scripts' run options, the
// codec settings for the entry object and the host's account. An error text when the road
// cannot be opened (the run then exits with online.failStatus).
std::string StartOnline(const RunOptions& options, OnlineRun& online, Platform::DesktopHost& host);

// Logs each GM request the run's development server took, in the order it took them, and where
// its fault plan struck; under a fault plan, how often it took each kept request (nothing when
// the run has no server of its own).
void ReportServerRequests(const OnlineRun& online);

// --bots: the bots against the run's server; prints their summary. The exit status.
int RunBots(const RunOptions& options);

}  // namespace Run
