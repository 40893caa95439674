#pragma once
// The system's own handlers of the connection's answers and of the battle snapshot. Each turns
// its message into an event of the connection state machine or a call on the network manager
// whose frame is being handled.
#include <memory>

#include "network/messages/BuiltInHandler.h"
#include "network/messages/IPacketHandler.h"

namespace Client {

using VantorEngine::Network::IPacketHandler;

#define VANTOR_PACKET_HANDLER(Name)                                     \
    class Name : public IPacketHandler {                                \
    public:                                                             \
        int32_t Execute(const google::protobuf::Message* packet) override; \
    };

VANTOR_PACKET_HANDLER(S2CCodecKeyMessage_Handler)
VANTOR_PACKET_HANDLER(S2CLoginGameRespMessage_Handler)
VANTOR_PACKET_HANDLER(S2CCreateRoleRespMessage_Handler)
VANTOR_PACKET_HANDLER(S2CHeartBeatsRespMessage_Handler)
VANTOR_PACKET_HANDLER(S2CEnterGameSuccessMessage_Handler)
VANTOR_PACKET_HANDLER(S2CReconnectRespMessage_Handler)
VANTOR_PACKET_HANDLER(S2CReceiveRespMessage_Handler)
VANTOR_PACKET_HANDLER(S2CLogoutGameRespMessage_Handler)
VANTOR_PACKET_HANDLER(S2CStageUpdateRoleBattleDataMessage_Handler)
VANTOR_PACKET_HANDLER(TestMessage2_Handler)
VANTOR_PACKET_HANDLER(S2CRoleBaseInfoMessage_Handler)

#undef VANTOR_PACKET_HANDLER

// The factory the network manager gives the message table: one new handler per slot.
std::shared_ptr<IPacketHandler> CreateBuiltInHandler(VantorEngine::Network::BuiltInHandler slot);

}  // namespace Client
