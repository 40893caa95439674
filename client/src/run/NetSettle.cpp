#include "run/NetSettle.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "network/NetManager.h"
#include "network/codec/PacketHeader.h"
#include "network/transport/INetAdaptor.h"
#include "network/transport/INetBuffer.h"
#include "platform/web/WebRequest.h"

namespace Run {

namespace {

using VantorEngine::Network::PacketHeader;

constexpr int16_t HeartbeatRequest = 1004;
constexpr int HeartbeatAnswer = 2003;

// What the client has received and not yet handled: its receive ring, then the socket's bytes.
// False once the server has closed the connection (nothing more will come).
bool Unread(Client::NetManager& net, int fd, std::vector<uint8_t>& stream) {
    stream.clear();
    if (auto* ring = net.Adaptor()->GetReceiveBuff()) {
        stream.resize(static_cast<size_t>(ring->GetLength()));
        if (!stream.empty() && !ring->Peek(stream, static_cast<int>(stream.size()))) stream.clear();
    }
    const size_t held = stream.size();
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) != 0 || waiting < 0) waiting = 0;
    stream.resize(held + static_cast<size_t>(waiting));
    if (waiting > 0) {
        const ssize_t n = ::recv(fd, stream.data() + held, stream.size() - held, MSG_PEEK | MSG_DONTWAIT);
        stream.resize(held + static_cast<size_t>(n > 0 ? n : 0));
    }
    pollfd p{fd, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) == 0 || !(p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

}  // namespace

std::vector<int> NetSettle::AnswersOf(Client::NetManager& net, int16_t requestId) {
    switch (requestId) {
        // The connection's own steps.
        case 1000: return {2000};  // handshake
        case 1001: return {2001};  // login
        case 1002: return {2002};  // role creation
        case 1003: return {2005};  // enter game
        case 1005: return {2006};  // reconnect
        // Stage requests with an answer of their own and no match: the battle result also waits
        // for its receipt, the only thing that confirms it to the resend cache.
        case 10100: return {20114, 2007};
        case 10110: return {20113};
        case 10111: return {20112};
        default: break;
    }
    // The heartbeat's answer and the server's battle snapshot come when the server sends them;
    // nothing waits for them.
    if (auto match = net.GetPacketMatchManager().GetPacketMatch(requestId)) return match->HandleTypes();
    return {};
}

std::chrono::milliseconds NetSettle::BoundOf(int16_t requestId) {
    using Client::NetManager;
    auto ms = [](float seconds) { return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0f)); };
    switch (requestId) {
        case 1000:
        case 1001:
        case 1002:
        case 1003:
            return ms(NetManager::GAMESERVER_LOGINPACKET_TIMEOUT);
        case 1005:
            return ms(NetManager::RECONNECT_PACKET_TIMEOUT);
        default:
            return AnswerBound;
    }
}

void NetSettle::Queued(int16_t packetID) {
    queued_.push_back(packetID);
    if (packetID == HeartbeatRequest) beats_.push_back(frames_);
}

void NetSettle::Received(int16_t packetID) {
    if (packetID != HeartbeatAnswer || beats_.empty()) return;
    beats_.pop_front();
    beatAwaited_ = false;
}

bool NetSettle::_Late(Clock::time_point deadline) {
    if (Clock::now() >= deadline) gaveUp_ = true;
    return gaveUp_;
}

void NetSettle::_AwaitAnswers(Client::NetManager& net, int fd) {
    const auto now = Clock::now();
    bool asked = false;  // anything but a heartbeat
    for (int16_t id : queued_) {
        if (id != HeartbeatRequest) asked = true;
        const auto bound = BoundOf(id);
        for (int answer : AnswersOf(net, id)) awaited_.push_back({answer, now + bound});
    }
    queued_.clear();
    if (simulatedClock_ && !beats_.empty() && !beatAwaited_ && frames_ - beats_.front() >= HeartbeatGrace) {
        awaited_.push_back({HeartbeatAnswer, now + AnswerBound});
        beatAwaited_ = true;
    }
    // A frame that asked something with no answer still lets in what the server sends straight
    // back (a battle snapshot), until the socket has been quiet for Unasked.
    if (awaited_.empty() && !asked) return;
    const auto quiet = awaited_.empty() ? Unasked : std::chrono::milliseconds(Quiet);
    std::vector<uint8_t> stream;
    size_t quietSize = 0;
    auto quietSince = Clock::now();
    std::optional<Clock::time_point> answeredAt;
    for (;;) {
        const bool open = Unread(net, fd, stream);
        // Each complete frame answers the oldest awaited request of its id.
        std::vector<Awaited> left = awaited_;
        for (int id : PacketHeader::CompleteFrameIds(stream)) {
            auto it = std::find_if(left.begin(), left.end(), [id](const Awaited& a) { return a.id == id; });
            if (it != left.end()) left.erase(it);
        }
        const auto t = Clock::now();
        if (!open) {
            awaited_.clear();
            return;
        }
        if (left.empty()) {
            // Answered; what comes with the answers is let in too, but a server that never
            // falls quiet does not hold the frame for more than AnswerBound.
            if (!answeredAt) answeredAt = t;
            if (stream.size() != quietSize && t - *answeredAt < AnswerBound) {
                quietSize = stream.size();
                quietSince = t;
            } else if (t - quietSince >= quiet || t - *answeredAt >= AnswerBound) {
                awaited_.clear();
                return;
            }
        } else {
            // Past its bound an answer is not waited for again.
            awaited_.erase(std::remove_if(awaited_.begin(), awaited_.end(), [t](const Awaited& a) { return a.deadline <= t; }),
                           awaited_.end());
            if (awaited_.empty()) return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void NetSettle::AfterFrame(Client::NetManager& net) {
    ++frames_;
    if (gaveUp_) return;
    const auto deadline = Clock::now() + Bound;
    // The login-server request ends (answered, refused or timed out) before the next frame.
    while (net.HttpGetInProgress() && Platform::WebRequest::runningCount() > 0 && Clock::now() < deadline) {
        Platform::WebRequest::PumpAll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (_Late(deadline)) return;
    auto* adaptor = net.Adaptor();
    const int fd = adaptor ? adaptor->GetSocket() : -1;
    if (fd < 0) {
        queued_.clear();
        awaited_.clear();
        beats_.clear();
        return;
    }
    if (net.ConnectPending()) {
        pollfd p{fd, POLLOUT, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (::poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) == 0) gaveUp_ = true;
        return;
    }
    if (!adaptor->IsConnected()) {
        // What was asked on a closed link is not answered on the next one.
        queued_.clear();
        awaited_.clear();
        beats_.clear();
        return;
    }
    if (!server_) return _AwaitAnswers(net, fd);
#ifdef VANTOR_HAS_DEVSERVER
    queued_.clear();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (!server_->SettleSocket(fd, sync_, left)) gaveUp_ = true;
#endif
}

}  // namespace Run
