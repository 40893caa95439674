/*
 * Runs one connection to a server from a test, step by step. Send serializes and encrypts a
 * message into a scratch buffer and hands it to the adaptor. In the other direction _Read brings
 * socket bytes into the receive ring, and _Take cuts whole frames off its front and decrypts them.
 * The waiting methods alternate a pump from the caller with _Read, so a server in the same thread
 * gets its turn between reads. EventLog gathers the JSON events of in-process servers under a
 * lock.
 */
#pragma once
// A scripted client for the development server's tests: the client's own TCP transport, ring
// buffers, frame serializer and AES codec, driven by hand, without the network manager.
#include <arpa/inet.h>
#include <google/protobuf/message.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "network/codec/IPacketSerializer.h"
#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketHeader.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/messages/MessageCodec.h"
#include "network/transport/NetAdaptorTCP.h"
#include "network/transport/NetBufferRingQueue.h"

namespace DevServerTests {

using namespace VantorEngine::Network;

struct Frame {
    int id = -1;
    int length = 0;  // the whole frame, head included
    // The head as it came off the wire, copied before decoding.
    uint8_t head[8] = {};
    std::string body;  // decrypted

    // The caller picks T; nothing here ties it to the frame's id.
    template <class T>
    T As() const {
        T message;
        ParseMessage(message, body.data(), body.size());
        return message;
    }
};

// Called between two looks at the socket: pumps an in-process server, or waits a little
// for a server in another process.
using Pump = std::function<void()>;

inline Pump SleepPump() {
    return [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
}

class RawClient {
public:
    RawClient(const std::string& key, const std::string& iv)
        : send_(std::make_shared<NetBufferRingQueue>(30720, 262144)),
          recv_(std::make_shared<NetBufferRingQueue>(30720, 262144)),
          serializer_(102400, 102400),
          default_(std::make_shared<NetEncoderAES>(key, iv)),
          body_(102400),
          frame_(102400) {
        // The adaptor shares both rings with this class: what Recv puts into recv_ is what _Take
        // reads.
        adaptor_.Init(send_, recv_);
        serializer_.SetEncoder(default_);
    }

    // A blocking connect; false when it was refused.
    bool Connect(int port) {
        try {
            adaptor_.Connect("127.0.0.1", port);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The key takes effect when a frame is taken, not when it arrives: frames of the old key still
    // waiting in recv_ must be fetched with Next before the switch.
    void UseSession(const std::string& key, const std::string& iv) {
        serializer_.SetEncoder(std::make_shared<NetEncoderAES>(key, iv));
    }
    void UseDefault() { serializer_.SetEncoder(default_); }

    bool Send(int id, const google::protobuf::Message& message) {
        // The id is narrowed to 16 bits, so 70000 would go out as 4464.
        int n = serializer_.Serialize(frame_, message, static_cast<int16_t>(id));
        if (n <= 0 || !adaptor_.Send(frame_, n)) return false;
        // Counted once the adaptor has accepted the frame, so a Flush that fails afterwards does
        // not take the bytes back out of the sum.
        sent_ += static_cast<uint64_t>(n);
        return adaptor_.Flush() >= 0;
    }
    uint64_t SentBytes() const { return sent_; }
    // The system chooses this port on connecting; 0 means that the socket has no address to tell.
    int LocalPort() const {
        sockaddr_in addr{};
        socklen_t length = sizeof addr;
        if (::getsockname(adaptor_.GetSocket(), reinterpret_cast<sockaddr*>(&addr), &length) != 0) return 0;
        return ntohs(addr.sin_port);
    }
    // Goes past the serializer: no head is added, nothing is encrypted and SentBytes does not
    // grow. Tests can send broken or partial frames this way.
    bool SendBytes(const std::vector<uint8_t>& bytes) {
        if (!adaptor_.Send(bytes, static_cast<int>(bytes.size()))) return false;
        return adaptor_.Flush() >= 0;
    }

    // The next frame, pumping between looks; nullopt on time-out or when the stream ended
    // before a whole frame arrived.
    std::optional<Frame> Next(const Pump& pump, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (auto frame = _Take()) return frame;
            // Checked after _Take, so frames that were queued before the stream ended are still
            // handed out.
            if (ended_) return std::nullopt;
            pump();
            _Read();
            if (auto frame = _Take()) return frame;
            // Checked at the end of a round, so even a zero timeout pumps and reads once.
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        }
    }
    // Pumps for the whole time and reports whether any frame arrived (it is kept for Next).
    bool QuietFor(const Pump& pump, std::chrono::milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline && !ended_) {
            pump();
            _Read();
        }
        // True means silence. The test is on bytes, so part of a frame, or a frame left over from
        // earlier, also makes it false.
        return recv_->GetLength() == 0;
    }
    // Pumps until `predicate` holds; false when it did not within the time.
    bool PumpUntil(const Pump& pump, const std::function<bool()>& predicate,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // The predicate comes before the deadline: one that already holds costs no pump. An ended
        // stream does not stop the loop; _Read then does nothing and pumping goes on.
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pump();
            _Read();
        }
        return true;
    }
    // Pumps until the server has closed the stream; true when it did within the time.
    bool WaitEnd(const Pump& pump, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // Frames that arrive meanwhile stay in recv_, where Next still finds them.
        while (!ended_ && std::chrono::steady_clock::now() < deadline) {
            pump();
            _Read();
        }
        return ended_;
    }
    bool Ended() const { return ended_; }
    // Counts the reads that brought data, not frames: one read may carry several frames or part of
    // one.
    int Reads() const { return reads_; }
    int Queued() const { return recv_->GetLength(); }
    // Peek copies without consuming, so the frames stay available to Next. The bytes are still
    // encrypted.
    std::string QueuedBytes() const {
        std::string out(static_cast<size_t>(recv_->GetLength()), '\0');
        recv_->Peek(std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()), out.size()), static_cast<int>(out.size()));
        return out;
    }
    void Close() { adaptor_.Close(); }

