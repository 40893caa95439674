/*
 * Connects a run to a login server, either a development server started here or one named by the
 * options, and reports on it afterwards. OpenRoad settles the URL and the codec settings for both
 * users of the network. StartOnline then hands them to the game and hooks its frame traffic to the
 * settling object, while RunBots loads the keys itself and measures a group of bots. OnlineRun
 * owns the server and the settling object, so it must outlive the networked part of the run.
 * Failures travel as text, with the exit status beside it in failStatus.
 */
#include "run/RunNetwork.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Console.h"
#include "client/ScriptRunOptions.h"
#include "network/NetManager.h"
#include "network/bots/EchoLoad.h"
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
// The placeholders {0} to {3} are still unfilled in the login URL that StartServer returns.
constexpr const char* LoginPath = "/login?u={0}&p={1}&s={2}&d={3}";


// CPU seconds a process has used, from /proc; -1 when it cannot be read.
[[maybe_unused]] double ProcessCpuSeconds(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses, which may itself hold spaces or a
    // ')'. Searching for the last ')' keeps such a name from shifting the fields. A process that
    // is gone gives an empty text and so -1.
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Counting starts at 3 because the text after ") " begins with the third field. Fields 14 and
    // 15 are user and system time in clock ticks: 250 and 50 ticks at 100 per second make 3.0
    // seconds.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

#ifdef VANTOR_HAS_DEVSERVER
// Gives the server each command line of the fault plan; an error text for the first it refuses
// (a bad option: `status` says so) or that it does not answer.
std::string ApplyFaultPlan(const std::string& path, DevServer::DevServerProcess& server, RunStatus& status) {
    std::ifstream in(path);
    if (!in) {
        status = RunStatus::Usage;
        return "the fault plan " + path + " cannot be read";
    }
    std::string line;
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        // Trims both ends, so "  a b # note" is sent as "a b"; a carriage return at the end goes
        // as well.
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        // Caught before it is sent, so a plan cannot pass this command on to the server.
        if (line == "quit") {
            status = RunStatus::Usage;
            return path + " line " + std::to_string(number) + ": quit is not a fault";
        }
        const auto answer = server.Command(line);
        // No answer is held to be the server's failure, unlike a refusal, which is put down to the
        // plan and reported as a usage error.
        if (!answer) {
            status = RunStatus::LoginFailed;
            return path + " line " + std::to_string(number) + ": the server did not answer";
        }
        if (answer->value("event", "") != "ok") {
            status = RunStatus::Usage;
            return path + " line " + std::to_string(number) + ": " + answer->value("reason", std::string("refused"));
        }
    }
    return {};
}
#endif

// Starts the development server with fresh codec settings in the run root; the login URL.
std::string StartServer(const RunOptions& options, OnlineRun& online, std::string& error) {
#ifdef VANTOR_HAS_DEVSERVER
    const std::string keys = CodecSettingsPath();
    // Written before the server is started, as its options name this file and the client later
    // loads its keys from the same path.
    DevServer::DevServerProcess::WriteKeysFile(keys);
    DevServer::DevServerProcess::Options serverOptions;
    serverOptions.keysFile = keys;
    online.server = std::make_unique<DevServer::DevServerProcess>(serverOptions);
    if (!online.server->Start()) {
        error = "the development server did not start: " + online.server->Error();
        return {};
    }
    if (!options.netFaults.empty()) {
        online.faultPlan = true;
        error = ApplyFaultPlan(options.netFaults, *online.server, online.failStatus);
        // The empty URL is no signal by itself; the caller looks at `error`. The started server
        // stays in `online` and is released with it.
        if (!error.empty()) return {};
    }
    // The port is asked for after Start has succeeded, and the address is the local machine's own.
    return "http://127.0.0.1:" + std::to_string(online.server->HttpPort()) + LoginPath;
#else
    (void)options;
    (void)online;
    error = "this build has no development server; name a login server with --login-url";
    return {};
#endif
}

// The server and codec settings of a networked run, shared by the game and the bots.
std::string OpenRoad(const RunOptions& options, OnlineRun& online) {
    std::string error;
    if (options.loginUrl.empty()) {
        online.loginUrl = StartServer(options, online, error);
        if (!error.empty()) return error;
    } else {
        online.loginUrl = options.loginUrl;
        // A server named by the user has its own keys, so none are generated; the file must
        // already be in the run root.
        if (!fs::is_regular_file(CodecSettingsPath())) {
            return "--login-url needs the codec settings of that server in " + CodecSettingsPath();
        }
    }
    return {};
}

}  // namespace

OnlineRun::OnlineRun() = default;
OnlineRun::~OnlineRun() {
    // The hooks hold a raw pointer into `settle`, so they are cleared before the members are
    // destroyed. Where StartOnline did not get as far as setting them, as in a bots run, they are
    // left alone.
    if (settle) Client::NetManager::GameHooks().frameQueued = nullptr;
    if (settle) Client::NetManager::GameHooks().frameReceived = nullptr;
}

std::string CodecSettingsPath() { return Platform::Application::root() + "/netcodec.json"; }

