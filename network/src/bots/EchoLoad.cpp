#include "network/bots/EchoLoad.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "network/codec/AesKeySettings.h"
#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketHeader.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/messages/MessageCodec.h"
#include "network/transport/NetBufferRingQueue.h"
#include "protocol/stage.pb.h"

#include "BotLoop.h"

namespace Client {

namespace {

using namespace VantorEngine::Network;
using BotLoop::Clock;
using BotLoop::StageAnswer;
using BotLoop::StageQuestion;

constexpr auto StopLimit = std::chrono::seconds(5);
// The development server's frame bound and receive ring.
constexpr int MaxFrame = 102400;
constexpr int RecvChunk = 16384;
constexpr int RingSize = 30720;
constexpr int RingMax = MaxFrame + 2 * RecvChunk;

double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void NoDelay(int fd) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// One end of a framed stream: the socket, its receive ring, a serializer with its own codec and
// the bytes still to be written.
class Wire {
public:
    Wire(int fd, const AesKeySettings& keys)
        : fd_(fd), ring_(RingSize, RingMax), serializer_(MaxFrame, MaxFrame), body_(MaxFrame), frame_(MaxFrame + 32) {
        serializer_.SetEncoder(std::make_shared<NetEncoderAES>(keys.key, keys.iv));
    }
    ~Wire() {
        if (fd_ >= 0) ::close(fd_);
    }
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;

    int Fd() const { return fd_; }
    const NetBufferRingQueue& Ring() const { return ring_; }
    bool WantsWrite() const { return !out_.empty(); }

