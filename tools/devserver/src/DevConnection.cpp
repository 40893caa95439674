/*
 * Carries one client connection: received bytes go through a ring buffer, are cut into frames,
 * decrypted and handed to the server, while answers are serialized at once into a queue that
 * WriteDue empties. A drop happens in stages: BeginDrop sets a flag, WriteDue sends what is queued
 * and shuts down the writing side, and Finished tells when the connection can go. A false from
 * OnReadable or WriteDue means that the peer has gone while no drop was under way.
 */
#include "DevConnection.h"

#include <google/protobuf/message.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "devserver/DevGameServer.h"
#include "network/codec/PacketHeader.h"
#include "network/codec/IPacketSerializer.h"

namespace DevServer {

using VantorEngine::Network::NetEncoderAES;
using VantorEngine::Network::PacketHeader;

namespace {
constexpr int RECV_CHUNK = 16384;
constexpr int RING_SIZE = 30720;
// Complete frames are taken out after each chunk, so less than MAX_FRAME bytes remain; adding the
// next 16384 stays below this bound.
constexpr int RING_MAX = DevConnection::MAX_FRAME + 2 * RECV_CHUNK;
// How long a dropped connection waits for the client to close before it is closed anyway.
constexpr int64_t DROP_GRACE_MS = 3000;
}  // namespace

DevConnection::DevConnection(DevGameServer& server, int id, int fd, int peerPort)
    : server_(server),
      id_(id),
      fd_(fd),
      peerPort_(peerPort),
      recv_(RING_SIZE, RING_MAX),
      serializer_(MAX_FRAME, MAX_FRAME),
      default_(std::make_shared<NetEncoderAES>(server.options_.keys.key, server.options_.keys.iv)),
      body_(MAX_FRAME),
      frame_(MAX_FRAME + 32) {
    serializer_.SetEncoder(default_);
}

DevConnection::~DevConnection() {
    if (fd_ >= 0) ::close(fd_);
}

// Affects only frames serialized or read after the call. Queued frames are finished bytes under
// the earlier codec, so an answer that the client must read with that codec has to be sent first.
void DevConnection::UseSessionCodec(const std::string& key, const std::string& iv) {
    session_ = std::make_shared<NetEncoderAES>(key, iv);
    sessionKey = key;
    sessionIv = iv;
    onSession_ = true;
    _SelectCodec();
}

void DevConnection::_SelectCodec() { serializer_.SetEncoder(onSession_ && session_ ? session_ : default_); }

bool DevConnection::OnReadable() {
    uint8_t chunk[RECV_CHUNK];
    // At most 16 reads of 16 KiB, 256 KiB in all, so one busy client cannot keep the loop from the
    // others.
    for (int round = 0; round < 16; ++round) {
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
            peerClosed_ = true;
            return dropping_;
        }
        if (n == 0) {
            peerClosed_ = true;
            return dropping_;
        }
        // Input is still drained and counted during a drop: closing a TCP socket with unread input
        // can reset the connection and cost the client output it has not read yet.
        bytesIn_ += static_cast<uint64_t>(n);
        if (dropping_) continue;  // a dropped connection reads nothing further
        if (!recv_.Write(std::span<const uint8_t>(chunk, static_cast<size_t>(n)), static_cast<int>(n))) {
            BeginDrop("receive queue overflow");
            continue;
        }
        _HandleFrames();
    }
    return true;
}

void DevConnection::_HandleFrames() {
    // Taking a request can start a drop or switch the codec, so both take effect from the next
    // frame on, even when that frame is already in the buffer.
    while (!dropping_) {
        uint8_t headBytes[PacketHeader::HeaderLength];
        if (!recv_.Peek(headBytes, PacketHeader::HeaderLength)) return;
        PacketHeader head;
        PacketHeader::Read(headBytes, head);
        // Every length from a client is checked before it is used.
        if (head.headerFlag != PacketHeader::PACKET_HEAD || head.messageLength < PacketHeader::HeaderLength ||
            head.messageLength >= MAX_FRAME) {
            server_._Emit({{"event", "drop"},
                           {"conn", id_},
                           {"reason", "broken frame head"},
                           {"flag", head.headerFlag},
                           {"length", head.messageLength},
                           {"id", head.messageID}});
            // The reason is empty because the event above already reports the drop.
            BeginDrop("");
            return;
        }
        if (recv_.GetLength() < head.messageLength) return;
        const bool session = OnSessionCodec();
        int skip = 0;
        int16_t id = -1;
        int length = serializer_.Deserialize(&recv_, body_, skip, id);
        if (length < 0) {
            server_._Emit({{"event", "drop"},
                           {"conn", id_},
                           {"reason", "body does not decrypt"},
                           {"id", head.messageID},
                           {"codec", session ? "session" : "default"}});
            BeginDrop("");
            return;
        }
        server_._Handle(*this, id, body_.data(), length);
    }
}