std::string StartOnline(const RunOptions& options, OnlineRun& online, Platform::DesktopHost& host) {
    // An offline run returns before the script options, the host's account and the hooks are
    // touched.
    if (options.offline) return {};
    if (std::string error = OpenRoad(options, online); !error.empty()) return error;
    // Set after OpenRoad has succeeded, so a server that failed to start leaves the script options
    // as they were.
    Client::ScriptRunOptions::Offline = false;
    Client::ScriptRunOptions::LoginUrl = online.loginUrl;
    Client::ScriptRunOptions::CodecSettingsFile = CodecSettingsPath();
    // The account name is fixed, but its secret is drawn anew at each call.
    host.SetAccount(DemoAccount, VantorEngine::Network::RandomSecret(24));
    // The server pointer is null when the login URL came from the options.
    online.settle.emplace(online.server.get(), !options.wallClock);
    // The lambda keeps the address of the object inside the optional, so `online` must not move,
    // nor `settle` be filled again, while the hook is set.
    Client::NetManager::GameHooks().frameQueued = [settle = &*online.settle](int16_t id) { settle->Queued(id); };
    Client::NetManager::GameHooks().frameReceived = [settle = &*online.settle](int16_t id) { settle->Received(id); };
    return {};
}

void ReportServerRequests(const OnlineRun& online) {
#ifdef VANTOR_HAS_DEVSERVER
    if (!online.server) return;
    // Under a fault plan: where it struck, and how often the server took each kept request.
    struct Kept {
        int id;
        int taken = 0;
        int applied = 0;
    };
    std::vector<Kept> kept{{10100}, {10101}, {10021}};
    for (const nlohmann::json& event : online.server->Events()) {
        // value() supplies a default for a key that is absent, so an event without a name matches
        // none of the branches and is skipped.
        const std::string name = event.value("event", "");
        if (name == "fault") {
            VantorEngine::Console::Log("[run] the server's fault plan: " + event.value("fault", std::string()) +
                                       " at request " + std::to_string(event.value("id", 0)));
        } else if (name == "frame") {
            // A request sent again after a fault can be taken twice but applied once, which is
            // reported as "2 times, 1 of them new".
            for (Kept& k : kept) {
                if (event.value("id", 0) != k.id) continue;
                ++k.taken;
                if (event.value("applied", false)) ++k.applied;
            }
        }
        if (name != "gm") continue;
        std::string line = "[run] the server took the GM request " + event.value("gm", "");
        if (const auto params = event.find("params"); params != event.end() && params->is_array()) {
            // Strings are added without quotes and other values as JSON, so the parameters "add"
            // and 5 give " add 5".
            for (const auto& p : *params) line += " " + (p.is_string() ? p.get<std::string>() : p.dump());
        }
        VantorEngine::Console::Log(line);
    }
    // The counts are gathered in either case but logged just under a fault plan.
    if (online.faultPlan) {
        for (const Kept& k : kept) {
            VantorEngine::Console::Log("[run] the server took the kept request " + std::to_string(k.id) + " " +
                                       std::to_string(k.taken) + " times, " + std::to_string(k.applied) + " of them new");
        }
    }
#else
    (void)online;
#endif
}

int RunBots(const RunOptions& options) {
    // Switched off before OpenRoad, so the setting already holds while the server starts.
    Platform::EngineConsole::SetEcho(false);
    OnlineRun online;
    if (std::string error = OpenRoad(options, online); !error.empty()) {
        std::fprintf(stderr, "vantor_client_run: %s\n", error.c_str());
        // ApplyFaultPlan may have changed failStatus, so a mistake in the plan exits differently
        // from a server that does not answer.
        return static_cast<int>(online.failStatus);
    }
    if (!Client::NetManager::LoadDefaultKeys(CodecSettingsPath())) {
        std::fprintf(stderr, "vantor_client_run: the codec settings in %s cannot be used\n", CodecSettingsPath().c_str());
        return static_cast<int>(RunStatus::LoginFailed);
    }
    Client::BotOptions bots;
    bots.count = options.bots;
    bots.seconds = options.botSeconds;
    bots.loginUrl = online.loginUrl;
    bots.seed = static_cast<std::uint64_t>(options.seed);
#ifdef VANTOR_HAS_DEVSERVER
    if (online.server) {
        const int pid = online.server->Pid();
        // The process id is captured by value, so the callback holds no reference to `online`.
        bots.serverCpuSeconds = [pid] { return ProcessCpuSeconds(pid); };
    }
#endif
    Client::BotSummary summary = Client::RunBots(bots);
    std::fputs(summary.ToText().c_str(), stdout);
    // Flushed before the echo run, which takes its own share of time, so the bots' result can be
    // read meanwhile.
    std::fflush(stdout);
    // The same questions at the same frames without sessions or the server's own work, so that
    // the round trips can be read against what the loop and the codec alone take.
    if (summary.roundTripsMs.empty()) {
        std::fputs("[bots] no equal-work echo: the bots timed no round trip\n", stdout);
    } else {
        // Has to come after the bots, because its start times are taken from their summary; count
        // and duration are the same for both.
        const Client::BotSummary echo = Client::RunEchoLoad(bots.count, bots.seconds, Client::StartsOf(summary));
        std::fputs(Client::EchoText(echo, summary).c_str(), stdout);
    }
    std::fflush(stdout);
    // One missing login or one error fails the run: 49 logins of 50 bots give LoginFailed, even
    // though the summary has been printed.
    const bool allIn = summary.logins == summary.bots && summary.errors == 0;
    return static_cast<int>(allIn ? RunStatus::GameRan : RunStatus::LoginFailed);
}

}  // namespace Run