    // Reads what the socket holds. False once the peer has closed or the socket failed.
    bool Fill() {
        uint8_t chunk[RecvChunk];
        for (;;) {
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                if (!ring_.Write(std::span<const uint8_t>(chunk, static_cast<size_t>(n)), static_cast<int>(n))) return false;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    // Takes the next complete frame off the ring, its plain body into Body(): the body's length,
    // -1 when no frame is complete, below -1 when the stream is broken.
    int Next(int16_t& id) {
        uint8_t headBytes[PacketHeader::HeaderLength];
        if (!ring_.Peek(headBytes, PacketHeader::HeaderLength)) return -1;
        PacketHeader head;
        PacketHeader::Read(headBytes, head);
        if (head.headerFlag != PacketHeader::PACKET_HEAD || head.messageLength < PacketHeader::HeaderLength ||
            head.messageLength >= MaxFrame) {
            return -2;
        }
        if (ring_.GetLength() < head.messageLength) return -1;
        int skip = 0;
        const int length = serializer_.Deserialize(&ring_, body_, skip, id);
        return length < 0 ? -2 : length;
    }
    const uint8_t* Body() const { return body_.data(); }

    // Frames the message and writes it, or what the socket takes of it now.
    bool Send(const google::protobuf::MessageLite& message, int16_t id) {
        const int n = serializer_.Serialize(frame_, message, id);
        if (n <= 0) return false;
        out_.insert(out_.end(), frame_.begin(), frame_.begin() + n);
        return Flush();
    }
    bool Flush() {
        while (!out_.empty()) {
            const ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno == EAGAIN || errno == EWOULDBLOCK;
            }
            out_.erase(out_.begin(), out_.begin() + n);
        }
        return true;
    }

private:
    int fd_;
    NetBufferRingQueue ring_;
    PacketSerializerProtoBuf serializer_;
    std::vector<uint8_t> body_;
    std::vector<uint8_t> frame_;
    std::vector<uint8_t> out_;
};

// The server process's loop, until `stop` reads as closed: accept, take frames off, answer.
void Serve(int listener, int stop, const AesKeySettings& keys) {
    std::vector<std::unique_ptr<Wire>> wires;
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({stop, POLLIN, 0});
        fds.push_back({listener, POLLIN, 0});
        for (const auto& w : wires) fds.push_back({w->Fd(), static_cast<short>(POLLIN | (w->WantsWrite() ? POLLOUT : 0)), 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents) return;
        if (fds[1].revents & POLLIN) {
            for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                NoDelay(fd);
                wires.push_back(std::make_unique<Wire>(fd, keys));
            }
        }
        const size_t polled = fds.size() - 2;
        for (size_t i = 0; i < polled; ++i) {
            Wire& w = *wires[i];
            const short events = fds[i + 2].revents;
            bool alive = true;
            if (events & POLLOUT) alive = w.Flush();
            if (alive && (events & (POLLIN | POLLHUP | POLLERR))) {
                alive = w.Fill();
                int16_t id = -1;
                for (int length; alive && (length = w.Next(id)) != -1;) {
                    if (length < 0) {
                        alive = false;
                        break;
                    }
                    if (id != StageQuestion) continue;
                    std::unique_ptr<google::protobuf::Message> question = std::make_unique<C2SNoticeNewGameMessage>();
                    if (!TryParseMessage(*question, w.Body(), static_cast<size_t>(length))) {
                        alive = false;
                        break;
                    }
                    auto answer = std::make_shared<S2CRoleStageInfoMessage>();
                    answer->set_stageid(1);
                    answer->set_roomid(1);
                    answer->set_leftrevivecount(1);
                    answer->set_totalrevivecount(1);
                    answer->set_maxround(1);
                    answer->set_currround(1);
                    alive = w.Send(*answer, StageAnswer);
                }
            }
            if (!alive) wires[i].reset();
        }
        wires.erase(std::remove(wires.begin(), wires.end(), nullptr), wires.end());
    }
}

// The server process: forked with a listener on 127.0.0.1 and a pipe whose closing stops it.
class EchoServerProcess {
public:
    explicit EchoServerProcess(const AesKeySettings& keys) {
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        int pipeFds[2] = {-1, -1};
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener, SOMAXCONN) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0 ||
            ::pipe2(pipeFds, O_CLOEXEC) != 0) {
            if (listener >= 0) ::close(listener);
            return;
        }
        port_ = ntohs(addr.sin_port);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only the listener and the stop pipe: no descriptor of the parent's stays open here.
            const int keep[] = {std::min(listener, pipeFds[0]), std::max(listener, pipeFds[0])};
            ::close_range(3, static_cast<unsigned>(keep[0]) - 1, 0);
            ::close_range(static_cast<unsigned>(keep[0]) + 1, static_cast<unsigned>(keep[1]) - 1, 0);
            ::close_range(static_cast<unsigned>(keep[1]) + 1, ~0U, 0);
            Serve(listener, pipeFds[0], keys);
            ::_exit(0);
        }
        ::close(listener);
        ::close(pipeFds[0]);
        if (pid_ < 0) {
            ::close(pipeFds[1]);
            port_ = 0;
            return;
        }
        stop_ = pipeFds[1];
    }

    // Closes the pipe and waits, boundedly; SIGKILL when it has not ended.
    ~EchoServerProcess() { Stop(); }
    EchoServerProcess(const EchoServerProcess&) = delete;
    EchoServerProcess& operator=(const EchoServerProcess&) = delete;

    int Port() const { return port_; }

    // The process's CPU seconds, once it has ended; negative when it never ran.
    double Stop() {
        if (pid_ <= 0) return -1;
        ::close(stop_);
        rusage usage{};
        int status = 0;
        const auto until = Clock::now() + StopLimit;
        pid_t done = 0;
        while ((done = ::wait4(pid_, &status, WNOHANG, &usage)) == 0 && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (done == 0) {
            ::kill(pid_, SIGKILL);
            ::wait4(pid_, &status, 0, &usage);
        }
        pid_ = -1;
        auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    int stop_ = -1;
};

struct Connection : BotLoop::AskingLink {
    std::unique_ptr<Wire> wire;
    int startFrame = 0;
    bool lost = false;
    int* errors = nullptr;

    bool Live() const override { return !lost; }
    int Socket() const override { return lost ? -1 : wire->Fd(); }
    bool Read() override { return wire->Fill(); }
    const INetBuffer* Ring() const override { return &wire->Ring(); }
    void ReadFailed() override { Lose(); }
    void Lose() {
        lost = true;
        ++*errors;
    }
};

}  // namespace

