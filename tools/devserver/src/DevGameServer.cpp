/*
 * Runs the development game server on one thread through Pump, which polls the sockets, accepts
 * clients, reads frames, sends delayed answers that have come due and writes output. Answers built
 * by the request handlers pass through _Answer, which loses, holds, delays or delivers them; those
 * that wait sit in kept_, where a due time of 0 marks one held until Release. Connections are kept
 * in a map by rising id, and byte totals of closed ones are remembered by client port for Settled.
 * Start must come before clients can connect, and Pump must be called repeatedly for anything to
 * move.
 */
#include "devserver/DevGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "DevConnection.h"
#include "network/messages/PacketMapping.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "protocol/connection.pb.h"

namespace DevServer {

using VantorEngine::Network::PacketMapping;

namespace {

// Answers that belong to the login or reconnect exchange are never cut by chaos.
bool IsExchangeAnswer(int id) { return id >= 2000 && id <= 2006 && id != 2003; }

}  // namespace

// The seed is read from options_ because the parameter has been moved from, which requires
// options_ to be declared ahead of random_. The packet map is shared by the process, so it is
// filled only if still empty.
DevGameServer::DevGameServer(GameServerOptions options, EventSink sink)
    : options_(std::move(options)), sink_(std::move(sink)), random_(options_.seed) {
    if (PacketMapping::PacketInfoMap().empty()) PacketMapping::Init();
}

DevGameServer::~DevGameServer() { Stop(); }

// If _Listen throws, running_ stays false and Start can be tried again. Accounts, roles and
// connection ids carry over from an earlier run.
void DevGameServer::Start() {
    if (running_) return;
    port_ = options_.port;
    _Listen();
    running_ = true;
}

void DevGameServer::_Listen() {
    // The listener must not block, since _Accept calls accept4 until it fails.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw Platform::IOException(Platform::Format("game server: socket: {0}", std::strerror(errno)));
    // Lets SetRefuse bind the same port again while earlier connections on it are still winding
    // down.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        // Saved at once, because close may overwrite errno before the message is built.
        int err = errno;
        ::close(fd);
        throw Platform::IOException(
            Platform::Format("game server: cannot listen on 127.0.0.1:{0}: {1}", port_, std::strerror(err)));
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // With port 0 the system picks a free one. Storing the real number lets SetRefuse reopen the
    // same port later.
    port_ = ntohs(addr.sin_port);
    listenFd_ = fd;
}

// Connections are cleared without passing through _Close, so no close events are emitted and their
// byte totals are not recorded. A second call finds nothing left to do.
void DevGameServer::Stop() {
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    connections_.clear();
    kept_.clear();
    running_ = false;
}

// Affects new connects only; connections already accepted go on as before.
void DevGameServer::SetRefuse(bool refuse) {
    if (refuse == refuse_) return;
    refuse_ = refuse;
    if (!running_) return;
    if (refuse) {
        // No listener at all, so a connect is refused rather than accepted and closed.
        ::close(listenFd_);
        listenFd_ = -1;
    } else {
        _Listen();
    }
}

// Wall-clock time for events and answers, which the options can replace. Waiting is timed by
// _Steady instead, so neither a replaced clock nor a changed system time shifts a delay.
int64_t DevGameServer::_Now() const {
    if (options_.clock) return options_.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DevGameServer::_Steady() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void DevGameServer::_Emit(nlohmann::json event) {
    if (sink_) sink_(event);
}

std::string DevGameServer::_NewSecret(size_t length) { return VantorEngine::Network::RandomSecret(length); }

bool DevGameServer::_ChaosStrikes() { return chaos_ > 0 && random_.NextDouble() < chaos_; }

int DevGameServer::_ChaosCut(int frameLength) { return random_.Next(frameLength); }

// A negative number means the newest connection that is not being dropped. Ids rise and the map is
// sorted, so the search runs from the back: with 1, 2 and 3 open and 3 dropping, it finds 2.
DevConnection* DevGameServer::_Find(int conn) {
    if (conn < 0) {
        for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) {
            if (!it->second->Dropping()) return it->second.get();
        }
        return nullptr;
    }
    auto it = connections_.find(conn);
    return it == connections_.end() || it->second->Dropping() ? nullptr : it->second.get();
}

std::vector<int> DevGameServer::Connections() const {
    std::vector<int> ids;
    for (const auto& [id, c] : connections_) {
        if (!c->Dropping()) ids.push_back(id);
    }
    return ids;
}

void DevGameServer::_Accept() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // EAGAIN, or a client that left before it was accepted
        // Without this the system may gather small writes into one segment, which would undo the
        // byte-by-byte pacing of split frames.
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        int id = nextConn_++;
        connections_.emplace(id, std::make_unique<DevConnection>(*this, id, fd, ntohs(peer.sin_port)));
        _Emit({{"event", "connect"}, {"conn", id}});
    }
}

