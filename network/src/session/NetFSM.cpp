/*
 * Runs login, the live connection and reconnecting as a state machine over NetManager. A login
 * passes through the login server, game server, handshake, login and enter steps, with role
 * creation in between when no role exists. A failed step reports through OnLoginFinish and falls
 * back to ReadyConnect. A lost session alternates between Reconnect and ReConnecting until it is
 * restored or the tries run out. A tick or event handler returns the type of the next state, its
 * own type meaning stay, and the event that caused a change reaches the next state's _OnEnter,
 * which reads its data from there.
 */
#include "network/session/NetFSM.h"

#include "engine/Console.h"
#include "network/NetManager.h"
#include "network/NetTexts.h"
#include "protocol/connection.pb.h"

namespace Client {

using VantorEngine::Console;
using VantorEngine::Timer;
using VantorEngine::FSM::FSMEvent;
using Base = VantorEngine::FSM::FiniteStateMachine<NetManager*>::FSMState;
using T = NetFSMStateType;
using E = NetFSMEvnetType;

namespace {

// Common base of the states. They hold only a raw manager pointer, which must not be null and must
// outlive them.
class NetFSMState : public Base {
public:
    NetFSMState(NetManager* manager, int type) : Base(manager, type) {}

protected:
    NetManager& Net() const { return *Content(); }
    // Each login step waits its time; on the first tick past it the login ends with `code`.
    int _Wait(float& lastTime, float deltaTime, int32_t code) {
        // The limit is tested before the time is added, so the tick that crosses it still waits.
        // With a limit of 10 and ticks of 4, the sums 4, 8 and 12 all stay, and the fourth tick
        // ends the login.
        if (lastTime <= NetManager::GAMESERVER_LOGINPACKET_TIMEOUT) {
            lastTime += deltaTime;
            return StateType();
        }
        Net().OnLoginFinish(code);
        return T::ReadyConnect;
    }
    // A disconnect during a login step ends the login with 120.
    int _DisconnectDuringLogin() {
        Net().OnLoginFinish(static_cast<int32_t>(LoginResult::USER_DISCONNECT));
        return T::ReadyConnect;
    }
};

class DefaultNetFSMState : public NetFSMState {
public:
    explicit DefaultNetFSMState(NetManager* m) : NetFSMState(m, T::Default) {}

protected:
    // The start state lasts one tick and reacts to no event of its own; ReadyConnect is the first
    // state that accepts a login or reconnect.
    int _OnTick(float) override { return T::ReadyConnect; }
};

class ReadyConnectState : public NetFSMState {
public:
    explicit ReadyConnectState(NetManager* m) : NetFSMState(m, T::ReadyConnect) {}

protected:
    // Closing on entry lets the other states return here without closing the connection
    // themselves.
    void _OnEnter(FSMEvent*, int) override { Net().Close(); }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() == E::ConnectLoginServer) return T::ConnectLoginServer;
        if (e->ID() == E::Reconnect) return T::Reconnect;
        return StateType();
    }
};

