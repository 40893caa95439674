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
#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include "network/codec/AesKeySettings.h"
#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketHeader.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/messages/MessageCodec.h"
#include "network/transport/NetBufferRingQueue.h"
#include "protocol/stage.pb.h"

namespace Client {

namespace {

using namespace VantorEngine::Network;
using Clock = std::chrono::steady_clock;

constexpr int TicksPerSecond = 60;
constexpr int16_t StageQuestion = 10103;
constexpr int16_t StageAnswer = 20100;
constexpr auto SettleLimit = std::chrono::seconds(30);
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

struct Connection {
    std::unique_ptr<Wire> wire;
    std::deque<Clock::time_point> asked;
    std::deque<Clock::time_point> arrived;
    BotRecord record;
    double untilAsk = 1.0;
    int startFrame = 0;
    bool lost = false;
};

int StageAnswersIn(const NetBufferRingQueue& ring) {
    std::vector<uint8_t> bytes(static_cast<size_t>(ring.GetLength()));
    if (bytes.empty() || !ring.Peek(bytes, static_cast<int>(bytes.size()))) return 0;
    const auto ids = PacketHeader::CompleteFrameIds(bytes);
    return static_cast<int>(std::count(ids.begin(), ids.end(), StageAnswer));
}

// Until `until`, reads each waiting connection as bytes come in and stamps the answers' arrival.
void ReadUntil(std::vector<Connection>& connections, Clock::time_point until, int& errors) {
    std::vector<pollfd> fds;
    std::vector<Connection*> owners;
    for (auto now = Clock::now(); now < until; now = Clock::now()) {
        fds.clear();
        owners.clear();
        for (auto& c : connections) {
            if (c.lost || c.asked.empty()) continue;
            fds.push_back({c.wire->Fd(), POLLIN, 0});
            owners.push_back(&c);
        }
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
        timespec wait{static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
        if (::ppoll(fds.data(), fds.size(), &wait, nullptr) <= 0) continue;
        const auto at = Clock::now();
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            Connection& c = *owners[i];
            if (!c.wire->Fill()) {
                c.lost = true;
                ++errors;
                continue;
            }
            for (int n = StageAnswersIn(c.wire->Ring()) - static_cast<int>(c.arrived.size()); n > 0; --n) {
                c.arrived.push_back(at);
            }
        }
    }
}

}  // namespace

std::vector<int> StartFramesOf(const BotSummary& bots) {
    int most = 0;
    for (const BotRecord& b : bots.perBot) most = std::max(most, b.askingFrames);
    std::vector<int> starts;
    for (const BotRecord& b : bots.perBot) starts.push_back(most - b.askingFrames);
    return starts;
}

BotSummary RunEchoLoad(int count, double seconds, const std::vector<int>& startFrames) {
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
    for (size_t i = 0; i < connections.size(); ++i) {
        Connection& c = connections[i];
        if (i < startFrames.size()) c.startFrame = startFrames[i];
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            if (fd >= 0) ::close(fd);
            c.lost = true;
            ++summary.errors;
            continue;
        }
        NoDelay(fd);
        c.wire = std::make_unique<Wire>(fd, keys);
        ++summary.connects;
    }

    const double cpuStart = ProcessCpuSeconds();
    const double dt = 1.0 / TicksPerSecond;
    const C2SNoticeNewGameMessage question;
    int frames = 0;
    // A frame: the answers that came in are decoded, then the frame's questions are written.
    auto frame = [&](bool ask) {
        const int at = frames++;
        for (auto& c : connections) {
            if (c.lost) continue;
            if (c.wire->WantsWrite() && !c.wire->Flush()) {
                c.lost = true;
                ++summary.errors;
                continue;
            }
            int16_t id = -1;
            for (int length; (length = c.wire->Next(id)) != -1;) {
                if (length < 0) {
                    c.lost = true;
                    ++summary.errors;
                    break;
                }
                S2CRoleStageInfoMessage answer;
                if (id != StageAnswer || c.asked.empty() || !TryParseMessage(answer, c.wire->Body(), static_cast<size_t>(length))) {
                    continue;
                }
                const auto arrived = c.arrived.empty() ? Clock::now() : c.arrived.front();
                if (!c.arrived.empty()) c.arrived.pop_front();
                summary.roundTripsMs.push_back(std::chrono::duration<double, std::milli>(arrived - c.asked.front()).count());
                c.asked.pop_front();
                ++c.record.answers;
            }
            if (!ask || c.lost || at < c.startFrame) continue;
            ++c.record.askingFrames;
            c.untilAsk -= dt;
            if (c.untilAsk > 0) continue;
            c.untilAsk += 1.0;
            ++c.record.questions;
            if (!c.wire->Send(question, StageQuestion)) {
                c.lost = true;
                ++summary.errors;
                continue;
            }
            c.asked.push_back(Clock::now());
        }
    };
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = start;
    auto paced = [&](bool ask) {
        frame(ask);
        next += std::chrono::microseconds(1000000 / TicksPerSecond);
        ReadUntil(connections, next, summary.errors);
    };
    while (Clock::now() < end) paced(true);
    auto waiting = [&] {
        return std::any_of(connections.begin(), connections.end(), [](const Connection& c) { return !c.lost && !c.asked.empty(); });
    };
    const auto settleEnd = Clock::now() + SettleLimit;
    while (waiting() && Clock::now() < settleEnd) paced(false);
    summary.clientCpuSeconds = ProcessCpuSeconds() - cpuStart;
    for (auto& c : connections) {
        summary.perBot.push_back(c.record);
        c.wire.reset();
    }
    summary.serverCpuSeconds = server.Stop();
    std::sort(summary.roundTripsMs.begin(), summary.roundTripsMs.end());
    return summary;
}

}  // namespace Client