// Does one round of work, waiting at most timeoutMs, and returns the poll events of extraFd so a
// caller can wait on its own descriptor too. A negative timeout is raised to 0 and does not wait.
int DevGameServer::Pump(int timeoutMs, int extraFd) {
    std::vector<pollfd> fds;
    std::vector<int> order;
    if (extraFd >= 0) fds.push_back({extraFd, POLLIN, 0});
    const size_t listenAt = fds.size();
    if (listenFd_ >= 0) fds.push_back({listenFd_, POLLIN, 0});
    // The optional entries come first, so connection order[i] sits at fds[connAt + i]. With both
    // an extra descriptor and a listener, connAt is 2.
    const size_t connAt = fds.size();
    const int64_t now = _Steady();
    int wait = timeoutMs;
    for (const auto& [id, c] : connections_) {
        short events = POLLIN;
        if (c->WantsWrite()) events |= POLLOUT;
        // Paced bytes and the grace time of a drop depend on the clock and not on socket events,
        // so the wait is cut short for them.
        if (c->HasPacedOutput()) wait = std::min(wait, 1);
        if (c->Dropping()) wait = std::min(wait, 50);
        fds.push_back({c->Fd(), events, 0});
        order.push_back(id);
    }
    for (const Pending& p : kept_) {
        // Held answers have due 0 and must not shorten the wait. With a timeout of 1000 and an
        // answer due in 30 ms, the wait is 30.
        if (p.due > 0) wait = std::min<int64_t>(wait, std::max<int64_t>(0, p.due - now));
    }
    int rc;
    do {
        rc = ::poll(fds.data(), fds.size(), std::max(wait, 0));
    } while (rc < 0 && errno == EINTR);
    int extraEvents = extraFd >= 0 && rc > 0 ? fds[0].revents : 0;

    if (listenFd_ >= 0 && listenAt < fds.size() && fds[listenAt].fd == listenFd_ && (fds[listenAt].revents & POLLIN)) {
        _Accept();
    }
    for (size_t i = 0; i < order.size(); ++i) {
        const pollfd& p = fds[connAt + i];
        // Looked up by id, since connections may have gone since the list was built. Error and
        // hang-up events also lead to OnReadable, which reports the end of the connection.
        auto it = connections_.find(order[i]);
        if (it == connections_.end() || p.revents == 0) continue;
        if (!it->second->OnReadable()) _Close(it);
    }
    // Delayed answers that are due go out in the order they were kept.
    const int64_t after = _Steady();
    for (size_t i = 0; i < kept_.size();) {
        if (kept_[i].due > 0 && kept_[i].due <= after) {
            // Taken out before delivery; i stays put because erase moves the next entry into its
            // place. If the connection is gone or dropping, the answer is discarded.
            Pending p = std::move(kept_[i]);
            kept_.erase(kept_.begin() + static_cast<long>(i));
            if (DevConnection* c = _Find(p.conn)) _Deliver(*c, p.messageId, *p.message);
        } else {
            ++i;
        }
    }
    // Runs over every connection after the reads, so answers queued in this round go out now
    // instead of waiting for a writable event in the next.
    for (auto it = connections_.begin(); it != connections_.end();) {
        DevConnection& c = *it->second;
        if (!c.WriteDue(after) || c.Finished(after)) {
            it = _Close(it);
        } else {
            ++it;
        }
    }
    return extraEvents;
}

std::map<int, std::unique_ptr<DevConnection>>::iterator DevGameServer::_Close(
    std::map<int, std::unique_ptr<DevConnection>>::iterator it) {
    _Emit({{"event", "close"}, {"conn", it->first}});
    const DevConnection& c = *it->second;
    if (c.PeerPort() > 0) {
        // A reused port keeps its place in the order and has its totals replaced. The 4097th
        // distinct port pushes out the one recorded first.
        if (closed_.count(c.PeerPort()) == 0) closedOrder_.push_back(c.PeerPort());
        closed_[c.PeerPort()] = {c.BytesIn(), c.BytesOut()};
        if (closedOrder_.size() > 4096) {
            closed_.erase(closedOrder_.front());
            closedOrder_.erase(closedOrder_.begin());
        }
    }
    return connections_.erase(it);
}

// Tells whether the server is done with what a client sent, and if so how many bytes that client
// should have received. If 120 bytes were sent and 100 read, there is no value yet. An unknown
// port gives none either.
std::optional<uint64_t> DevGameServer::Settled(int peerPort, uint64_t bytesFromClient) const {
    // The newest connection from that port counts; an older one of the same port has closed.
    for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) {
        const DevConnection& c = *it->second;
        if (c.PeerPort() != peerPort) continue;
        if (c.BytesIn() < bytesFromClient || !c.OutputEmpty()) return std::nullopt;
        // Delayed answers are still to come; held ones are not, until released.
        for (const Pending& p : kept_) {
            if (p.conn == c.Id() && p.due > 0) return std::nullopt;
        }
        return c.BytesOut();
    }
    auto closed = closed_.find(peerPort);
    if (closed != closed_.end()) return closed->second.bytesOut;
    return std::nullopt;
}

