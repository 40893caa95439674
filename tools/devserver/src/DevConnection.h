#pragma once
// One client connection of the development game server: its socket, its receive ring, its
// own frame serializer and codecs, and the queue of bytes still to be written.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/transport/NetBufferRingQueue.h"

namespace google::protobuf {
class Message;
}

namespace DevServer {

class DevGameServer;

class DevConnection {
public:
    // How far the connection has come through the login exchange.
    enum class Stage { Fresh, Handshaken, LoggedIn, InGame };

    static constexpr int MAX_FRAME = 102400;

    DevConnection(DevGameServer& server, int id, int fd, int peerPort = 0);
    ~DevConnection();
    DevConnection(const DevConnection&) = delete;
    DevConnection& operator=(const DevConnection&) = delete;

    int Id() const { return id_; }
    int Fd() const { return fd_; }
    int PeerPort() const { return peerPort_; }
    // Bytes read from the socket (also those a dropped connection discards) and written to it.
    uint64_t BytesIn() const { return bytesIn_; }
    uint64_t BytesOut() const { return bytesOut_; }
    bool OutputEmpty() const { return out_.empty(); }

    // Reads what the socket holds and handles every complete frame. False once the peer has
    // closed its side or the socket failed; the connection is then finished.
    bool OnReadable();
    // Writes what is due; paced bytes go one per call. False when the socket failed.
    bool WriteDue(int64_t steadyNow);
    bool WantsWrite() const;
    // True while a paced byte waits for its turn.
    bool HasPacedOutput() const;
    // A dropped connection whose bytes are all out and whose peer has closed (or a grace time
    // has passed) is finished.
    bool Finished(int64_t steadyNow) const;

    // Frames one message under the connection's current codec and queues it, applying the
    // split, drop-after and chaos knobs. False when the frame could not be built.
    bool SendFrame(int messageId, const google::protobuf::Message& message, bool mayChaos);
    void SendRaw(std::vector<uint8_t> bytes);
    void SplitNext() { splitNext_ = true; }
    void DropAfter(int frames) { dropAfter_ = frames; }
    // Starts a clean drop: no more frames are read, what is queued still goes out, then the
    // write side is shut so the client reads every byte before the end of the stream.
    void BeginDrop(const std::string& reason);
    bool Dropping() const { return dropping_; }

    void UseSessionCodec(const std::string& key, const std::string& iv);
    bool OnSessionCodec() const { return session_ != nullptr && onSession_; }

    Stage stage = Stage::Fresh;
    std::string account;
    int roleId = 0;
    std::string sessionKey;
    std::string sessionIv;

private:
    struct Chunk {
        std::vector<uint8_t> bytes;
        bool paced = false;
    };
    void _HandleFrames();
    void _Queue(std::vector<uint8_t> bytes);
    void _SelectCodec();

    DevGameServer& server_;
    int id_;
    int fd_;
    int peerPort_;
    uint64_t bytesIn_ = 0;
    uint64_t bytesOut_ = 0;
    VantorEngine::Network::NetBufferRingQueue recv_;
    VantorEngine::Network::PacketSerializerProtoBuf serializer_;
    std::shared_ptr<VantorEngine::Network::NetEncoderAES> default_;
    std::shared_ptr<VantorEngine::Network::NetEncoderAES> session_;
    bool onSession_ = false;
    std::vector<uint8_t> body_;
    std::vector<uint8_t> frame_;
    std::deque<Chunk> out_;
    size_t outOffset_ = 0;
    int64_t lastPaced_ = 0;
    bool splitNext_ = false;
    int dropAfter_ = 0;  // frames still to send before a drop; 0: no drop planned
    bool dropping_ = false;
    bool writeShut_ = false;
    bool peerClosed_ = false;
    int64_t dropSince_ = 0;
};

}  // namespace DevServer