class ConnectLoginServerState : public NetFSMState {
public:
    explicit ConnectLoginServerState(NetManager* m) : NetFSMState(m, T::ConnectLoginServer) {}

protected:
    void _OnEnter(FSMEvent* e, int) override {
        auto* login = dynamic_cast<ConnectLoginServerEvent*>(e);
        if (!login) return;
        // Stored before the request starts, so the callback is in place however soon the answer
        // comes.
        Net().LoginFinishCallBack = login->LoginFinishCallBack;
        Console::Log(NetTexts::LoginServerUrl, login->Url);
        NetManager* net = &Net();
        // The lambda holds the manager and not this state, so the manager has to outlive the
        // request.
        Net().HttpGet(login->Url, [net](bool ok, const std::string& text) { net->OnLoginServerResult(ok, text); });
    }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() == E::Disconnect) {
            // Without this, a late answer could still reach OnLoginServerResult after the login
            // has been ended.
            Net().StopHttpGet();
            return _DisconnectDuringLogin();
        }
        if (e->ID() == E::ConnectLoginServerFinish) {
            auto* finish = dynamic_cast<ConnectLoginServerFinishEvent*>(e);
            int32_t code = finish ? finish->Code : static_cast<int32_t>(LoginResult::CONNECT_LOGIN_SERVER_FAIL);
            if (code == 0 && finish && finish->Data) return T::ConnectGameServer;
            // Code 0 without server data leaves nothing to connect to, so it is reported as
            // CONNECT_LOGIN_SERVER_FAIL instead of 0. Other codes pass through unchanged.
            Net().OnLoginFinish(code == 0 ? static_cast<int32_t>(LoginResult::CONNECT_LOGIN_SERVER_FAIL) : code);
            return T::ReadyConnect;
        }
        return StateType();
    }
};

class ConnectGameServerState : public NetFSMState {
public:
    explicit ConnectGameServerState(NetManager* m) : NetFSMState(m, T::ConnectGameServer) {}

protected:
    void _OnEnter(FSMEvent* e, int) override {
        auto* finish = dynamic_cast<ConnectLoginServerFinishEvent*>(e);
        if (!finish || !finish->Data) return;
        // State objects are reused from one login to the next, so the time left over from an
        // earlier visit has to be cleared.
        _lastTime = 0;
        Net().ConnectAsync(finish->Data->host, finish->Data->port);
    }
    int _OnTick(float deltaTime) override {
        // 0 means connected, a negative value failed and a positive one still pending. Polling
        // comes before the time check, so a connection that completes on the very tick of the
        // time-out still counts.
        int32_t result = Net().TickConnecting(deltaTime);
        if (result == 0) return T::HandShake;
        if (result < 0) {
            Net().OnLoginFinish(static_cast<int32_t>(LoginResult::CONNECT_GAME_SERVER_FAIL));
            return T::ReadyConnect;
        }
        if (_lastTime < NetManager::CONNECT_GAMESERVER_TIMEOUT) {
            _lastTime += deltaTime;
            return StateType();
        }
        // The pending connect is ended before the login is reported as timed out, so none is left
        // running in ReadyConnect.
        Net().EndConnectAsync();
        Net().OnLoginFinish(static_cast<int32_t>(LoginResult::CONNECT_GAME_SERVER_TIMEOUT));
        return T::ReadyConnect;
    }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() != E::Disconnect) return StateType();
        Net().EndConnectAsync();
        return _DisconnectDuringLogin();
    }

private:
    float _lastTime = 0;
};

class HandShakeState : public NetFSMState {
public:
    explicit HandShakeState(NetManager* m) : NetFSMState(m, T::HandShake) {}

protected:
    void _OnEnter(FSMEvent*, int) override {
        _lastTime = 0;
        // The request carries no data. The server's key message answers it and comes back as
        // HandShakeFinishEvent.
        Net().SendProtoPacket(C2SCodecKeyMessage());
    }
    int _OnTick(float deltaTime) override {
        return _Wait(_lastTime, deltaTime, static_cast<int32_t>(LoginResult::HAND_SHAKE_TIMEOUT));
    }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() == E::Disconnect) return _DisconnectDuringLogin();
        if (e->ID() != E::HandShakeFinish) return StateType();
        auto* finish = dynamic_cast<HandShakeFinishEvent*>(e);
        // A key the codec cannot use installs nothing; the step then ends by its time-out.
        if (!finish || !Net().InitEncode(&finish->Data)) return StateType();
        // Reached only once the codec is installed. The login packet is sent on entering the next
        // state, so it goes out after InitEncode.
        Net().SetServerTimeStamp(finish->ServerTimeStamp);
        return T::LoginGame;
    }

private:
    float _lastTime = 0;
};

