// 200 network bots held for 60 s against the development server, against their equal-work
// baseline in the same run (Client::RunEchoLoad, network/src/bots/EchoLoad.cpp): as many
// connections on the same 60 Hz loop, each beginning in the frame its bot's login landed in,
// asking first in the frame its bot did and once a second from then on, with the same question
// framed by the same codec, answered by a server process of its own that takes the frames off
// through the codec and answers with the same stage answer, as the development server does.
// Both time a round trip the same way, in wall time from the write to the answer's arrival at
// the socket (read between frames as bytes come in), so the ratios ("p50_vs_echo",
// "p99_vs_echo"; "client_cpu_vs_echo" and "server_cpu_vs_echo" for the CPU of each end) show
// what the bots' sessions and the development server's own work (its protocol state, its event
// log) add, not the codec, the second process or the frame pacing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/DevServerProcess.h"
#include "network/NetManager.h"
#include "network/bots/EchoLoad.h"
#include "network/bots/NetBots.h"
#include "network/codec/AesKeySettings.h"
#include "../BenchTemp.h"

namespace {

constexpr int kBots = 200;
constexpr double kSeconds = 60;

// A process's CPU seconds so far (user and system), from /proc; negative when unreadable.
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t name = text.rfind(')');  // the command name may hold spaces
    if (name == std::string::npos) return -1;
    std::istringstream fields(text.substr(name + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stod(field);  // utime, stime
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void BM_Bots(benchmark::State& state) {
    DevServer::DevServerProcess::Options serverOptions;
    serverOptions.workDir = BenchTemp::Dir().string();  // its keys file
    DevServer::DevServerProcess server(serverOptions);
    if (!server.Start()) {
        state.SkipWithError(server.Error().c_str());
        return;
    }
    Client::NetManager::SetDefaultKeys(VantorEngine::Network::AesKeySettings::Load(server.KeysFile()));
    Client::BotSummary summary, echo;
    std::vector<Client::BotStart> starts;
    for (auto _ : state) {
        Client::BotOptions options;
        options.count = kBots;
        options.seconds = kSeconds;
        options.loginUrl = "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/login?u={0}&p={1}&s={2}&d={3}";
        options.serverCpuSeconds = [&server] { return ProcessCpuSeconds(server.Pid()); };
        summary = Client::RunBots(options);
        starts = Client::StartsOf(summary);
        echo = Client::RunEchoLoad(kBots, kSeconds, starts);
    }
    std::fputs(summary.ToText().c_str(), stderr);
    // Where in the frames the questions begin: the logins' frames, and the first questions'.
    auto spread = [](std::vector<int> frames) {
        std::sort(frames.begin(), frames.end());
        const int over = frames.empty() ? 0 : frames.back() - frames.front() + 1;
        const auto distinct = static_cast<int>(std::unique(frames.begin(), frames.end()) - frames.begin());
        return std::to_string(over) + " frames, in " + std::to_string(distinct) + " distinct frames";
    };
    std::vector<int> begun, first;
    for (const Client::BotStart& s : starts) {
        begun.push_back(s.frame);
        if (s.firstQuestion >= 0) first.push_back(s.frame + s.firstQuestion);
    }
    std::fprintf(stderr, "[bots] the bots began asking over %s; their first questions went out over %s\n",
                 spread(begun).c_str(), spread(first).c_str());
    std::fputs(Client::EchoText(echo, summary).c_str(), stderr);
    const double echo50 = echo.Percentile(50), echo99 = echo.Percentile(99);
    state.counters["logins"] = summary.logins;
    state.counters["errors"] = summary.errors;
    state.counters["reconnects"] = summary.reconnects;
    state.counters["p50_ms"] = summary.Percentile(50);
    state.counters["p90_ms"] = summary.Percentile(90);
    state.counters["p99_ms"] = summary.Percentile(99);
    state.counters["echo_errors"] = echo.errors;
    state.counters["echo_p50_ms"] = echo50;
    state.counters["echo_p99_ms"] = echo99;
    state.counters["p50_vs_echo"] = echo50 > 0 ? summary.Percentile(50) / echo50 : 0;
    state.counters["p99_vs_echo"] = echo99 > 0 ? summary.Percentile(99) / echo99 : 0;
    // What the sessions and the development server cost in CPU over the echo's two ends.
    state.counters["client_cpu_vs_echo"] = echo.clientCpuSeconds > 0 ? summary.clientCpuSeconds / echo.clientCpuSeconds : 0;
    state.counters["server_cpu_vs_echo"] = echo.serverCpuSeconds > 0 && summary.serverCpuSeconds >= 0
                                               ? summary.serverCpuSeconds / echo.serverCpuSeconds
                                               : 0;
    if (echo.connects != kBots || echo.errors != 0 || echo.roundTripsMs.empty()) {
        state.SkipWithError("the echo baseline lost connections or answered nothing");
    }
}
BENCHMARK(BM_Bots)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
