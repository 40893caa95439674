/*
 * Carries results and requests between NetManager and its state machine. NetManager builds an
 * event on its own stack and hands it to InputEvent; the state machine gets a base pointer, and
 * the id passed to the base constructor tells which derived class, and so which fields, stand
 * behind it. Result codes travel as plain int32_t values, so callbacks and name functions also
 * take numbers outside the enumerations. The login server's answer fills ServerData, and the
 * handshake's EncodeData becomes the session codec in NetManager::InitEncode.
 */
#pragma once
// The records, result codes and connection events of the network session.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/FiniteStateMachine.h"

namespace Client {

// The game server named by the login server.
struct ServerData {
    std::string host;
    // The default 0 stands for a missing port: OnLoginServerResult accepts 1 to 65535, so such a
    // record is not passed on as usable.
    int32_t port = 0;
    int32_t serverId = 0;
    std::string version;
};

// The login server's answer.
struct LoginData {
    std::string server;
    int32_t code = 0;
};

// The session codec's parameters from the handshake answer. Never logged.
struct EncodeData {
    std::string key;
    std::string iv;
};

// LoginResultName repeats these values as literals, so a new or renumbered entry needs its case
// there too. SDK_BIND_SUCCESS is 140, not 0, so a bind callback cannot test for zero alone.
enum class LoginResult : int32_t {
    SUCCESS = 0,
    CONNECT_LOGIN_SERVER_FAIL = 10,
    CONNECT_LOGIN_SERVER_TIMEOUT = 20,
    CONNECT_GAME_SERVER_FAIL = 30,
    CONNECT_GAME_SERVER_TIMEOUT = 40,
    HAND_SHAKE_FAIL = 50,
    HAND_SHAKE_TIMEOUT = 60,
    LOGIN_GAME_FAIL = 70,
    LOGIN_GAME_TIMEOUT = 80,
    CREATE_ROLE_FAIL = 90,
    CREATE_ROLE_TIMEOUT = 100,
    ENTER_GAME_TIMEOUT = 110,
    USER_DISCONNECT = 120,
    SDK_FAIL = 130,
    SDK_BIND_SUCCESS = 140,
    SDK_BIND_FAIL = 141,
};

enum class ReconnectResult : int32_t { SUCCESS = 0, EXCEED_MAX_TRY_TIMES = 1 };

// The code's name; a code outside the enumeration as its number.
std::string LoginResultName(int32_t code);
std::string ReconnectResultName(int32_t code);

using LoginCallback = std::function<void(int32_t code)>;

// State ids and event ids are separate numberings that overlap: 8 is Connected here but Disconnect
// among the events. NetManager::CurrentStateType also gives 0, the value of Default, when there is
// no state machine.
struct NetFSMStateType {
    static constexpr int Default = 0;
    static constexpr int ReadyConnect = 1;
    static constexpr int ConnectLoginServer = 2;
    static constexpr int ConnectGameServer = 3;
    static constexpr int HandShake = 4;
    static constexpr int LoginGame = 5;
    static constexpr int CreateRole = 6;
    static constexpr int EnterGame = 7;
    static constexpr int Connected = 8;
    static constexpr int Reconnect = 9;
    static constexpr int ReConnecting = 10;
};

struct NetFSMEvnetType {
    static constexpr int ConnectLoginServer = 1;
    static constexpr int ConnectLoginServerFinish = 2;
    static constexpr int ConnectGameServerFinish = 3;
    static constexpr int HandShakeFinish = 4;
    static constexpr int LoginGameFinish = 5;
    static constexpr int CreateRoleFinish = 6;
    static constexpr int EnterGameFinish = 7;
    static constexpr int Disconnect = 8;
    static constexpr int Reconnect = 9;
    static constexpr int ReconnectFinish = 10;
};

class NetFSMEvent : public VantorEngine::FSM::FSMEvent {
public:
    explicit NetFSMEvent(int id) : FSMEvent(id) {}
};

class ConnectLoginServerEvent : public NetFSMEvent {
public:
    ConnectLoginServerEvent(std::string url, LoginCallback callback)
        : NetFSMEvent(NetFSMEvnetType::ConnectLoginServer), Url(std::move(url)), LoginFinishCallBack(std::move(callback)) {}
    std::string Url;
    LoginCallback LoginFinishCallBack;
};

// When built by OnLoginServerResult, Data is set only together with Code 0; with
// CONNECT_LOGIN_SERVER_FAIL it is null, so check Code before reading Data.
class ConnectLoginServerFinishEvent : public NetFSMEvent {
public:
    ConnectLoginServerFinishEvent(int32_t code, std::shared_ptr<ServerData> data)
        : NetFSMEvent(NetFSMEvnetType::ConnectLoginServerFinish), Data(std::move(data)), Code(code) {}
    std::shared_ptr<ServerData> Data;
    int32_t Code;
};

class ConnectGameServerFinishEvent : public NetFSMEvent {
public:
    explicit ConnectGameServerFinishEvent(int32_t code) : NetFSMEvent(NetFSMEvnetType::ConnectGameServerFinish), Code(code) {}
    int32_t Code;
};

class HandShakeFinishEvent : public NetFSMEvent {
public:
    HandShakeFinishEvent(EncodeData data, int64_t serverTimeStamp)
        : NetFSMEvent(NetFSMEvnetType::HandShakeFinish), Data(std::move(data)), ServerTimeStamp(serverTimeStamp) {}
    EncodeData Data;
    int64_t ServerTimeStamp;
};

class LoginGameFinishEvent : public NetFSMEvent {
public:
    LoginGameFinishEvent(int32_t roleId, int32_t status)
        : NetFSMEvent(NetFSMEvnetType::LoginGameFinish), RoleID(roleId), Status(status) {}
    int32_t RoleID;
    int32_t Status;
};

class CreateRoleFinishEvent : public NetFSMEvent {
public:
    CreateRoleFinishEvent(int32_t roleId, int32_t status)
        : NetFSMEvent(NetFSMEvnetType::CreateRoleFinish), RoleID(roleId), Status(status) {}
    int32_t RoleID;
    int32_t Status;
};

class EnterGameFinishEvent : public NetFSMEvent {
public:
    EnterGameFinishEvent() : NetFSMEvent(NetFSMEvnetType::EnterGameFinish) {}
};

// NetManager::Disconnect sends USER_DISCONNECT here whatever its flag says; whether the user asked
// for it is told through OnDisconnect instead.
class DisconnectEvent : public NetFSMEvent {
public:
    explicit DisconnectEvent(int32_t code) : NetFSMEvent(NetFSMEvnetType::Disconnect), Code(code) {}
    int32_t Code;
};

class ReconnectEvent : public NetFSMEvent {
public:
    explicit ReconnectEvent(int32_t maxReconnectTimes)
        : NetFSMEvent(NetFSMEvnetType::Reconnect), MaxReconnectTimes(maxReconnectTimes) {}
    int32_t MaxReconnectTimes;
};

class ReconnectFinishEvent : public NetFSMEvent {
public:
    ReconnectFinishEvent() : NetFSMEvent(NetFSMEvnetType::ReconnectFinish) {}
};

}  // namespace Client