// Losing comes before holding, and holding before delay. An answer without a delay is sent at once
// and can overtake an earlier one that waits.
void DevGameServer::_Answer(DevConnection& c, int messageId, std::shared_ptr<google::protobuf::Message> message) {
    if (losing_) {
        _Emit({{"event", "lost"}, {"conn", c.Id()}, {"id", messageId}});
        return;
    }
    if (held_.count(messageId) != 0) {
        kept_.push_back({c.Id(), messageId, std::move(message), 0});
        _Emit({{"event", "held"}, {"conn", c.Id()}, {"id", messageId}});
        return;
    }
    auto delay = delays_.find(messageId);
    const int millis = delay != delays_.end() ? delay->second : options_.answerDelayMs;
    // If the clock reads 1000 at 1000.9 and the delay is 5, the due time is 1006, so at least 5 ms
    // pass; 1005 could come after 4.1.
    if (millis > 0) {
        // One millisecond more, since the clock is read in whole milliseconds.
        kept_.push_back({c.Id(), messageId, std::move(message), _Steady() + millis + 1});
        return;
    }
    _Deliver(c, messageId, *message);
}

// The frame is built before the codec changes, so the client can read the key with the codec it
// already has. Held and delayed answers also come through here, so the switch waits until the
// handshake answer is really sent.
void DevGameServer::_Deliver(DevConnection& c, int messageId, const google::protobuf::Message& message) {
    c.SendFrame(messageId, message, c.stage == DevConnection::Stage::InGame && !IsExchangeAnswer(messageId));
    // A handshake answer switches the stream to the session codec once it is out.
    const auto* answer = dynamic_cast<const S2CCodecKeyMessage*>(&message);
    if (messageId == 2000 && answer != nullptr) {
        if (!answer->key().empty()) {
            c.UseSessionCodec(answer->key(), answer->iv());
            c.stage = DevConnection::Stage::Handshaken;
        }
    }
}

void DevGameServer::Hold(int answerId) { held_.insert(answerId); }

// Sends the kept answers in their original order, without any further delay. Entries of the same
// id with a due time were delayed, not held, and keep waiting.
void DevGameServer::Release(int answerId) {
    held_.erase(answerId);
    std::vector<Pending> due;
    for (size_t i = 0; i < kept_.size();) {
        if (kept_[i].messageId == answerId && kept_[i].due == 0) {
            due.push_back(std::move(kept_[i]));
            kept_.erase(kept_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (Pending& p : due) {
        if (DevConnection* c = _Find(p.conn)) _Deliver(*c, p.messageId, *p.message);
    }
}

void DevGameServer::Delay(int answerId, int millis) {
    // Removing the entry brings back the general answerDelayMs, which need not be 0.
    if (millis <= 0) {
        delays_.erase(answerId);
    } else {
        delays_[answerId] = millis;
    }
}

// These settings are read while a request is handled, so answers already waiting in kept_ keep the
// values they were built with.
void DevGameServer::SetSilentHeartbeat(bool silent) { silentHeartbeat_ = silent; }
void DevGameServer::SetEmptyHandshakeKey(bool empty) { emptyHandshakeKey_ = empty; }
void DevGameServer::SetCreateRoleState(int state) { createRoleState_ = state; }
void DevGameServer::SetReconnectRespCode(int code) { reconnectRespCode_ = code; }
void DevGameServer::AddFault(int requestId, int nth, FaultKind kind) {
    // Counted from now: after three requests of this id, nth 2 stores 5, and the fifth is struck.
    // An nth below 1 names a count already passed and never matches.
    faults_.push_back({requestId, requestCounts_[requestId] + nth, kind});
}

void DevGameServer::SetChaos(double probability) { chaos_ = std::clamp(probability, 0.0, 1.0); }

// Goes straight to SendFrame, past holds, delays and chaos. A pushed 2000 therefore does not
// switch the codec as _Deliver would.
bool DevGameServer::Push(int conn, int messageId, const google::protobuf::Message& message) {
    DevConnection* c = _Find(conn);
    return c && c->SendFrame(messageId, message, false);
}

bool DevGameServer::PushRaw(int conn, std::vector<uint8_t> bytes) {
    DevConnection* c = _Find(conn);
    if (!c) return false;
    c->SendRaw(std::move(bytes));
    return true;
}

// Stops at the first frame that cannot be built; those queued before it still go out.
bool DevGameServer::Burst(int conn, int count, int messageId, const google::protobuf::Message& message) {
    DevConnection* c = _Find(conn);
    if (!c) return false;
    for (int i = 0; i < count; ++i) {
        if (!c->SendFrame(messageId, message, false)) return false;
    }
    return true;
}

bool DevGameServer::SplitNext(int conn) {
    DevConnection* c = _Find(conn);
    if (!c) return false;
    c->SplitNext();
    return true;
}

// A positive afterFrames plans the drop for after that many more frames; otherwise it begins now.
bool DevGameServer::Drop(int conn, int afterFrames) {
    DevConnection* c = _Find(conn);
    if (!c) return false;
    if (afterFrames > 0) {
        c->DropAfter(afterFrames);
    } else {
        c->BeginDrop("drop");
    }
    return true;
}

}  // namespace DevServer
