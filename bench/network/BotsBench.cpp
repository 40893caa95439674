// 200 network bots held for 60 s against the development server, with the bots' summary, and
// the p50 round trip (10103 -> 20100) as a ratio to a bare loopback round trip of the same
// frame sizes measured in the same run ("vs_loopback"). The bots tick at 60 Hz, so their round
// trip includes waiting for the next frame; the ratio shows what the session adds on top.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "devserver/DevServerProcess.h"
#include "network/NetManager.h"
#include "network/bots/NetBots.h"
#include "network/codec/AesKeySettings.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBots = 200;
constexpr double kSeconds = 60;
// The encrypted frames of the exchange: an empty request body and the stage answer.
constexpr size_t kRequestBytes = 24;
constexpr size_t kAnswerBytes = 40;

bool Exactly(int fd, char* data, size_t size, bool write) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = write ? ::send(fd, data + done, size - done, MSG_NOSIGNAL) : ::recv(fd, data + done, size - done, 0);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Median round trip of a request and an answer of those sizes over a bare loopback connection
// to a thread that answers at once.
double LoopbackP50Ms(int rounds) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
    std::thread echo([listener, rounds] {
        int fd = ::accept(listener, nullptr, nullptr);
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::vector<char> in(kRequestBytes), out(kAnswerBytes, 'a');
        for (int i = 0; i < rounds && Exactly(fd, in.data(), in.size(), false); ++i) Exactly(fd, out.data(), out.size(), true);
        ::close(fd);
    });
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<char> request(kRequestBytes, 'r'), answer(kAnswerBytes);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        if (!Exactly(fd, request.data(), request.size(), true) || !Exactly(fd, answer.data(), answer.size(), false)) break;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    ::close(fd);
    echo.join();
    ::close(listener);
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

void BM_Bots(benchmark::State& state) {
    DevServer::DevServerProcess server;
    if (!server.Start()) {
        state.SkipWithError(server.Error().c_str());
        return;
    }
    Client::NetManager::SetDefaultKeys(VantorEngine::Network::AesKeySettings::Load(server.KeysFile()));
    Client::BotSummary summary;
    double loopback = 0;
    for (auto _ : state) {
        Client::BotOptions options;
        options.count = kBots;
        options.seconds = kSeconds;
        options.loginUrl = "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/login?u={0}&p={1}&s={2}&d={3}";
        summary = Client::RunBots(options);
        loopback = LoopbackP50Ms(5000);
    }
    std::fputs(summary.ToText().c_str(), stderr);
    state.counters["logins"] = summary.logins;
    state.counters["errors"] = summary.errors;
    state.counters["reconnects"] = summary.reconnects;
    state.counters["p50_ms"] = summary.Percentile(50);
    state.counters["p99_ms"] = summary.Percentile(99);
    state.counters["loopback_p50_ms"] = loopback;
    state.counters["vs_loopback"] = loopback > 0 ? summary.Percentile(50) / loopback : 0;
}
BENCHMARK(BM_Bots)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