bool DevConnection::SendFrame(int messageId, const google::protobuf::Message& message, bool mayChaos) {
    if (dropping_) return false;
    int n = serializer_.Serialize(frame_, message, static_cast<int16_t>(messageId));
    if (n <= 0) return false;
    std::vector<uint8_t> bytes(frame_.begin(), frame_.begin() + n);
    if (mayChaos && server_._ChaosStrikes()) {
        int cut = server_._ChaosCut(n);
        bytes.resize(static_cast<size_t>(cut));
        if (!bytes.empty()) _Queue(std::move(bytes));
        server_._Emit({{"event", "drop"}, {"conn", id_}, {"reason", "chaos"}, {"id", messageId}, {"sentBytes", cut},
                       {"frameBytes", n}});
        BeginDrop("");
        return true;
    }
    _Queue(std::move(bytes));
    // With dropAfter_ at 2, the first frame lowers it to 1 and the second to 0, which begins the
    // drop once that frame is queued. Raw bytes do not count.
    if (dropAfter_ > 0 && --dropAfter_ == 0) BeginDrop("drop after frames");
    return true;
}

void DevConnection::SendRaw(std::vector<uint8_t> bytes) {
    if (dropping_ || bytes.empty()) return;
    _Queue(std::move(bytes));
}

void DevConnection::_Queue(std::vector<uint8_t> bytes) {
    if (!splitNext_) {
        out_.push_back({std::move(bytes), false});
        return;
    }
    // The split covers one frame or raw block only: 40 bytes become 40 paced chunks, behind
    // whatever was queued before.
    splitNext_ = false;
    for (uint8_t b : bytes) out_.push_back({{b}, true});
}

// False for a paced byte at the front: the socket would nearly always be writable, so polling for
// that would return at once instead of waiting out the pace.
bool DevConnection::WantsWrite() const { return !out_.empty() && !out_.front().paced; }

bool DevConnection::HasPacedOutput() const { return !out_.empty() && out_.front().paced; }

bool DevConnection::WriteDue(int64_t steadyNow) {
    bool pacedSent = false;
    while (!out_.empty()) {
        Chunk& chunk = out_.front();
        if (chunk.paced) {
            // One paced byte per round and at least a millisecond apart, so each arrives alone.
            if (pacedSent || steadyNow - lastPaced_ < 1) break;
        }
        const size_t left = chunk.bytes.size() - outOffset_;
        ssize_t n = ::send(fd_, chunk.bytes.data() + outOffset_, left, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
            out_.clear();
            outOffset_ = 0;
            peerClosed_ = true;
            return dropping_;
        }
        outOffset_ += static_cast<size_t>(n);
        bytesOut_ += static_cast<uint64_t>(n);
        // A short send keeps the chunk: with 60 of 100 bytes accepted, the next call sends the
        // last 40 from outOffset_.
        if (outOffset_ < chunk.bytes.size()) return true;
        if (chunk.paced) {
            pacedSent = true;
            lastPaced_ = steadyNow;
        }
        out_.pop_front();
        outOffset_ = 0;
    }
    // Only the writing side is closed, and only once the queue is empty, so the client can read
    // the queued bytes before it sees the end of the stream.
    if (out_.empty() && dropping_ && !writeShut_) {
        ::shutdown(fd_, SHUT_WR);
        writeShut_ = true;
    }
    return true;
}

// A second call changes nothing, so the first reason and the start of the grace period stand.
void DevConnection::BeginDrop(const std::string& reason) {
    if (dropping_) return;
    if (!reason.empty()) server_._Emit({{"event", "drop"}, {"conn", id_}, {"reason", reason}});
    dropping_ = true;
    dropSince_ = server_._Steady();
}

bool DevConnection::Finished(int64_t steadyNow) const {
    if (!dropping_) return false;
    if (peerClosed_) return true;
    // With nothing left to send, the client gets 3000 ms from the start of the drop to close; with
    // output still queued it gets 6000 ms.
    return (writeShut_ || out_.empty()) ? steadyNow - dropSince_ > DROP_GRACE_MS : steadyNow - dropSince_ > 2 * DROP_GRACE_MS;
}

}  // namespace DevServer
