#pragma once
// The connection's state machine over its network manager: waiting for a login, the login
// server, the connect, the handshake, the login, role creation, entering the game, the
// heartbeat, and automatic reconnection. One object per state, built once and reused.
#include <map>
#include <memory>

#include "engine/FiniteStateMachine.h"
#include "network/session/NetTypes.h"

namespace Client {

class NetManager;

class NetFSM : public VantorEngine::FSM::FiniteStateMachine<NetManager*> {
public:
    explicit NetFSM(NetManager* content);

protected:
    StatePtr _CreateState(int stateType) override;
    StatePtr _CreateDefaultState() override;

private:
    std::map<int, StatePtr> _states;
};

}  // namespace Client
