#pragma once
// The slots of the system's own message handlers that the message table refers to.
// The table names a slot per id; the handler objects behind the slots are made by the
// factory given to PacketMapping::Init when the table is filled.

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

}  // namespace VantorEngine::Network
