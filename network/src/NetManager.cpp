/*
 * Runs one game connection: frames messages out, dispatches messages in, and turns link failures
 * into reconnects. Init has to come first, since it builds the queues, adaptor, serializer, codec
 * and state machine; until then sends return false. A send is serialized into one shared buffer,
 * noted by the match manager and the packet cache, then queued for TickSend to flush. TickRecv
 * reads the socket and passes complete frames to _HandlePacket, which confirms kept requests
 * before it calls the script or built-in handlers. Tick drives the state machine, the match time
 * limits and the silence time-out.
 */
#include "network/NetManager.h"

#include <google/protobuf/message.h>

#include <algorithm>

#include "app/RolePrefs.h"
#include "app/lua/LuaManager.h"
#include "engine/Console.h"
#include "network/NetTexts.h"
#include "network/PacketMatchWaiting.h"
#include "network/codec/NetEncoderAES.h"
#include "network/codec/PacketHeader.h"
#include "network/codec/PacketSerializerProtoBuf.h"
#include "network/handlers/PacketHandlers.h"
#include "network/messages/MessageCodec.h"
#include "network/messages/PacketMapping.h"
#include "network/session/NetFSM.h"
#include "network/transport/NetAdaptorTCP.h"
#include "network/transport/NetBufferRingQueue.h"
#include "platform/Exception.h"

namespace Client {

using VantorEngine::Console;
using namespace VantorEngine::Network;

namespace {

std::optional<AesKeySettings>& DefaultKeys() {
    static std::optional<AesKeySettings> keys;
    return keys;
}

// The manager whose TickRecv is running on this thread, so that handlers reach the right one
// through Current(). Outside a receive it is null and Current() falls back to Instance().
thread_local NetManager* g_current = nullptr;

// These ids are left out of the per-packet log lines, which they would otherwise flood.
bool IsHeartbeat(int id) { return id == 1004 || id == 2003; }

// The scripts' network module, looked up once the Lua host is up and kept once found.
class LuaNetScriptBridge : public INetScriptBridge {
public:
    bool HandlerPacket(int16_t packetID, const uint8_t* body, int length) override {
        LuaManager& lua = LuaManager::Instance();
        if (!lua.Inited || !lua.State()) return false;
        // The function is looked up again when its generation differs from the one stored at the
        // last lookup. A failed lookup leaves _handler empty, so the next message tries again.
        if (!_handler || _handler.Generation() != _generation) {
            _handler = nullptr;
            LuaManager::LuaTable module = lua.RequireLuaTable("Network.NetManagerLua");
            if (!module) return false;
            _handler = module.GetLuaFunction("HandlerPacket");
            if (!_handler) return false;
            _generation = _handler.Generation();
        }
        try {
            // The body goes over as a string with an explicit length, so zero bytes inside it do
            // not cut it short.
            _handler.Call(static_cast<int>(packetID), std::string(reinterpret_cast<const char*>(body), static_cast<size_t>(length)));
        } catch (const std::exception& e) {
            Console::LogError(NetTexts::LuaHandlerFailed, packetID, Platform::ExceptionMessage(e));
        }
        // A script that throws still counts as having taken the message; false is kept for the
        // case that no handler could be found.
        return true;
    }

