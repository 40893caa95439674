#include "run/RunNetwork.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Console.h"
#include "client/ScriptRunOptions.h"
#include "network/NetManager.h"
#include "network/bots/NetBots.h"
#include "network/codec/AesKeySettings.h"
#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/HostBridge.h"

#ifdef VANTOR_HAS_DEVSERVER
#include "devserver/DevServerProcess.h"
#endif

namespace Run {

namespace {

namespace fs = std::filesystem;

// The demo's account on the fresh server; the same every run, so the log is too.
constexpr const char* DemoAccount = "demo";
constexpr const char* LoginPath = "/login?u={0}&p={1}&s={2}&d={3}";


// CPU seconds a process has used, from /proc; -1 when it cannot be read.
[[maybe_unused]] double ProcessCpuSeconds(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Starts the development server with fresh codec settings in the run root; the login URL.
std::string StartServer(OnlineRun& online, std::string& error) {
#ifdef VANTOR_HAS_DEVSERVER
    const std::string keys = CodecSettingsPath();
    DevServer::DevServerProcess::WriteKeysFile(keys);
    DevServer::DevServerProcess::Options serverOptions;
    serverOptions.keysFile = keys;
    online.server = std::make_unique<DevServer::DevServerProcess>(serverOptions);
    if (!online.server->Start()) {
        error = "the development server did not start: " + online.server->Error();
        return {};
    }
    return "http://127.0.0.1:" + std::to_string(online.server->HttpPort()) + LoginPath;
#else
    (void)online;
    error = "this build has no development server; name a login server with --login-url";
    return {};
#endif
}

// The server and codec settings of a networked run, shared by the game and the bots.
std::string OpenRoad(const RunOptions& options, OnlineRun& online) {
    std::string error;
    if (options.loginUrl.empty()) {
        online.loginUrl = StartServer(online, error);
        if (!error.empty()) return error;
    } else {
        online.loginUrl = options.loginUrl;
        if (!fs::is_regular_file(CodecSettingsPath())) {
            return "--login-url needs the codec settings of that server in " + CodecSettingsPath();
        }
    }
    return {};
}

}  // namespace

OnlineRun::OnlineRun() = default;
OnlineRun::~OnlineRun() = default;

std::string CodecSettingsPath() { return Platform::Application::root() + "/netcodec.json"; }

std::string StartOnline(const RunOptions& options, OnlineRun& online, Platform::DesktopHost& host) {
    if (options.offline) return {};
    if (std::string error = OpenRoad(options, online); !error.empty()) return error;
    Client::ScriptRunOptions::Offline = false;
    Client::ScriptRunOptions::LoginUrl = online.loginUrl;
    Client::ScriptRunOptions::CodecSettingsFile = CodecSettingsPath();
    host.SetAccount(DemoAccount, VantorEngine::Network::RandomSecret(24));
    online.settle.emplace(online.server.get());
    return {};
}

void ReportServerRequests(const OnlineRun& online) {
#ifdef VANTOR_HAS_DEVSERVER
    if (!online.server) return;
    for (const nlohmann::json& event : online.server->Events()) {
        if (event.value("event", "") != "gm") continue;
        std::string line = "[run] the server took the GM request " + event.value("gm", "");
        if (const auto params = event.find("params"); params != event.end() && params->is_array()) {
            for (const auto& p : *params) line += " " + (p.is_string() ? p.get<std::string>() : p.dump());
        }
        VantorEngine::Console::Log(line);
    }
#else
    (void)online;
#endif
}

int RunBots(const RunOptions& options) {
    Platform::EngineConsole::SetEcho(false);
    OnlineRun online;
    if (std::string error = OpenRoad(options, online); !error.empty()) {
        std::fprintf(stderr, "vantor_client_run: %s\n", error.c_str());
        return static_cast<int>(RunStatus::LoginFailed);
    }
    if (!Client::NetManager::LoadDefaultKeys(CodecSettingsPath())) {
        std::fprintf(stderr, "vantor_client_run: the codec settings in %s cannot be used\n", CodecSettingsPath().c_str());
        return static_cast<int>(RunStatus::LoginFailed);
    }
    Client::BotOptions bots;
    bots.count = options.bots;
    bots.seconds = options.botSeconds;
    bots.loginUrl = online.loginUrl;
#ifdef VANTOR_HAS_DEVSERVER
    if (online.server) {
        const int pid = online.server->Pid();
        bots.serverCpuSeconds = [pid] { return ProcessCpuSeconds(pid); };
    }
#endif
    Client::BotSummary summary = Client::RunBots(bots);
    std::fputs(summary.ToText().c_str(), stdout);
    std::fflush(stdout);
    const bool allIn = summary.logins == summary.bots && summary.errors == 0;
    return static_cast<int>(allIn ? RunStatus::GameRan : RunStatus::LoginFailed);
}

}  // namespace Run