class LoginGameState : public NetFSMState {
public:
    explicit LoginGameState(NetManager* m) : NetFSMState(m, T::LoginGame) {}

protected:
    void _OnEnter(FSMEvent*, int) override {
        _lastTime = 0;
        C2SLoginGameMessage login;
        login.set_pfkey(Net().platform);
        // The parameters are added in list order, so the server receives them in the order
        // NetManager holds them.
        for (const auto& p : Net().loginParams) login.add_loginparams(p);
        Net().SendProtoPacket(login);
    }
    int _OnTick(float deltaTime) override {
        return _Wait(_lastTime, deltaTime, static_cast<int32_t>(LoginResult::LOGIN_GAME_TIMEOUT));
    }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() == E::Disconnect) return _DisconnectDuringLogin();
        if (e->ID() != E::LoginGameFinish) return StateType();
        auto* finish = dynamic_cast<LoginGameFinishEvent*>(e);
        if (!finish) {
            Net().OnLoginFinish(static_cast<int32_t>(LoginResult::LOGIN_GAME_FAIL));
            return T::ReadyConnect;
        }
        // A role id of 0 means the account has no role yet.
        return finish->RoleID != 0 ? T::EnterGame : T::CreateRole;
    }

private:
    float _lastTime = 0;
};

class CreateRoleState : public NetFSMState {
public:
    explicit CreateRoleState(NetManager* m) : NetFSMState(m, T::CreateRole) {}

protected:
    void _OnEnter(FSMEvent*, int) override {
        _lastTime = 0;
        C2SCreateRoleMessage create;
        create.set_nickname("trovi");
        Net().SendProtoPacket(create);
    }
    int _OnTick(float deltaTime) override {
        return _Wait(_lastTime, deltaTime, static_cast<int32_t>(LoginResult::CREATE_ROLE_TIMEOUT));
    }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() == E::Disconnect) return _DisconnectDuringLogin();
        if (e->ID() != E::CreateRoleFinish) return StateType();
        auto* finish = dynamic_cast<CreateRoleFinishEvent*>(e);
        // The same event then enters EnterGameState, which takes the new role id from it.
        if (finish && finish->Status == 0) return T::EnterGame;
        Net().OnLoginFinish(static_cast<int32_t>(LoginResult::CREATE_ROLE_FAIL));
        return T::ReadyConnect;
    }

private:
    float _lastTime = 0;
};

class EnterGameState : public NetFSMState {
public:
    explicit EnterGameState(NetManager* m) : NetFSMState(m, T::EnterGame) {}

protected:
    void _OnEnter(FSMEvent* e, int) override {
        _lastTime = 0;
        int32_t roleId = 0;
        // Two steps lead here, and the role id comes from whichever event did: a created role from
        // CreateRoleFinishEvent, an existing one from LoginGameFinishEvent. A login answer with
        // role id 0 goes to CreateRole first, so that 0 is not sent from here.
        if (auto* created = dynamic_cast<CreateRoleFinishEvent*>(e)) {
            roleId = created->RoleID;
        } else if (auto* login = dynamic_cast<LoginGameFinishEvent*>(e)) {
            roleId = login->RoleID;
        } else {
            return;
        }
        C2SEnterGameMessage enter;
        enter.set_roleid(roleId);
        const auto& hooks = NetManager::GameHooks();
        // The hooks are optional; one that is not set gives an empty string instead of a call
        // through an empty function.
        enter.set_deviceid(hooks.deviceId ? hooks.deviceId() : std::string());
        enter.set_version(hooks.serverVersion ? hooks.serverVersion() : std::string());
        // Kept on the manager because ReConnectingState later reads it back to name the role it
        // resumes.
        Net().SetRoleID(roleId);
        Net().SendProtoPacket(enter);
    }
    int _OnTick(float deltaTime) override {
        return _Wait(_lastTime, deltaTime, static_cast<int32_t>(LoginResult::ENTER_GAME_TIMEOUT));
    }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() == E::EnterGameFinish) return T::Connected;
        if (e->ID() == E::Disconnect) return _DisconnectDuringLogin();
        return StateType();
    }