    bool WaitingHelper(bool start) override {
        start ? PacketMatchWaiting::StartWaiting() : PacketMatchWaiting::EndWaiting();
        return true;
    }

private:
    LuaManager::LuaFunction _handler;
    uint64_t _generation = 0;
};

}  // namespace

NetManager::Hooks& NetManager::GameHooks() {
    static Hooks hooks;
    return hooks;
}

void NetManager::SetDefaultKeys(const AesKeySettings& keys) { DefaultKeys() = keys; }

bool NetManager::HasDefaultKeys() { return DefaultKeys().has_value(); }

// The file is read before the stored keys are assigned, so when loading throws, the earlier keys
// stay in force. Init copies the keys into the codec, so load them before it.
bool NetManager::LoadDefaultKeys(const std::string& path) {
    try {
        SetDefaultKeys(AesKeySettings::Load(path));
        return true;
    } catch (const std::exception& e) {
        Console::LogError(NetTexts::DefaultKeysUnusable, Platform::ExceptionMessage(e));
        return false;
    }
}

NetManager::NetManager()
    : _scriptBridge(std::make_shared<LuaNetScriptBridge>()), _alive(std::make_shared<NetManager*>(this)) {
    // One shared pair of callbacks serves all matches, because PacketMatch adds and removes them
    // by object. They capture this, so they must not be used after the manager is gone.
    _startWaiting = std::make_shared<std::function<void()>>([this] { _Waiting(true); });
    _endWaiting = std::make_shared<std::function<void()>>([this] { _Waiting(false); });
}

// The game's bridge hands the indicator to PacketMatchWaiting, which reports a missing helper
// itself; other bridges say so by their answer.
void NetManager::_Waiting(bool start) {
    if (!_scriptBridge || !_scriptBridge->WaitingHelper(start)) {
        Console::LogError(NetTexts::WaitingHelperMissing);
    }
}

// The indicator starts when the request is sent and ends when every id in handleTypes has arrived
// or timeout seconds have passed.
void NetManager::RegisterPacketMatch(float timeout, int32_t sendType, const std::vector<int32_t>& handleTypes) {
    auto match = std::make_shared<PacketMatch>(sendType, handleTypes, timeout);
    match->AddOnStarted(_startWaiting);
    match->AddOnFinished(_endWaiting);
    _packetMatchManager.AddPacketMatch(std::move(match));
}

NetManager::~NetManager() {
    StopHttpGet();
    if (_adaptor) _adaptor->Release();
}

NetManager& NetManager::Current() { return g_current ? *g_current : Instance(); }

void NetManager::Init() {
    if (PacketMapping::PacketInfoMap().empty()) PacketMapping::Init(CreateBuiltInHandler);
    if (!DefaultKeys()) {
        // Without the default key no frame could be read by the server: an offline run.
        Console::Log(NetTexts::NoDefaultKeys);
        // On a first Init the serializer and state machine then stay unset: sends return false and
        // CurrentStateType gives 0, while the message table above is already usable.
        return;
    }
    _sendBuff = std::make_shared<NetBufferRingQueue>(DEFAULT_SOCKET_SEND_BUFFER_SIZE, MAX_SOCKET_SEND_BUFFER_SIZE);
    _recvBuff = std::make_shared<NetBufferRingQueue>(DEFAULT_SOCKET_RECV_BUFFER_SIZE, MAX_SOCKET_RECV_BUFFER_SIZE);
    // An adaptor set beforehand by SetAdaptorForTests is kept and only gets the new queues.
    if (!_adaptor) _adaptor = std::make_shared<NetAdaptorTCP>();
    _adaptor->Init(_sendBuff, _recvBuff);
    _serialier = std::make_unique<PacketSerializerProtoBuf>(MAX_SERIALIZE_BUFFER_SIZE, MAX_DESERIALIZE_BUFFER_SIZE);
    _serializerTempBuffer.assign(MAX_SERIALIZE_BUFFER_SIZE, 0);
    _deserializerTempBuffer.assign(MAX_DESERIALIZE_BUFFER_SIZE, 0);
    _defaultEncoder = std::make_shared<NetEncoderAES>(DefaultKeys()->key, DefaultKeys()->iv);
    // A new connection has to start on the default codec, as the session's own parameters arrive
    // only with the handshake.
    InitEncode(nullptr);
    _fsm = std::make_unique<NetFSM>(this);
    _fsm->Reset();
    // Each pair is a request and its one expected answer, with 20 seconds before the indicator
    // gives up.
    for (auto [request, answer] : {std::pair{10021, 20022}, {10022, 20023}, {10101, 20101}, {10102, 20103},
                                   {10103, 20100}, {10600, 20602}, {10601, 20603}}) {
        RegisterPacketMatch(20.0f, request, {answer});
    }
    // These requests are kept for a resend. The second and third are confirmed by the listed
    // answer; a receipt through HandleComfirmPacket can confirm any kept id.
    _packetCache.RegisterCachePackets(10100, {-1});
    _packetCache.RegisterCachePackets(10021, {20022});
    _packetCache.RegisterCachePackets(10101, {20101});
    Console::Log(NetTexts::InitOk);
}

void NetManager::SetAdaptorForTests(std::shared_ptr<INetAdaptor> adaptor) {
    _adaptor = std::move(adaptor);
    if (_adaptor && _sendBuff) _adaptor->Init(_sendBuff, _recvBuff);
}

void NetManager::Release() {
    Console::Log(NetTexts::Release);
    if (_adaptor) _adaptor->Release();
}

int NetManager::CurrentStateType() const { return _fsm ? _fsm->CurrentStateType() : 0; }

bool NetManager::_StreamBroken() {
    uint8_t headBytes[PacketHeader::HeaderLength];
    // With fewer bytes than a head queued nothing can be judged yet, so the stream counts as sound
    // and the rest is awaited.
    if (!_recvBuff->Peek(headBytes, PacketHeader::HeaderLength)) return false;
    PacketHeader head;
    PacketHeader::Read(headBytes, head);
    // A length shorter than the head, or one the ring could never hold: nothing after it can
    // be framed, so waiting would only stall until the ring fails.
    if (head.messageLength >= PacketHeader::HeaderLength && head.messageLength < MAX_SOCKET_RECV_BUFFER_SIZE) {
        return false;
    }
    Console::LogError(NetTexts::BrokenStream, head.messageID, head.messageLength);
    return true;
}

void NetManager::TickRecv(float deltaTime) {
    if (!_adaptor || !_adaptor->IsConnected()) return;
    if (_adaptor->Recv() < 0) {
        // Close leaves the state machine alone, so TryReconnect still sees the state in which the
        // link broke and can choose by it.
        Close();
        TryReconnect(RECONNECT_TRY_TIMES);
        return;
    }
    if (!_serialier || !_recvBuff) return;
    // The previous value is put back afterwards, so a receive started from inside another
    // manager's handler does not leave the outer one with the wrong Current().
    NetManager* outer = g_current;
    g_current = this;
    int remaining = _recvBuff->GetLength();
    // Limits the frames handled in one tick, so a burst cannot hold up the frame; the rest stays
    // queued. With a limit of 3, the third frame finds budget at 1 and ends the loop after it is
    // handled.
    int budget = MAX_HANDLE_PACKET_NUM_ONE_TICK;
    while (remaining > 0) {
        if (_StreamBroken()) {
            Close();
            TryReconnect(RECONNECT_TRY_TIMES);
            break;
        }
        std::fill(_deserializerTempBuffer.begin(), _deserializerTempBuffer.end(), uint8_t{0});
        int skip = 0;
        int16_t id = -1;
        int length = _serialier->Deserialize(_recvBuff.get(), _deserializerTempBuffer, skip, id);
        // A negative length means no frame was delivered, so the loop stops and the next tick
        // tries again.
        if (length < 0) break;
        _HandlePacket(id, _deserializerTempBuffer.data(), length);
        // A handler may have closed the link (a logout from the server).
        if (!_adaptor->IsConnected()) break;
        if (budget < 2) break;
        --budget;
        remaining -= skip;
    }
    g_current = outer;
}

bool NetManager::_HandlePacket(int16_t packetID, const uint8_t* packetBytes, int length) {
    if (this == &Instance() && GameHooks().frameReceived) GameHooks().frameReceived(packetID);
    if (!IsHeartbeat(packetID)) Console::Log(std::string(NetTexts::HandlePacket) + std::to_string(packetID));
    // Matches, cache and time-out are updated before the handlers run, so an answer ends the
    // waiting indicator and confirms its request even when its body cannot be parsed or has no
    // handler.
    _packetMatchManager.HandlePacket(packetID);
    _packetCache.CheckHandlePacket(packetID);
    _netTimeOutTimer.Reset();
    if (!packetBytes) return false;
    bool handled = false;
    WhoHandle who = PacketMapping::GetWhoHandle(packetID);
    if (who == WhoHandle::LUA || who == WhoHandle::BOTH) {
        if (_scriptBridge && _scriptBridge->HandlerPacket(packetID, packetBytes, length)) {
            handled = true;
        } else {
            Console::LogError(NetTexts::LuaHandlerNotFound);
        }
    }
    // For BOTH the script has already run. A failure on this side returns what the script
    // achieved, so the result is true when at least one side took the message.
    if (who == WhoHandle::SYSTEM || who == WhoHandle::BOTH) {
        std::unique_ptr<google::protobuf::Message> packet = PacketMapping::GetNewPacket(packetID);
        if (!packet) {
            Console::LogError(NetTexts::UnregisteredPacket, packetID);
            return handled;
        }
        try {
            ParseMessage(*packet, packetBytes, static_cast<size_t>(length));
        } catch (const std::exception& e) {
            Console::LogError(NetTexts::HandleDeserializeFail, Platform::ExceptionMessage(e), Platform::ExceptionStack(e));
            return handled;
        }
        std::shared_ptr<IPacketHandler> handler = PacketMapping::GetHandler(packetID);
        if (!handler) {
            Console::LogError(NetTexts::NoBuiltInHandler, packetID);
            return handled;
        }
        if (handler->Execute(packet.get()) == 0) handled = true;
    }
    return handled;
}

void NetManager::Tick(float deltaTime) {
    if (_fsm) _fsm->Tick(deltaTime);
    _packetMatchManager.Tick(deltaTime);
    const auto ms = static_cast<int64_t>(deltaTime * 1000.0f);
    if (ms >= 1) _serverTimeStamp += ms;
    // The && makes the timer advance only while Connected; a received frame resets it, so it
    // measures silence from the server.
    if (CurrentStateType() == NetFSMStateType::Connected && _netTimeOutTimer.Increase(deltaTime)) {
        _netTimeOutTimer.Reset();
        Close();
        TryReconnect(RECONNECT_TRY_TIMES);
    }
}

void NetManager::TickSend(float deltaTime) {
    if (!_adaptor || !_adaptor->IsConnected()) return;
    if (_adaptor->Flush() < 0) {
        Close();
        TryReconnect(RECONNECT_TRY_TIMES);
    }
}

bool NetManager::SendProtoPacket(const google::protobuf::Message& packet) {
    const int16_t id = PacketMapping::GetPacketID(packet);
    std::shared_ptr<const google::protobuf::Message> kept;
    // The caller may change or destroy its message after the call, so a copy is made, but only for
    // ids that are kept for a resend. The other overload shares the caller's object instead.
    if (_adaptor && _serialier && _packetCache.IsCached(id)) {
        std::shared_ptr<google::protobuf::Message> copy(packet.New());
        copy->CopyFrom(packet);
        kept = std::move(copy);
    }
    return _Send(packet, std::move(kept));
}

bool NetManager::SendProtoPacket(std::shared_ptr<const google::protobuf::Message> packet) {
    if (!packet) return false;
    // The reference is taken before the pointer is moved away; the object itself stays alive
    // through the moved pointer.
    const google::protobuf::Message& message = *packet;
    return _Send(message, std::move(packet));
}

bool NetManager::_Send(const google::protobuf::Message& packet, std::shared_ptr<const google::protobuf::Message> kept) {
    if (!_adaptor || !_serialier) return false;
    const int16_t id = PacketMapping::GetPacketID(packet);
    if (!IsHeartbeat(id)) Console::Log(std::string(NetTexts::SendProtoPacket) + std::to_string(id));
    if (id < 0) {
        Console::LogError(NetTexts::CannotSendUnregistered);
        return false;
    }
    // Serializing comes first: a message that cannot be framed must neither start the waiting
    // indicator nor enter the cache. It is also the last use of packet, whose owner is moved away
    // below.
    int n = _serialier->Serialize(_serializerTempBuffer, packet, id);
    if (n <= 0) {
        Console::LogError(NetTexts::SendProtoPacketFail, id);
        return false;
    }
    _packetMatchManager.CheckSendPacket(id);
    _packetCache.TryCachePacket(id, std::move(kept));
    return _Queue(id, n);
}

bool NetManager::_Queue(int16_t packetID, int length) {
    // While the reconnect answer is awaited a kept request waits in the cache, so it goes out
    // after the older kept ones and their confirmations come back in cache order.
    if (!_resending && CurrentStateType() == NetFSMStateType::ReConnecting && _packetCache.IsCached(packetID)) {
        // False here does not mean the request is lost: it is already in the cache and goes out
        // with ReconnectSendCachedPacket.
        return false;
    }
    const bool queued = _adaptor->Send(_serializerTempBuffer, length);
    if (queued && this == &Instance() && GameHooks().frameQueued) GameHooks().frameQueued(packetID);
    return queued;
}

bool NetManager::SendProtoBytes(const std::vector<uint8_t>& protoBytes, int16_t packetID, int32_t length) {
    if (!_adaptor || !_serialier) return false;
    if (!IsHeartbeat(packetID)) Console::Log(std::string(NetTexts::SendProtoBytes) + std::to_string(packetID));
    const int32_t size = static_cast<int32_t>(protoBytes.size());
    // Any length outside the vector means all of it: with 10 bytes, both -1 and 12 become 10,
    // while 4 sends the first four.
    if (length < 0 || length > size) length = size;
    int n = _serialier->Serialize(_serializerTempBuffer, protoBytes, length, packetID);
    if (n <= 0) {
        Console::LogError(NetTexts::SendProtoBytesFail, packetID);
        return false;
    }
    _packetMatchManager.CheckSendPacket(packetID);
    // Kept as framed: a resend sends the same bytes, never ones past the given length.
    if (_packetCache.IsCached(packetID)) {
        _packetCache.TryCachePacket(packetID, std::make_shared<const std::vector<uint8_t>>(
                                                  protoBytes.begin(), protoBytes.begin() + length));
    }
    return _Queue(packetID, n);
}

void NetManager::ReconnectSendCachedPacket() {
    // Works on a copy with the cache emptied, because each send below puts its request back.
    // Otherwise the list would change during the loop and every request would be kept twice.
    std::vector<PacketCache::CacheItem> items = _packetCache.GetCacheItems();
    _packetCache.ClearCache();
    // Lets these sends pass the check in _Queue, which would otherwise hold them back while the
    // state is ReConnecting.
    _resending = true;
    for (const auto& item : items) {
        if (!IsHeartbeat(item.packetID)) {
            Console::Log(std::string(NetTexts::ReSendPacket) + std::to_string(item.packetID));
        }
        if (item.packetObj) {
            SendProtoPacket(item.packetObj);
        } else if (item.packetBytes) {
            SendProtoBytes(*item.packetBytes, item.packetID, -1);
        }
    }
    _resending = false;
}

void NetManager::HandleComfirmPacket(int16_t packetID) { _packetCache.ClearCacheByPacketID(packetID); }

bool NetManager::Connect(const std::string& ip, int32_t port) {
    if (!_adaptor) return false;
    try {
        _adaptor->Connect(ip, port);
        return true;
    } catch (const std::exception& e) {
        Console::Log(NetTexts::ConnectFail, Platform::ExceptionMessage(e));
        return false;
    }
}

bool NetManager::ConnectAsync(const std::string& ip, int32_t port) {
    if (!_adaptor) return false;
    _connectResult = _adaptor->BeginConnect(ip, port);
    return _connectResult != nullptr;
}

// Returns 1 while the connect is pending or when there is none, 0 when connected and -1 when it
// failed. The handle is dropped with the outcome, so 0 or -1 is reported once.
int32_t NetManager::TickConnecting(float deltaTime) {
    if (!_connectResult || !_adaptor || !_connectResult->IsCompleted()) return 1;
    bool connected = false;
    try {
        _adaptor->EndConnect(_connectResult);
        connected = _adaptor->IsConnected();
    } catch (const std::exception& e) {
        Console::Log(NetTexts::ConnectAsyncFail, Platform::ExceptionMessage(e));
    }
    _connectResult.reset();
    return connected ? 0 : -1;
}

// Gives up a pending connect by closing the socket. Once TickConnecting has reported the outcome
// there is no handle left, so an established link is not closed here.
void NetManager::EndConnectAsync() {
    if (_connectResult && _adaptor) {
        try {
            _adaptor->Close();
        } catch (const std::exception& e) {
            Console::Log(NetTexts::EndConnectAsyncFail, Platform::ExceptionMessage(e));
        }
    }
    _connectResult.reset();
}

// The state machine leaves its state first, then the listener is told, and the socket is closed
// last. The flag tells the listener whether the user asked for it.
void NetManager::Disconnect(bool userDisconnect) {
    Console::Log(NetTexts::Disconnect, userDisconnect);
    DisconnectEvent e(static_cast<int32_t>(LoginResult::USER_DISCONNECT));
    InputEvent(e);
    OnDisconnect(userDisconnect);
    Close();
}

void NetManager::OnDisconnect(bool userDisconnect) {
    Console::Log(NetTexts::ConnectionLost);
    if (onDisconnect) onDisconnect(userDisconnect);
}

void NetManager::Close() {
    Console::Log(NetTexts::Close);
    if (_adaptor) _adaptor->Close();
}

void NetManager::TryReconnect(int32_t maxReconnectTimes) {
    const int state = CurrentStateType();
    // Only a settled session is reconnected. A link that breaks during a step such as HandShake
    // ends in Disconnect(false).
    if (state == NetFSMStateType::Connected || state == NetFSMStateType::ReadyConnect) {
        ReconnectEvent e(maxReconnectTimes);
        InputEvent(e);
        if (onReconnect) onReconnect();
        return;
    }
    Disconnect(false);
}

void NetManager::OnReconnectFinish(int32_t code) {
    Console::Log(NetTexts::ReconnectFinish, ReconnectResultName(code));
    // Giving up is reported as a lost connection, so listeners need onReconnectFinish only for
    // success.
    if (code != 0) {
        OnDisconnect(false);
    } else if (onReconnectFinish) {
        onReconnectFinish(0);
    }
}

// Back to the default codec and no session data. _roleID is set directly, not through SetRoleID,
// so the role id stored in RolePrefs survives.
void NetManager::Clear() {
    InitEncode(nullptr);
    _packetCache.ClearCache();
    _currEncoder.reset();
    curServerData.reset();
    _roleID = 0;
}

// This asks for the session state, not the socket: during the handshake the socket is connected
// while this is still false.
bool NetManager::IsConnected() const { return CurrentStateType() == NetFSMStateType::Connected; }

void NetManager::ResetTimeOutTimer() { _netTimeOutTimer.Reset(); }

std::string NetManager::CurServerVersion() const { return curServerData ? curServerData->version : std::string(); }

void NetManager::SetRoleID(int32_t roleId) {
    _roleID = roleId;
    RolePrefs::SetRoleID(roleId);
}

bool NetManager::InitEncode(const EncodeData* encodeData) {
    if (!_serialier) return false;
    if (!encodeData) {
        _serialier->SetEncoder(_defaultEncoder);
        return true;
    }
    try {
        // The constructor may throw on unusable parameters. It runs before either assignment, so
        // the codec in use then stays as it was.
        auto encoder = std::make_shared<NetEncoderAES>(encodeData->key, encodeData->iv);
        _currEncoder = encoder;
        _serialier->SetEncoder(encoder);
        return true;
    } catch (const std::exception&) {
        // Only the lengths: the values are secrets.
        Console::LogError(NetTexts::SessionKeyUnusable, encodeData->key.size(), encodeData->iv.size());
        return false;
    }
}

// Goes back to the session's codec after InitEncode(nullptr) has switched to the default one;
// _currEncoder survives that switch and is dropped by Clear.
void NetManager::RestoreEncoder() {
    if (_serialier) _serialier->SetEncoder(_currEncoder ? _currEncoder : _defaultEncoder);
}

void NetManager::InputEvent(NetFSMEvent& e) {
    if (_fsm) _fsm->Input(&e);
}

std::string LoginResultName(int32_t code) {
    switch (code) {
        case 0: return "SUCCESS";
        case 10: return "CONNECT_LOGIN_SERVER_FAIL";
        case 20: return "CONNECT_LOGIN_SERVER_TIMEOUT";
        case 30: return "CONNECT_GAME_SERVER_FAIL";
        case 40: return "CONNECT_GAME_SERVER_TIMEOUT";
        case 50: return "HAND_SHAKE_FAIL";
        case 60: return "HAND_SHAKE_TIMEOUT";
        case 70: return "LOGIN_GAME_FAIL";
        case 80: return "LOGIN_GAME_TIMEOUT";
        case 90: return "CREATE_ROLE_FAIL";
        case 100: return "CREATE_ROLE_TIMEOUT";
        case 110: return "ENTER_GAME_TIMEOUT";
        case 120: return "USER_DISCONNECT";
        case 130: return "SDK_FAIL";
        case 140: return "SDK_BIND_SUCCESS";
        case 141: return "SDK_BIND_FAIL";
        default: return std::to_string(code);
    }
}

std::string ReconnectResultName(int32_t code) {
    switch (code) {
        case 0: return "SUCCESS";
        case 1: return "EXCEED_MAX_TRY_TIMES";
        default: return std::to_string(code);
    }
}

}  // namespace Client
