/*
 * Maps each built-in handler slot to its name as text, with one case per slot and no stored state.
 */
#include "network/messages/BuiltInHandler.h"

namespace VantorEngine::Network {

// The results are string literals, so they stay valid for the whole run and callers must not free
// them. A new slot needs its own case here as well as one in CreateBuiltInHandler.
const char* BuiltInHandlerName(BuiltInHandler slot) {
    switch (slot) {
        case BuiltInHandler::None: return "None";
        case BuiltInHandler::TestMessage2_Handler: return "TestMessage2_Handler";
        case BuiltInHandler::S2CCodecKeyMessage_Handler: return "S2CCodecKeyMessage_Handler";
        case BuiltInHandler::S2CLoginGameRespMessage_Handler: return "S2CLoginGameRespMessage_Handler";
        case BuiltInHandler::S2CCreateRoleRespMessage_Handler: return "S2CCreateRoleRespMessage_Handler";
        case BuiltInHandler::S2CHeartBeatsRespMessage_Handler: return "S2CHeartBeatsRespMessage_Handler";
        case BuiltInHandler::S2CEnterGameSuccessMessage_Handler: return "S2CEnterGameSuccessMessage_Handler";
        case BuiltInHandler::S2CReconnectRespMessage_Handler: return "S2CReconnectRespMessage_Handler";
        case BuiltInHandler::S2CReceiveRespMessage_Handler: return "S2CReceiveRespMessage_Handler";
        case BuiltInHandler::S2CLogoutGameRespMessage_Handler: return "S2CLogoutGameRespMessage_Handler";
        case BuiltInHandler::S2CStageUpdateRoleBattleDataMessage_Handler:
            return "S2CStageUpdateRoleBattleDataMessage_Handler";
    }
    // A value that matches no slot shares the text of the empty one, so callers never receive
    // null.
    return "None";
}

}  // namespace VantorEngine::Network
