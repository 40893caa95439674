// 200 network bots held for 60 s against the development server, against an equal-work echo in
// the same run: as many plain loopback connections, on a 60 Hz loop, each asking once a second
// with a request of the question's frame size and answered at once by an echo thread with one of
// the answer's size. Both time a round trip the same way, in wall time from the write to the
// answer's arrival at the socket (read between frames as bytes come in), so the ratios
// ("p50_vs_echo", "p99_vs_echo") show what the session, its codec and the server add to the
// round trip, not the frame pacing.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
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
constexpr int kTicksPerSecond = 60;
// The encrypted frames of the exchange: an empty request body and the stage answer.
constexpr size_t kRequestBytes = 24;
constexpr size_t kAnswerBytes = 40;

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    return sorted[static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1];
}

void NoDelay(int fd) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// The echo: every whole request read on a connection is answered at once.
class EchoServer {
public:
    EchoServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, SOMAXCONN);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { _Run(); });
    }
    ~EchoServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }

private:
    void _Run() {
        std::vector<pollfd> fds{{listener_, POLLIN, 0}};
        std::vector<size_t> pending{0};
        std::vector<char> buffer(65536), answer(kAnswerBytes, 'a');
        while (!stop_) {
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                int fd = ::accept(listener_, nullptr, nullptr);
                if (fd >= 0) {
                    NoDelay(fd);
                    fds.push_back({fd, POLLIN, 0});
                    pending.push_back(0);
                }
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN)) continue;
                ssize_t n = ::recv(fds[i].fd, buffer.data(), buffer.size(), 0);
                if (n <= 0) {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                    continue;
                }
                pending[i] += static_cast<size_t>(n);
                for (; pending[i] >= kRequestBytes; pending[i] -= kRequestBytes) {
                    ::send(fds[i].fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                }
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].fd >= 0) ::close(fds[i].fd);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The bots' load without the session: `count` connections on a 60 Hz loop, each writing one
// request a second at its frame's end and timing the answer as it arrives between frames.
std::vector<double> EchoRoundTripsMs(int count, double seconds) {
    EchoServer server;
    struct Connection {
        int fd = -1;
        double untilAsk = 1.0;
        std::vector<Clock::time_point> asked;
        size_t received = 0;
    };
    std::vector<Connection> connections(static_cast<size_t>(count));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
    for (auto& c : connections) {
        c.fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(c.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        NoDelay(c.fd);
    }
    std::vector<double> times;
    std::vector<char> request(kRequestBytes, 'r'), buffer(65536);
    const double dt = 1.0 / kTicksPerSecond;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = start;
    auto readUntil = [&](Clock::time_point until) {
        for (auto now = Clock::now(); now < until; now = Clock::now()) {
            std::vector<pollfd> fds;
            std::vector<Connection*> owners;
            for (auto& c : connections) {
                if (c.asked.empty()) continue;
                fds.push_back({c.fd, POLLIN, 0});
                owners.push_back(&c);
            }
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
            timespec wait{static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
            if (::ppoll(fds.data(), fds.size(), &wait, nullptr) <= 0) continue;
            const auto at = Clock::now();
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                Connection& c = *owners[i];
                ssize_t n = ::recv(c.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (n <= 0) continue;
                c.received += static_cast<size_t>(n);
                for (; c.received >= kAnswerBytes && !c.asked.empty(); c.received -= kAnswerBytes) {
                    times.push_back(std::chrono::duration<double, std::milli>(at - c.asked.front()).count());
                    c.asked.erase(c.asked.begin());
                }
            }
        }
    };
    while (Clock::now() < end) {
        for (auto& c : connections) {
            c.untilAsk -= dt;
            if (c.untilAsk > 0) continue;
            c.untilAsk += 1.0;
            if (::send(c.fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
                c.asked.push_back(Clock::now());
            }
        }
        next += std::chrono::microseconds(1000000 / kTicksPerSecond);
        readUntil(next);
    }
    readUntil(Clock::now() + std::chrono::seconds(2));
    for (auto& c : connections) ::close(c.fd);
    std::sort(times.begin(), times.end());
    return times;
}

void BM_Bots(benchmark::State& state) {
    DevServer::DevServerProcess server;
    if (!server.Start()) {
        state.SkipWithError(server.Error().c_str());
        return;
    }
    Client::NetManager::SetDefaultKeys(VantorEngine::Network::AesKeySettings::Load(server.KeysFile()));
    Client::BotSummary summary;
    std::vector<double> echo;
    for (auto _ : state) {
        Client::BotOptions options;
        options.count = kBots;
        options.seconds = kSeconds;
        options.loginUrl = "http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/login?u={0}&p={1}&s={2}&d={3}";
        summary = Client::RunBots(options);
        echo = EchoRoundTripsMs(kBots, kSeconds);
    }
    std::fputs(summary.ToText().c_str(), stderr);
    std::fprintf(stderr,
                 "[bots] equal-work echo (%d connections, 60 Hz frames, a request a second each): %zu, p50 %.3f ms, "
                 "p90 %.3f ms, p99 %.3f ms\n",
                 kBots, echo.size(), Percentile(echo, 50), Percentile(echo, 90), Percentile(echo, 99));
    const double echo50 = Percentile(echo, 50), echo99 = Percentile(echo, 99);
    state.counters["logins"] = summary.logins;
    state.counters["errors"] = summary.errors;
    state.counters["reconnects"] = summary.reconnects;
    state.counters["p50_ms"] = summary.Percentile(50);
    state.counters["p90_ms"] = summary.Percentile(90);
    state.counters["p99_ms"] = summary.Percentile(99);
    state.counters["echo_p50_ms"] = echo50;
    state.counters["echo_p99_ms"] = echo99;
    state.counters["p50_vs_echo"] = echo50 > 0 ? summary.Percentile(50) / echo50 : 0;
    state.counters["p99_vs_echo"] = echo99 > 0 ? summary.Percentile(99) / echo99 : 0;
}
BENCHMARK(BM_Bots)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
