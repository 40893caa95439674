#pragma once
// The slots of the system's own message handlers that the message table refers to.
// The table names a slot per id; the handler objects behind the slots are made by
// CreateBuiltInHandler when the table is filled.
#include <memory>

#include "network/messages/IPacketHandler.h"

namespace VantorEngine::Network {

enum class BuiltInHandler {
    None,
    TestMessage2_Handler,
    S2CCodecKeyMessage_Handler,
    S2CLoginGameRespMessage_Handler,
    S2CCreateRoleRespMessage_Handler,
    S2CHeartBeatsRespMessage_Handler,
    S2CEnterGameSuccessMessage_Handler,
    S2CReconnectRespMessage_Handler,
    S2CReceiveRespMessage_Handler,
    S2CLogoutGameRespMessage_Handler,
    S2CStageUpdateRoleBattleDataMessage_Handler,
};

// The slot's name as the handler class is called ("None" for no slot).
const char* BuiltInHandlerName(BuiltInHandler slot);

// A new handler object for the slot, or null. Not yet doing its full job: the handler classes
// arrive with the network manager, which replaces this body; until then every slot is null.
std::shared_ptr<IPacketHandler> CreateBuiltInHandler(BuiltInHandler slot);

}  // namespace VantorEngine::Network
