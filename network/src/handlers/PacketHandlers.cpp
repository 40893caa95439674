/*
 * Turns decoded server messages into calls on NetManager or RoleBattleSaveManager. An Execute
 * first checks the concrete protobuf type: a mismatch returns -1 and touches neither manager,
 * while a message of the right type returns 0. Answers to the handshake, login, role creation,
 * entering and reconnect become events for InputEvent, and the states in NetFSM wait for them.
 * Heartbeats, receipts, logout and battle data go straight to a manager method.
 * CreateBuiltInHandler makes the handler object that belongs to a slot of the packet table.
 */
#include "network/handlers/PacketHandlers.h"

#include <limits>

#include "characters/RoleBattleSaveManager.h"
#include "engine/Console.h"
#include "network/NetManager.h"
#include "network/NetTexts.h"
#include "protocol/battle.pb.h"
#include "protocol/connection.pb.h"

namespace Client {

using VantorEngine::Network::BuiltInHandler;

namespace {

// A dynamic_cast of a null pointer gives null, so the callers' single test covers both a missing
// packet and one of another type.
template <class T>
const T* As(const google::protobuf::Message* packet) {
    return dynamic_cast<const T*>(packet);
}

}  // namespace

int32_t S2CCodecKeyMessage_Handler::Execute(const google::protobuf::Message* packet) {
    const auto* m = As<S2CCodecKeyMessage>(packet);
    if (!m) return -1;
    // HandShakeState takes this event apart again: the key and iv go to InitEncode, and the time
    // goes to SetServerTimeStamp.
    HandShakeFinishEvent e(EncodeData{m->key(), m->iv()}, m->time());
    NetManager::Current().InputEvent(e);
    return 0;
}

int32_t S2CLoginGameRespMessage_Handler::Execute(const google::protobuf::Message* packet) {
    const auto* m = As<S2CLoginGameRespMessage>(packet);
    if (!m) return -1;
    // The role id picks the next login step: 0 leads to CreateRole, any other value to EnterGame.
    LoginGameFinishEvent e(m->roleid(), m->status());
    NetManager::Current().InputEvent(e);
    return 0;
}

int32_t S2CCreateRoleRespMessage_Handler::Execute(const google::protobuf::Message* packet) {
    const auto* m = As<S2CCreateRoleRespMessage>(packet);
    if (!m) return -1;
    // The message's state becomes the event's Status. CreateRoleState goes on to EnterGame for 0
    // and ends the login with CREATE_ROLE_FAIL for any other value.
    CreateRoleFinishEvent e(m->roleid(), m->state());
    NetManager::Current().InputEvent(e);
    return 0;
}

int32_t S2CHeartBeatsRespMessage_Handler::Execute(const google::protobuf::Message* packet) {
    const auto* m = As<S2CHeartBeatsRespMessage>(packet);
    if (!m) return -1;
    NetManager::Current().OnHeartBeat(m->time());
    return 0;
}

int32_t S2CEnterGameSuccessMessage_Handler::Execute(const google::protobuf::Message* packet) {
    if (!As<S2CEnterGameSuccessMessage>(packet)) return -1;
    // The arrival of this message type is the whole signal; none of its fields is read.
    EnterGameFinishEvent e;
    NetManager::Current().InputEvent(e);
    return 0;
}

int32_t S2CReconnectRespMessage_Handler::Execute(const google::protobuf::Message* packet) {
    if (!As<S2CReconnectRespMessage>(packet)) return -1;
    // ReConnectingState waits for this event before it resends the cached packets.
    ReconnectFinishEvent e;
    NetManager::Current().InputEvent(e);
    return 0;
}

int32_t S2CReceiveRespMessage_Handler::Execute(const google::protobuf::Message* packet) {
    const auto* m = As<S2CReceiveRespMessage>(packet);
    if (!m) return -1;
    // A receipt naming no message id (75636 would wrap to 10100) confirms nothing.
    if (m->messageid() < std::numeric_limits<int16_t>::min() || m->messageid() > std::numeric_limits<int16_t>::max()) {
        VantorEngine::Console::Log(NetTexts::ReceiptIdOutOfRange, m->messageid());
        return 0;
    }
    // The range test above makes this narrowing lossless, so an id such as 10100 arrives
    // unchanged.
    NetManager::Current().HandleComfirmPacket(static_cast<int16_t>(m->messageid()));
    return 0;
}

int32_t S2CLogoutGameRespMessage_Handler::Execute(const google::protobuf::Message* packet) {
    if (!As<S2CLogoutGameRespMessage>(packet)) return -1;
    NetManager::Current().Disconnect(false);
    return 0;
}

int32_t S2CStageUpdateRoleBattleDataMessage_Handler::Execute(const google::protobuf::Message* packet) {
    const auto* m = As<S2CStageUpdateRoleBattleDataMessage>(packet);
    if (!m) return -1;
    RoleBattleSaveManager::Instance().UpdateBattleData(m->battledata());
    return 0;
}

int32_t TestMessage2_Handler::Execute(const google::protobuf::Message* packet) {
    return As<TestMessage2>(packet) ? 0 : -1;
}

int32_t S2CRoleBaseInfoMessage_Handler::Execute(const google::protobuf::Message* packet) {
    return As<S2CRoleBaseInfoMessage>(packet) ? 0 : -1;
}

// Each call makes a new handler object. Slot None gives null, which PacketMapping stores as a
// packet without a handler.
std::shared_ptr<IPacketHandler> CreateBuiltInHandler(BuiltInHandler slot) {
    switch (slot) {
        case BuiltInHandler::None: return nullptr;
        case BuiltInHandler::TestMessage2_Handler: return std::make_shared<TestMessage2_Handler>();
        case BuiltInHandler::S2CCodecKeyMessage_Handler: return std::make_shared<S2CCodecKeyMessage_Handler>();
        case BuiltInHandler::S2CLoginGameRespMessage_Handler: return std::make_shared<S2CLoginGameRespMessage_Handler>();
        case BuiltInHandler::S2CCreateRoleRespMessage_Handler:
            return std::make_shared<S2CCreateRoleRespMessage_Handler>();
        case BuiltInHandler::S2CHeartBeatsRespMessage_Handler:
            return std::make_shared<S2CHeartBeatsRespMessage_Handler>();
        case BuiltInHandler::S2CEnterGameSuccessMessage_Handler:
            return std::make_shared<S2CEnterGameSuccessMessage_Handler>();
        case BuiltInHandler::S2CReconnectRespMessage_Handler: return std::make_shared<S2CReconnectRespMessage_Handler>();
        case BuiltInHandler::S2CReceiveRespMessage_Handler: return std::make_shared<S2CReceiveRespMessage_Handler>();
        case BuiltInHandler::S2CLogoutGameRespMessage_Handler:
            return std::make_shared<S2CLogoutGameRespMessage_Handler>();
        case BuiltInHandler::S2CStageUpdateRoleBattleDataMessage_Handler:
            return std::make_shared<S2CStageUpdateRoleBattleDataMessage_Handler>();
    }
    // Reached only by a value that names no listed slot. With no default label above, a compiler
    // that checks enum switches can point out a slot that has no case.
    return nullptr;
}

}  // namespace Client
