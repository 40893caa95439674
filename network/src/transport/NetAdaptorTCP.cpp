/*
 * Runs one non-blocking IPv4 TCP connection and moves bytes between it and two queues supplied
 * through Init. Connect waits for the outcome, while BeginConnect returns a handle whose
 * IsCompleted calls drive the connect and whose result EndConnect reports. Send only queues; Flush
 * hands the bytes to the kernel, and Recv moves arrived bytes into the receive queue, so both must
 * be called regularly. The adaptor owns the TcpSocket and connect operations hold it weakly, so
 * closing or replacing it ends any that are pending.
 */
#include "network/transport/NetAdaptorTCP.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/Console.h"
#include "engine/Loom.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "transport/TransportTexts.h"

namespace VantorEngine::Network {

struct TcpSocket {
    int fd = -1;
    bool connected = false;
};

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// A non-blocking IPv4 stream socket; the descriptor is not inherited by child processes.
int OpenSocket() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) throw Platform::IOException("socket: " + ErrnoText(errno));
    return fd;
}

void CheckPort(int port) {
    // The range keeps the later cast to uint16_t exact: 70000 would otherwise turn into port 4464.
    // Port 0 passes.
    if (port < 0 || port > 65535) {
        throw Platform::ArgumentOutOfRangeException(Platform::Format("port {0} is outside 0 to 65535", port));
    }
}

bool ParseNumeric(const std::string& ip, int port, sockaddr_in& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return ::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) == 1;
}

// Blocking look-up of the first IPv4 address; the error text on failure.
std::string Resolve(const std::string& host, int port, sockaddr_in& addr) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found) {
        // EAI_SYSTEM means the real cause is in errno, so it is read before another call can
        // change it.
        std::string why = rc == EAI_SYSTEM ? ErrnoText(errno) : ::gai_strerror(rc);
        if (found) ::freeaddrinfo(found);
        return Platform::Format("cannot resolve host \"{0}\": {1}", host, why);
    }
    std::memcpy(&addr, found->ai_addr, sizeof addr);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::freeaddrinfo(found);
    return {};
}

// 1 readable/writable (or failed, which the following call reports), 0 not now.
int PollNow(int fd, short events) {
    pollfd p{fd, events, 0};
    int rc;
    do {
        // The zero timeout makes this return at once. Poll errors other than an interruption count
        // as not ready.
        rc = ::poll(&p, 1, 0);
    } while (rc < 0 && errno == EINTR);
    return rc > 0 ? 1 : 0;
}

}  // namespace

// An asynchronous connect: optionally a host-name look-up on a worker thread, then a
// non-blocking connect polled for writability. Lives on the main thread except for the look-up.
class TcpConnectOperation : public IAsyncResult, public std::enable_shared_from_this<TcpConnectOperation> {
public:
    TcpConnectOperation(std::weak_ptr<TcpSocket> socket, AsyncCallback callback)
        : socket_(std::move(socket)), callback_(std::move(callback)) {}

    // Asking is what advances a connect in progress, so the caller must keep calling this. The
    // call that sees the end also runs the callback. While a look-up runs, it returns false as
    // long as the socket exists.
    bool IsCompleted() override {
        if (phase_ == Phase::Done) return true;
        auto socket = socket_.lock();
        if (!socket) {
            _Finish("the socket was closed before the connect completed");
        } else if (phase_ == Phase::Connecting) {
            _PollConnect(*socket);
        }
        return phase_ == Phase::Done;
    }