private:
    float _lastTime = 0;
};

class ConnectedState : public NetFSMState {
public:
    explicit ConnectedState(NetManager* m) : NetFSMState(m, T::Connected) {}

protected:
    void _OnEnter(FSMEvent*, int lastStateType) override {
        // A resumed session is no new login. ReConnectingState has already reported it through
        // OnReconnectFinish, so the login result is left alone.
        if (lastStateType != T::ReConnecting) Net().OnLoginFinish(static_cast<int32_t>(LoginResult::SUCCESS));
        Net().ResetTimeOutTimer();
        // The first heartbeat goes out at once, and later ones follow each time the timer runs
        // out.
        Net().SendProtoPacket(HeartBeat());
        _heartBeatTimer.Reset();
    }
    int _OnTick(float deltaTime) override {
        if (_heartBeatTimer.Increase(deltaTime)) {
            _heartBeatTimer.Reset();
            Net().SendProtoPacket(HeartBeat());
        }
        return StateType();
    }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() == E::Disconnect) return T::ReadyConnect;
        if (e->ID() == E::Reconnect) return T::Reconnect;
        return StateType();
    }

private:
    // One heartbeat object serves every send.
    static const C2SHeartBeatsMessage& HeartBeat() {
        // Created on first use and never deleted, so it stays valid even while the program shuts
        // down. No field is ever set, which is why one object can serve every send.
        static const C2SHeartBeatsMessage* packet = new C2SHeartBeatsMessage();
        return *packet;
    }
    Timer _heartBeatTimer{NetManager::HEARTBEAT_TIME};
};

class ReconnectState : public NetFSMState {
public:
    explicit ReconnectState(NetManager* m) : NetFSMState(m, T::Reconnect) {}

protected:
    void _OnEnter(FSMEvent* e, int lastStateType) override {
        // Coming back from ReConnecting keeps the count. Starting it over would let a server that
        // accepts connections but never answers be retried without end.
        if (lastStateType != T::ReConnecting) {
            auto* reconnect = dynamic_cast<ReconnectEvent*>(e);
            _maxReconnectTimes = reconnect ? reconnect->MaxReconnectTimes : NetManager::RECONNECT_TRY_TIMES;
            _reconnectTimes = 0;
        }
        // The reconnect request is sent before RestoreEncoder brings the session codec back, so
        // this has to happen ahead of any new connect.
        Net().InitEncode(nullptr);
        _reconnectInterval.Exceed();
        _connecting = false;
    }
    int _OnTick(float deltaTime) override {
        if (!_connecting) {
            // The count rises when a try starts and is checked before the next. With a maximum of
            // 3, the third failure sets _connecting to false and the following tick finds 3 >= 3
            // and gives up. A maximum of 0 ends on the first tick.
            if (_reconnectTimes >= _maxReconnectTimes) {
                Net().OnReconnectFinish(static_cast<int32_t>(ReconnectResult::EXCEED_MAX_TRY_TIMES));
                return T::ReadyConnect;
            }
            if (_reconnectInterval.Increase(deltaTime)) {
                ++_reconnectTimes;
                _reconnectTimer.Reset();
                Console::Log(NetTexts::TryReconnect, _reconnectTimes);
                const auto& server = Net().curServerData;
                // With no server data, the call gets an empty host and port 0 instead of reading
                // through a null pointer.
                Net().ConnectAsync(server ? server->host : std::string(), server ? server->port : 0);
                _connecting = true;
            }
            return StateType();
        }
        int32_t result = Net().TickConnecting(deltaTime);
        if (result == 0) return T::ReConnecting;
        if (result < 0) {
            // A failed try restarts the interval, so the next one has to wait for it again.
            _reconnectInterval.Reset();
            _reconnectTimer.Reset();
            _connecting = false;
        } else if (_reconnectTimer.Increase(deltaTime)) {
            // The slow connect must be ended here, because a later tick may start another one.
            Net().EndConnectAsync();
            _connecting = false;
        }
        return StateType();
    }
    // A disconnect drops the remaining tries without calling OnReconnectFinish.
    int _OnEvent(FSMEvent* e) override { return e->ID() == E::Disconnect ? T::ReadyConnect : StateType(); }

private:
    Timer _reconnectTimer{NetManager::RECONNECT_PACKET_TIMEOUT};
    Timer _reconnectInterval{NetManager::RECONNECT_INTERVAL};
    bool _connecting = false;
    int32_t _reconnectTimes = 0;
    int32_t _maxReconnectTimes = NetManager::RECONNECT_TRY_TIMES;
};

