/*
 * Holds the client between two frames until its network traffic has come to rest, so that what the
 * next frame sees depends less on timing. AfterFrame first finishes a running web request, then
 * waits for a pending connect, or else hands a live connection to _SettleBytes, which waits for
 * both directions. One deadline covers all these waits. Once it is missed gaveUp_ stays set, and
 * later calls return at once.
 */
#include "run/NetSettle.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <thread>

#ifdef VANTOR_HAS_DEVSERVER
#include "devserver/DevServerProcess.h"
#endif
#include "network/NetManager.h"
#include "network/transport/INetAdaptor.h"
#include "platform/web/WebRequest.h"

namespace Run {

namespace {

using Clock = std::chrono::steady_clock;

bool TcpInfo(int fd, tcp_info& info) {
    socklen_t length = sizeof info;
    return ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0;
}

// The port in host byte order, or 0 when the socket has no readable address; _SettleBytes does
// nothing further for port 0.
int LocalPort(int fd) {
    sockaddr_in addr{};
    socklen_t length = sizeof addr;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return 0;
    return ntohs(addr.sin_port);
}

void Pause() { std::this_thread::sleep_for(std::chrono::microseconds(50)); }

}  // namespace

bool NetSettle::_Late(Clock::time_point deadline) {
    if (Clock::now() >= deadline) gaveUp_ = true;
    return gaveUp_;
}

void NetSettle::AfterFrame(Client::NetManager& net) {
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
    if (fd < 0) return;
    if (net.ConnectPending()) {
        pollfd p{fd, POLLOUT, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // poll returns 0 only on a timeout, so an error or a finished connect does not give up. A
        // negative timeout would wait without end, hence the floor of 0.
        if (::poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) == 0) gaveUp_ = true;
        return;
    }
    if (!adaptor->IsConnected() || !server_) return;
    _SettleBytes(fd, deadline);
}

void NetSettle::_SettleBytes(int fd, Clock::time_point deadline) {
    const int port = LocalPort(fd);
    // The system reuses descriptor numbers after a close, so the local port is compared too.
    if (fd != fd_ || port != localPort_) {
        // A new connection counts its bytes from zero.
        fd_ = fd;
        localPort_ = port;
        synced_ = 0;
    }
    if (port == 0) return;
    // Everything the frame wrote has reached the server's socket once nothing is unacknowledged.
    int unacked = 0;
    while (::ioctl(fd, SIOCOUTQ, &unacked) == 0 && unacked > 0 && Clock::now() < deadline) Pause();
    if (_Late(deadline)) return;
    tcp_info info{};
    // The count of acknowledged bytes includes the connection's SYN.
    if (!TcpInfo(fd, info) || info.tcpi_bytes_acked < 1 || info.tcpi_bytes_acked - 1 <= synced_) return;
    // With 121 bytes acknowledged, 120 are data; if synced_ is already 120, the check above has
    // returned and no sync is sent.
    const uint64_t sent = info.tcpi_bytes_acked - 1;
#ifdef VANTOR_HAS_DEVSERVER
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Counted before the send, so an answer that arrives at once still lies in the searched range.
    const size_t from = server_->EventCount();
    synced_ = sent;
    if (!server_->Send("sync " + std::to_string(port) + " " + std::to_string(sent))) return;
    // The answer of this very sync: one that came too late for an earlier frame is no answer.
    auto answer = server_->WaitEvent(
        [port, sent](const nlohmann::json& e) {
            return e.value("command", "") == "sync" && e.value("port", 0) == port && e.value("bytes", uint64_t{0}) == sent;
        },
        left, from);
    if (!answer) gaveUp_ = true;
    if (!answer || answer->value("event", "") != "ok") return;
    // The server's own count of bytes it wrote to this connection. If it says 80 and the client's
    // kernel has received 50, the loop waits for the other 30, ready for the next frame to read.
    const uint64_t written = answer->value("sent", uint64_t{0});
    while (TcpInfo(fd, info) && info.tcpi_bytes_received < written && Clock::now() < deadline) Pause();
    _Late(deadline);
#else
    synced_ = sent;
#endif
}

}  // namespace Run
