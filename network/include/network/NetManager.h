#pragma once
// The session with the game server: the TCP adaptor with its two rings, the frame serializer
// and codecs, and the connection state machine. Instance() is the game's session; the class
// can also be constructed, so tests and bots run several side by side. Everything runs on the
// main thread and nothing blocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Timer.h"
#include "network/codec/AesKeySettings.h"
#include "network/session/NetTypes.h"
#include "network/session/PacketCache.h"
#include "network/session/PacketMatch.h"

namespace google::protobuf {
class Message;
}

namespace VantorEngine::Network {
class INetAdaptor;
class IPacketSerializer;
class INetEncoder;
class NetBufferRingQueue;
class IAsyncResult;
}  // namespace VantorEngine::Network

namespace Platform {
class WebRequest;
}

namespace Client {

class NetFSM;

// The calls from the network into the scripts. The default goes to the Lua host.
class INetScriptBridge {
public:
    virtual ~INetScriptBridge() = default;
    // Hands one received body to the scripts' HandlerPacket; false when there is none.
    virtual bool HandlerPacket(int16_t packetID, const uint8_t* body, int length) = 0;
    // Calls WaitingHelper.ManualStart (start) or ManualEnd; false when the table is missing.
    virtual bool WaitingHelper(bool start) = 0;
};

class NetManager : public VantorEngine::Singleton<NetManager> {
public:
    static constexpr int DEFAULT_SOCKET_SEND_BUFFER_SIZE = 30720;
    static constexpr int MAX_SOCKET_SEND_BUFFER_SIZE = 262144;
    static constexpr int DEFAULT_SOCKET_RECV_BUFFER_SIZE = 30720;
    static constexpr int MAX_SOCKET_RECV_BUFFER_SIZE = 262144;
    static constexpr int MAX_SERIALIZE_BUFFER_SIZE = 102400;
    static constexpr int MAX_DESERIALIZE_BUFFER_SIZE = 102400;
    static constexpr int CONNECT_LOGINSERVER_TIMEOUT = 5;
    static constexpr float CONNECT_GAMESERVER_TIMEOUT = 5.0f;
    static constexpr float GAMESERVER_LOGINPACKET_TIMEOUT = 5.0f;
    static constexpr int MAX_HANDLE_PACKET_NUM_ONE_TICK = 500;
    static constexpr float HEARTBEAT_TIME = 2.0f;
    static constexpr float NET_TIMEOUT_TIME = 10.0f;
    static constexpr float RECONNECT_INTERVAL = 3.0f;
    static constexpr float RECONNECT_PACKET_TIMEOUT = 5.0f;
    static constexpr int RECONNECT_TRY_TIMES = 10;

    // What the session needs of the rest of the game; the entry object fills it.
    struct Hooks {
        std::function<std::string()> deviceId;       // GameSetting's device id
        std::function<std::string()> serverVersion;  // the launcher configuration's server version
        // Told of the end of every login of the game's session (the runner reports it).
        std::function<void(int32_t code)> loginFinished;
        // Told of every frame of the game's session queued for the socket (a runner that
        // settles each frame's exchanges waits for the answers it expects).
        std::function<void(int16_t packetID)> frameQueued;
        // Told of every frame the game's session receives, before it is handled.
        std::function<void(int16_t packetID)> frameReceived;
    };
    static Hooks& GameHooks();

    // The default codec's key and vector, from the codec settings file. Until they are set,
    // Init leaves the network off.
    static void SetDefaultKeys(const VantorEngine::Network::AesKeySettings& keys);
    static bool HasDefaultKeys();
    // Reads them from a settings file; a file that cannot be used is logged (its name and the
    // fault, never a value) and leaves the network off.
    static bool LoadDefaultKeys(const std::string& path);

    NetManager();
    ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    // The manager whose frame is being handled now (the built-in handlers act on it); the
    // game's instance outside a receive step.
    static NetManager& Current();

    void Init();
    void Release();
    void Tick(float deltaTime);
    void TickRecv(float deltaTime);
    void TickSend(float deltaTime);

    // A kept request is held by the resend cache as given: the shared form keeps the object
    // itself (resent as it is then), the reference form a copy.
    bool SendProtoPacket(const google::protobuf::Message& packet);
    bool SendProtoPacket(std::shared_ptr<const google::protobuf::Message> packet);
    // A negative length sends the whole array.
    bool SendProtoBytes(const std::vector<uint8_t>& protoBytes, int16_t packetID, int32_t length = -1);