    void Start(const sockaddr_in& addr) {
        auto socket = socket_.lock();
        if (!socket) {
            _Finish("the socket was closed before the connect started");
            return;
        }
        phase_ = Phase::Connecting;
        int rc = ::connect(socket->fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        if (rc == 0) {
            socket->connected = true;
            _Finish({});
        } else if (errno != EINPROGRESS && errno != EINTR) {
            // A refusal known at once is reported as the connect's outcome, like a late one.
            _Finish(ErrnoText(errno));
        }
    }

    void StartLookup(const std::string& host, int port) {
        phase_ = Phase::Resolving;
        // The thread holds only a weak reference, so a dropped handle is not kept alive and its
        // late result is discarded. The result returns through Loom, which keeps changes to phase_
        // and the socket on the main thread.
        std::weak_ptr<TcpConnectOperation> self = weak_from_this();
        std::thread([self, host, port] {
            sockaddr_in addr{};
            std::string error = Resolve(host, port, addr);
            Loom::Instance().QueueOnMainThread([self, addr, error] {
                if (auto op = self.lock()) op->_OnResolved(addr, error);
            });
        }).detach();
    }

    bool BelongsTo(const std::shared_ptr<TcpSocket>& socket) const { return socket && socket_.lock() == socket; }
    const std::string& Error() const { return error_; }

private:
    enum class Phase { Resolving, Connecting, Done };

    void _OnResolved(const sockaddr_in& addr, const std::string& error) {
        // IsCompleted may have ended the operation during the look-up because the socket went
        // away; this keeps it from being started again.
        if (phase_ != Phase::Resolving) return;
        if (!error.empty()) {
            _Finish(error);
        } else {
            Start(addr);
        }
    }

    void _PollConnect(TcpSocket& socket) {
        if (!PollNow(socket.fd, POLLOUT)) return;
        int err = 0;
        socklen_t len = sizeof err;
        // Writability alone does not mean success: a refused connect becomes writable too, and
        // SO_ERROR tells the two apart.
        if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err == EINPROGRESS || err == EALREADY) return;
        if (err == 0) socket.connected = true;
        _Finish(err == 0 ? std::string() : ErrnoText(err));
    }

    void _Finish(std::string error) {
        phase_ = Phase::Done;
        error_ = std::move(error);
        if (callback_) {
            // Moved out first, so the callback runs at most once and what it captured is released
            // afterwards. Phase and error are already final when it is called.
            AsyncCallback callback = std::move(callback_);
            callback_ = nullptr;
            callback(shared_from_this());
        }
    }

    std::weak_ptr<TcpSocket> socket_;
    AsyncCallback callback_;
    Phase phase_ = Phase::Connecting;
    std::string error_;
};

NetAdaptorTCP::~NetAdaptorTCP() {
    if (_socket && _socket->fd >= 0) ::close(_socket->fd);
}

void NetAdaptorTCP::Init(std::shared_ptr<INetBuffer> sendBuff, std::shared_ptr<INetBuffer> recvBuff) {
    _sendBuff = std::move(sendBuff);
    _recvBuff = std::move(recvBuff);
    _sendTempBuff.assign(SEND_BUFFER_SIZE, 0);
    _recvTempBuff.assign(RECV_BUFFER_SIZE, 0);
    _isInit = true;
}

void NetAdaptorTCP::Release() {
    Close();
    _isInit = false;
}

void NetAdaptorTCP::Close() {
    if (_isInit) {
        // A last try to send what is queued; bytes the kernel does not take now are dropped by
        // Clean.
        Flush();
        if (_sendBuff) _sendBuff->Clean();
        if (_recvBuff) _recvBuff->Clean();
        std::fill(_sendTempBuff.begin(), _sendTempBuff.end(), uint8_t{0});
        std::fill(_recvTempBuff.begin(), _recvTempBuff.end(), uint8_t{0});
    }
    if (!_socket) return;
    // Detached first, so IsConnected is false from here on and pending operations find no socket
    // once this local pointer is gone.
    std::shared_ptr<TcpSocket> socket = std::move(_socket);
    _socket.reset();
    // The descriptor is closed even when the shutdown fails, so no socket is ever leaked.
    std::string failure;
    // ENOTCONN is not reported, since the peer may already have ended the connection.
    if (socket->connected && ::shutdown(socket->fd, SHUT_RDWR) != 0 && errno != ENOTCONN) {
        failure = "shutdown: " + ErrnoText(errno);
    }
    if (::close(socket->fd) != 0 && failure.empty()) failure = "close: " + ErrnoText(errno);
    socket->fd = -1;
    socket->connected = false;
    if (!failure.empty()) Console::LogError(Texts::CloseFail, failure);
}

void NetAdaptorTCP::_NewSocket() {
    // Replacing a socket goes through Close, which also empties both queues, so nothing left from
    // the old connection reaches the new one.
    if (_socket) Close();
    auto socket = std::make_shared<TcpSocket>();
    socket->fd = OpenSocket();
    _socket = std::move(socket);
}

