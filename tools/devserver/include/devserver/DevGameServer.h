#pragma once
// The development game server: the server side of the client's connection protocol over the
// same ring buffers, frame serializer and AES codec that the client uses, so it speaks exactly
// the frames the client reads. One thread drives it: a non-blocking listener and every
// connection in one poll loop, advanced by Pump. Tests call Pump themselves for determinism;
// the vantor_devserver program calls it in its own loop.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/Events.h"
#include "network/codec/AesKeySettings.h"
#include "platform/Random.h"

namespace google::protobuf {
class Message;
}

namespace DevServer {

struct GameServerOptions {
    int port = 0;  // 0: an ephemeral port
    // The default codec's key and vector, the same settings the client reads.
    VantorEngine::Network::AesKeySettings keys;
    uint64_t seed = 0;  // of the chaos draws
    int answerDelayMs = 0;  // every answer that much later (a knob's own delay for an id wins)
    // Server time in milliseconds for the time fields; the wall clock when empty.
    std::function<int64_t()> clock;
};

class DevConnection;

class DevGameServer {
public:
    DevGameServer(GameServerOptions options, EventSink sink);
    ~DevGameServer();
    DevGameServer(const DevGameServer&) = delete;
    DevGameServer& operator=(const DevGameServer&) = delete;

    // Binds 127.0.0.1 and listens; throws Platform::IOException naming the port and the reason.
    void Start();
    // Closes the listener and every connection at once.
    void Stop();
    bool IsRunning() const { return running_; }
    int Port() const { return port_; }

    // One round of the loop: waits up to timeoutMs for activity (less while paced or delayed
    // output is due), then accepts, reads and answers, and writes what is due. `extraFd`, when
    // not -1, is polled too; the result is its returned events (0 when it was not ready).
    int Pump(int timeoutMs, int extraFd = -1);

    // The ids of the answers this server sends to a request of id `requestId` (empty for a
    // request it does not answer).
    static std::vector<int> AnswersTo(int requestId);

    // Knobs. Ids are message ids of answers the server sends.
    void Hold(int answerId);               // keep answers of this id until Release
    void Release(int answerId);            // send what was kept, in order, and stop keeping
    void Delay(int answerId, int millis);  // send answers of this id that much later (0: off)
    void SetSilentHeartbeat(bool silent);
    void SetEmptyHandshakeKey(bool empty);
    void SetCreateRoleState(int state);
    void SetReconnectRespCode(int code);
    void SetChaos(double probability);     // per frame sent in the game; 0 turns it off
    void SetRefuse(bool refuse);           // true: no listener until told otherwise
    // What a fault does to its request: the connection drops as it arrives, before it is
    // taken; it is taken and its answers are lost; or, instead of being taken, the server ends
    // the session with its logout (2008) and closes the connection.
    enum class FaultKind { Drop, Lose, Logout };
    // The `nth` request of id `requestId` from now on meets the fault.
    void AddFault(int requestId, int nth, FaultKind kind);
    // Connection-addressed knobs; conn -1 is the newest live connection. False when there is
    // no such connection (or, for Push, when the message is not one the table knows).
    bool Push(int conn, int messageId, const google::protobuf::Message& message);
    bool PushRaw(int conn, std::vector<uint8_t> bytes);
    bool Burst(int conn, int count, int messageId, const google::protobuf::Message& message);
    bool SplitNext(int conn);
    bool Drop(int conn, int afterFrames = 0);
    // Live connection ids, in order of arrival.
    std::vector<int> Connections() const;

    // For a client that wants its exchanges settled between its frames: once the connection
    // from that client port has read `bytesFromClient` bytes and written everything it queued
    // (or has closed), the bytes written to it in all; nullopt while that is not so yet
    // (also while it has not been accepted).
    std::optional<uint64_t> Settled(int peerPort, uint64_t bytesFromClient) const;

private:
    friend class DevConnection;
    struct Role {
        int roleId = 0;
        std::string account;
        std::string nickName;
        std::string sessionKey;
        std::string sessionIv;
        int stageId = 1;
        int roomId = 0;
        std::set<std::string> pickedDrops;
        std::set<std::pair<int, int>> enteredRooms;
        std::set<std::pair<int, int>> reportedRooms;
    };
    struct Account {
        std::string token;
        int roleId = 0;
    };
    struct Pending {
        int conn = 0;
        int messageId = 0;
        std::shared_ptr<google::protobuf::Message> message;
        int64_t due = 0;  // steady milliseconds, for delayed answers
    };

    void _Listen();
    void _Accept();
    // Removes a finished connection and remembers its byte counts for Settled.
    std::map<int, std::unique_ptr<DevConnection>>::iterator _Close(std::map<int, std::unique_ptr<DevConnection>>::iterator it);
    DevConnection* _Find(int conn);
    void _Emit(nlohmann::json event);
    int64_t _Now() const;
    int64_t _Steady() const;
    // Sends an answer through the hold and delay knobs.
    void _Answer(DevConnection& c, int messageId, std::shared_ptr<google::protobuf::Message> message);
    // Queues one answer now; a handshake answer also switches the stream to its session codec.
    void _Deliver(DevConnection& c, int messageId, const google::protobuf::Message& message);
    bool _ChaosStrikes();
    int _ChaosCut(int frameLength);
    // Applies the fault plan, then takes the request.
    void _Handle(DevConnection& c, int16_t id, const uint8_t* body, int length);
    void _HandleRequest(DevConnection& c, int16_t id, const uint8_t* body, int length);
    std::string _NewSecret(size_t length);

    GameServerOptions options_;
    EventSink sink_;
    int listenFd_ = -1;
    std::atomic<int> port_{0};  // read by the login server's threads
    bool running_ = false;
    bool refuse_ = false;
    int nextConn_ = 1;
    int nextRoleId_ = 10001;
    std::map<int, std::unique_ptr<DevConnection>> connections_;
    struct Closed {
        uint64_t bytesIn = 0;
        uint64_t bytesOut = 0;
    };
    std::map<int, Closed> closed_;  // by client port, the most recent few
    std::vector<int> closedOrder_;
    std::map<std::string, Account> accounts_;
    std::map<int, Role> roles_;
    std::set<int> held_;
    std::map<int, int> delays_;
    std::vector<Pending> kept_;  // held and delayed answers
    bool silentHeartbeat_ = false;
    bool emptyHandshakeKey_ = false;
    int createRoleState_ = 0;
    int reconnectRespCode_ = 0;
    double chaos_ = 0;
    struct Fault {
        int requestId;
        int64_t count;  // of that id's requests since the start
        FaultKind kind;
    };
    std::vector<Fault> faults_;
    std::map<int, int64_t> requestCounts_;
    bool losing_ = false;  // the request being taken has its answers lost
    Platform::RandomSource random_;
};

}  // namespace DevServer