std::vector<BotStart> StartsOf(const BotSummary& bots) {
    int most = 0;
    for (const BotRecord& b : bots.perBot) most = std::max(most, b.askingFrames);
    std::vector<BotStart> starts;
    for (const BotRecord& b : bots.perBot) starts.push_back({most - b.askingFrames, b.firstQuestion});
    return starts;
}

BotSummary RunEchoLoad(int count, double seconds, const std::vector<BotStart>& starts) {
    BotSummary summary;
    summary.bots = count;
    summary.seconds = seconds;
    const AesKeySettings keys = AesKeySettings::Random();
    EchoServerProcess server(keys);
    if (server.Port() == 0) {
        summary.errors = count;
        return summary;
    }
    std::vector<Connection> connections(static_cast<size_t>(std::max(count, 0)));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
    std::vector<BotLoop::AskingLink*> links;
    for (size_t i = 0; i < connections.size(); ++i) {
        Connection& c = connections[i];
        c.errors = &summary.errors;
        const BotStart start = i < starts.size() ? starts[i] : BotStart{};
        c.startFrame = start.frame;
        c.ScheduleFirstQuestion(start.firstQuestion);
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            if (fd >= 0) ::close(fd);
            c.Lose();
            continue;
        }
        NoDelay(fd);
        c.wire = std::make_unique<Wire>(fd, keys);
        ++summary.connects;
        links.push_back(&c);
    }

    const double cpuStart = ProcessCpuSeconds();
    const C2SNoticeNewGameMessage question;
    int frames = 0;
    // A frame: the answers that came in are decoded, then the frame's questions are written.
    auto frame = [&](bool ask) {
        const int at = frames++;
        for (auto& c : connections) {
            if (c.lost) continue;
            if (c.wire->WantsWrite() && !c.wire->Flush()) {
                c.Lose();
                continue;
            }
            int16_t id = -1;
            for (int length; (length = c.wire->Next(id)) != -1;) {
                if (length < 0) {
                    c.Lose();
                    break;
                }
                S2CRoleStageInfoMessage answer;
                if (id != StageAnswer || !TryParseMessage(answer, c.wire->Body(), static_cast<size_t>(length))) {
                    continue;
                }
                c.Answered(summary.roundTripsMs);
            }
            if (!ask || c.lost || at < c.startFrame || !c.AsksThisFrame()) continue;
            if (!c.wire->Send(question, StageQuestion)) {
                c.Lose();
                continue;
            }
            c.Asked();
        }
    };
    BotLoop::RunFrames(seconds, links, frame);
    summary.clientCpuSeconds = ProcessCpuSeconds() - cpuStart;
    for (auto& c : connections) {
        summary.perBot.push_back(c.record);
        c.wire.reset();
    }
    summary.serverCpuSeconds = server.Stop();
    std::sort(summary.roundTripsMs.begin(), summary.roundTripsMs.end());
    return summary;
}

std::string EchoText(const BotSummary& echo, const BotSummary& bots) {
    const double perConnection = echo.bots > 0 && echo.seconds > 0 ? 1000.0 / (echo.bots * echo.seconds) : 0;
    char line[512];
    std::snprintf(line, sizeof line,
                  "[bots] equal-work echo (%d connections of %d, 60 Hz frames, the bots' first questions and a question a "
                  "second each, the codec, a server process): %zu, p50 %.3f ms, p90 %.3f ms, p99 %.3f ms; errors %d; "
                  "cpu per connection: client %.3f ms/s, server %.3f ms/s\n",
                  echo.connects, echo.bots, echo.roundTripsMs.size(), echo.Percentile(50), echo.Percentile(90),
                  echo.Percentile(99), echo.errors, echo.clientCpuSeconds * perConnection,
                  echo.serverCpuSeconds * perConnection);
    std::string text = line;
    auto beside = [&](const char* name, double p) {
        const double mine = bots.Percentile(p), its = echo.Percentile(p);
        std::snprintf(line, sizeof line, "%s %.3f ms against %.3f ms", name, mine, its);
        std::string part = line;
        if (its > 0) {
            std::snprintf(line, sizeof line, " (%.2fx)", mine / its);
            part += line;
        }
        return part;
    };
    text += "[bots] round trips beside the echo's: " + beside("p50", 50) + ", " + beside("p99", 99) + "\n";
    return text;
}

}  // namespace Client