class ReConnectingState : public NetFSMState {
public:
    explicit ReConnectingState(NetManager* m) : NetFSMState(m, T::ReConnecting) {}

protected:
    void _OnEnter(FSMEvent*, int) override {
        C2SReconnectMessage reconnect;
        reconnect.set_roleid(Net().roleID());
        // Has to be sent before the codec is restored below; swapping the two would send the
        // request under the session codec.
        Net().SendProtoPacket(reconnect);
        // The answer comes under the session codec.
        Net().RestoreEncoder();
        _reconnectPacketTimer.Reset();
    }
    int _OnTick(float deltaTime) override {
        if (_reconnectPacketTimer.Increase(deltaTime)) {
            // Reconnect opens a new connection without closing the old one on entry, so it is
            // closed here.
            Net().Close();
            return T::Reconnect;
        }
        return StateType();
    }
    int _OnEvent(FSMEvent* e) override {
        if (e->ID() == E::Disconnect) return T::ReadyConnect;
        if (e->ID() != E::ReconnectFinish) return StateType();
        // The cached packets go out before the callback runs and before Connected sends its first
        // heartbeat.
        Net().ReconnectSendCachedPacket();
        Net().OnReconnectFinish(static_cast<int32_t>(ReconnectResult::SUCCESS));
        return T::Connected;
    }

private:
    Timer _reconnectPacketTimer{NetManager::RECONNECT_PACKET_TIMEOUT};
};

}  // namespace

// Builds every state once and keeps it in _states. Fields therefore survive between visits, which
// is what lets ReconnectState carry its try count through ReConnecting, and also why states reset
// their timers on entry. A new state type needs an entry here before another state may return it.
NetFSM::NetFSM(NetManager* content) : FiniteStateMachine(content) {
    _states[T::Default] = std::make_shared<DefaultNetFSMState>(content);
    _states[T::ReadyConnect] = std::make_shared<ReadyConnectState>(content);
    _states[T::ConnectLoginServer] = std::make_shared<ConnectLoginServerState>(content);
    _states[T::ConnectGameServer] = std::make_shared<ConnectGameServerState>(content);
    _states[T::HandShake] = std::make_shared<HandShakeState>(content);
    _states[T::LoginGame] = std::make_shared<LoginGameState>(content);
    _states[T::CreateRole] = std::make_shared<CreateRoleState>(content);
    _states[T::EnterGame] = std::make_shared<EnterGameState>(content);
    _states[T::Connected] = std::make_shared<ConnectedState>(content);
    _states[T::Reconnect] = std::make_shared<ReconnectState>(content);
    _states[T::ReConnecting] = std::make_shared<ReConnectingState>(content);
}

NetFSM::StatePtr NetFSM::_CreateState(int stateType) {
    return _CreateMappedState(_states, stateType, NetTexts::CreateStateFailed);
}

// The constructor has already filled this entry, so the index operator finds it and does not
// insert a null one.
NetFSM::StatePtr NetFSM::_CreateDefaultState() { return _states[T::Default]; }

}  // namespace Client