    bool Connect(const std::string& ip, int32_t port);
    bool ConnectAsync(const std::string& ip, int32_t port);
    // 1 pending, 0 connected, -1 failed.
    int32_t TickConnecting(float deltaTime);
    void EndConnectAsync();
    void Disconnect(bool userDisconnect);
    void OnDisconnect(bool userDisconnect);
    void Close();
    void TryReconnect(int32_t maxReconnectTimes);
    void OnReconnectFinish(int32_t code);
    void Clear();
    bool IsConnected() const;
    void ResetTimeOutTimer();
    void OnHeartBeat(int64_t timeStamp) { SetServerTimeStamp(timeStamp); }
    void SetServerTimeStamp(int64_t timeStamp) { _serverTimeStamp = timeStamp; }
    double ServerTimeStamp() const { return static_cast<double>(_serverTimeStamp); }
    // Empty without server data.
    std::string CurServerVersion() const;
    int32_t roleID() const { return _roleID; }
    void SetRoleID(int32_t roleId);
    // With data: a new session codec for both directions (false, nothing installed, when the
    // key or vector cannot be used). Without: the default codec, the session codec kept.
    bool InitEncode(const EncodeData* encodeData);
    void RestoreEncoder();
    void InputEvent(NetFSMEvent& e);

    // Login (see NetLogin.cpp).
    void Login(const std::string& url, int32_t loginType, const std::string& userID, const std::string& platformName,
               int32_t serverID, const std::vector<std::string>& loginParamsIn, LoginCallback callBack);
    void SDK_Login(const std::string& url, int32_t loginType, const std::string& platformName, int32_t serverID,
                   LoginCallback callBack);
    void SDK_Bind(int32_t loginType, LoginCallback callBack);
    void Logout();
    void HttpGet(const std::string& url, std::function<void(bool, const std::string&)> onComplate);
    void StopHttpGet();
    void OnLoginServerResult(bool isSuccess, const std::string& result);
    void OnLoginFinish(int32_t code);

    // The request routine tells its manager it has ended.
    void _ForgetHttpGet(uint64_t requestId);

    // Request matching and the resend cache.
    void RegisterPacketMatch(float timeout, int32_t sendType, const std::vector<int32_t>& handleTypes);
    void ReconnectSendCachedPacket();
    void HandleComfirmPacket(int16_t packetID);
    PacketCache& GetPacketCache() { return _packetCache; }
    PacketMatchManager& GetPacketMatchManager() { return _packetMatchManager; }

    // The calls into the scripts; null turns the scripts' side off.
    void SetScriptBridge(std::shared_ptr<INetScriptBridge> bridge) { _scriptBridge = std::move(bridge); }
    // A replacement transport (tests that need a connect that never completes).
    void SetAdaptorForTests(std::shared_ptr<VantorEngine::Network::INetAdaptor> adaptor);

    // What is in flight outside the socket's byte stream: a runner that settles each frame's
    // exchanges before the next frame waits for these.
    bool HttpGetInProgress() const { return _httpCoroutine != nullptr; }
    bool ConnectPending() const { return _connectResult != nullptr; }

    NetFSM* Fsm() const { return _fsm.get(); }
    int CurrentStateType() const;
    VantorEngine::Network::INetAdaptor* Adaptor() const { return _adaptor.get(); }

    std::string platform;
    std::string userID;
    std::vector<std::string> loginParams;
    std::shared_ptr<ServerData> curServerData;
    LoginCallback LoginFinishCallBack;
    std::function<void(bool userDisconnect)> onDisconnect;
    std::function<void()> onReconnect;
    std::function<void(int32_t code)> onReconnectFinish;

private:
    void _ConnectLoginServer(const std::string& urlTemplate, const std::string& accountId,
                             const std::string& platformName, int32_t serverID, LoginCallback callBack);
    bool _HandlePacket(int16_t packetID, const uint8_t* packetBytes, int length);
    bool _Send(const google::protobuf::Message& packet, std::shared_ptr<const google::protobuf::Message> kept);
    bool _Queue(int16_t packetID, int length);
    void _Waiting(bool start);
    bool _StreamBroken();

    std::shared_ptr<VantorEngine::Network::INetAdaptor> _adaptor;
    std::shared_ptr<VantorEngine::Network::NetBufferRingQueue> _sendBuff;
    std::shared_ptr<VantorEngine::Network::NetBufferRingQueue> _recvBuff;
    std::unique_ptr<VantorEngine::Network::IPacketSerializer> _serialier;
    std::shared_ptr<VantorEngine::Network::INetEncoder> _defaultEncoder;
    std::shared_ptr<VantorEngine::Network::INetEncoder> _currEncoder;
    std::vector<uint8_t> _serializerTempBuffer;
    std::vector<uint8_t> _deserializerTempBuffer;
    std::shared_ptr<VantorEngine::Network::IAsyncResult> _connectResult;
    std::unique_ptr<NetFSM> _fsm;
    int32_t _roleID = 0;
    int64_t _serverTimeStamp = 0;
    VantorEngine::Timer _netTimeOutTimer{NET_TIMEOUT_TIME};
    std::shared_ptr<VantorEngine::Routine> _httpCoroutine;
    uint64_t _httpRequestId = 0;
    std::shared_ptr<INetScriptBridge> _scriptBridge;
    PacketCache _packetCache;
    PacketMatchManager _packetMatchManager;
    PacketMatch::Callback _startWaiting;
    PacketMatch::Callback _endWaiting;
    bool _resending = false;
    // Callbacks that outlive a call (platform answers, the request routine) hold this weakly.
    std::shared_ptr<NetManager*> _alive;
};

}  // namespace Client