private:
    void _Read() {
        if (ended_) return;
        int n = adaptor_.Recv();
        // A negative result ends the stream for good, as nothing resets ended_; zero only means
        // that nothing has arrived yet.
        if (n < 0) ended_ = true;
        if (n > 0) ++reads_;
    }
    std::optional<Frame> _Take() {
        Frame f;
        if (!recv_->Peek(std::span<uint8_t>(f.head, 8), 8)) return std::nullopt;
        PacketHeader head;
        PacketHeader::Read(std::span<const uint8_t>(f.head, 8), head);
        // messageLength includes the 8 bytes of the head. With 20 bytes queued of a frame of 24,
        // the ring is left as it is and the next call starts at the same head.
        if (head.messageLength < 8 || recv_->GetLength() < head.messageLength) return std::nullopt;
        int skip = 0;
        int16_t id = -1;
        int n = serializer_.Deserialize(recv_.get(), body_, skip, id);
        // Thrown rather than returned, so that a wrong key shows at once and not as a time-out in
        // Next.
        if (n < 0) throw std::runtime_error("frame " + std::to_string(head.messageID) + " does not decrypt");
        f.id = id;
        f.length = skip;
        // body_ is scratch space that the next frame overwrites, hence the copy.
        f.body.assign(reinterpret_cast<const char*>(body_.data()), static_cast<size_t>(n));
        return f;
    }

    NetAdaptorTCP adaptor_;
    std::shared_ptr<NetBufferRingQueue> send_;
    std::shared_ptr<NetBufferRingQueue> recv_;
    PacketSerializerProtoBuf serializer_;
    std::shared_ptr<NetEncoderAES> default_;
    std::vector<uint8_t> body_;
    std::vector<uint8_t> frame_;
    bool ended_ = false;
    int reads_ = 0;
    uint64_t sent_ = 0;
};

// Events of in-process servers; the login server reports from its own threads.
class EventLog {
public:
    void operator()(const nlohmann::json& e) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(e);
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.clear();
    }
    // Hands out a copy, so callers walk the events without holding the lock. Named, Frames and
    // Dump go through here and must not lock themselves, because std::mutex is not recursive.
    std::vector<nlohmann::json> All() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    std::vector<nlohmann::json> Named(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : All()) {
            if (e.value("event", "") == name) out.push_back(e);
        }
        return out;
    }
    std::vector<nlohmann::json> Frames(int id) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : Named("frame")) {
            // An event without an id counts as id 0.
            if (e.value("id", 0) == id) out.push_back(e);
        }
        return out;
    }
    std::string Dump() const {
        std::string out;
        for (const auto& e : All()) out += e.dump() + "\n";
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<nlohmann::json> events_;
};

}  // namespace DevServerTests