void NetAdaptorTCP::Connect(const std::string& ip, int port) {
    // Checked first, so a bad port throws before the current connection is closed.
    CheckPort(port);
    _NewSocket();
    sockaddr_in addr{};
    if (!ParseNumeric(ip, port, addr)) {
        std::string error = Resolve(ip, port, addr);
        if (!error.empty()) throw Platform::IOException(error);
    }
    int fd = _socket->fd;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EINPROGRESS && errno != EINTR) throw Platform::IOException(ErrnoText(errno));
        pollfd p{fd, POLLOUT, 0};
        int rc;
        do {
            // The timeout of -1 sets no limit, so the calling thread is blocked until the connect
            // succeeds or fails.
            rc = ::poll(&p, 1, -1);
        } while (rc < 0 && errno == EINTR);
        int err = 0;
        socklen_t len = sizeof err;
        if (rc < 0) err = errno;
        else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err != 0) throw Platform::IOException(ErrnoText(err));
    }
    _socket->connected = true;
}

// Setup errors are logged and give nullptr; connect and look-up errors are kept in the handle for
// EndConnect.
std::shared_ptr<IAsyncResult> NetAdaptorTCP::BeginConnect(const std::string& ip, int port, AsyncCallback callback) {
    try {
        CheckPort(port);
        _NewSocket();
        auto op = std::make_shared<TcpConnectOperation>(_socket, std::move(callback));
        sockaddr_in addr{};
        if (ParseNumeric(ip, port, addr)) {
            // This may finish at once, in which case the callback runs before the caller has
            // received the handle.
            op->Start(addr);
        } else {
            op->StartLookup(ip, port);
        }
        return op;
    } catch (const std::exception& e) {
        Console::LogError(Texts::BeginConnectFail, Platform::ExceptionMessage(e));
        return nullptr;
    }
}

void NetAdaptorTCP::EndConnect(const std::shared_ptr<IAsyncResult>& result) {
    if (!_socket) return;
    auto op = std::dynamic_pointer_cast<TcpConnectOperation>(result);
    if (!op) throw Platform::ArgumentException("the handle is not a connect of this adaptor");
    // Each successful BeginConnect makes a new socket, so a handle from an earlier one no longer
    // matches.
    if (!op->BelongsTo(_socket)) throw Platform::InvalidOperationException("the connect was abandoned by a later one");
    if (!op->IsCompleted()) throw Platform::InvalidOperationException("the connect has not completed yet");
    if (!op->Error().empty()) throw Platform::IOException(op->Error());
}

bool NetAdaptorTCP::Send(std::span<const uint8_t> buffer, int length) {
    if (!IsConnected() || !_sendBuff) return false;
    return _sendBuff->Write(buffer, length);
}

// Does one successful read per call, at most the size of _recvTempBuff; the rest waits in the
// kernel. Returns the byte count, 0 when nothing has arrived yet, and -1 when there is no
// connection, the read fails, the peer has closed or the queue refuses the bytes.
int NetAdaptorTCP::Recv() {
    if (!IsConnected() || !_recvBuff) return -1;
    if (!PollNow(_socket->fd, POLLIN)) return 0;
    ssize_t n;
    do {
        n = ::recv(_socket->fd, _recvTempBuff.data(), _recvTempBuff.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        // Saved first, because logging may change errno.
        int err = errno;
        _socket->connected = false;
        Console::LogError(Texts::RecvFail, ErrnoText(err));
        return -1;
    }
    if (n == 0) {
        // The peer closed its side.
        _socket->connected = false;
        return -1;
    }
    int count = static_cast<int>(n);
    if (!_recvBuff->Write(_recvTempBuff, count)) return -1;
    return count;
}

int NetAdaptorTCP::Flush() {
    if (!IsConnected() || !_sendBuff) return -1;
    if (!PollNow(_socket->fd, POLLOUT)) return 0;
    const int length = _sendBuff->GetLength();
    int written = 0;
    while (written < length) {
        int chunk = std::min(length - written, SEND_BUFFER_SIZE);
        if (!_sendBuff->Peek(_sendTempBuff, chunk)) return -1;
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a
        // SIGPIPE, which by default ends the process.
        ssize_t n = ::send(_socket->fd, _sendTempBuff.data(), static_cast<size_t>(chunk), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The kernel's buffer is full: the rest stays queued for the next frame.
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            int err = errno;
            _socket->connected = false;
            Console::LogError(Texts::FlushFail, ErrnoText(err));
            return -1;
        }
        // Only what the kernel took leaves the queue.
        _sendBuff->Skip(static_cast<int>(n));
        written += static_cast<int>(n);
        // A short write means the kernel has no more room now, so another try would gain nothing.
        if (n < chunk) break;
    }
    return written;
}

bool NetAdaptorTCP::IsConnected() const { return _socket && _socket->connected; }

int NetAdaptorTCP::GetSocket() const { return _socket ? _socket->fd : -1; }

}  // namespace VantorEngine::Network
