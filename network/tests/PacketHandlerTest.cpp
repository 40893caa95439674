/*
 * Calls the built-in packet handlers directly, without a connection, and checks their return codes
 * and their effect on the shared managers. Execute gives -1 for a message it refuses and 0 for one
 * it has dealt with, including one it chooses to ignore.
 */
#include <gtest/gtest.h>

#include "characters/RoleBattleSaveManager.h"
#include "network/NetManager.h"
#include "network/handlers/PacketHandlers.h"
#include "network/messages/PacketMapping.h"
#include "protocol/battle.pb.h"
#include "protocol/connection.pb.h"
#include "testsupport/EngineTest.h"

namespace NetTests {
namespace {

using namespace Client;
using VantorEngine::Network::BuiltInHandler;

class PacketHandlerTest : public TestSupport::EngineTest {};

TEST_F(PacketHandlerTest, EachHandlerRefusesNullAndOtherClasses) {
    const BuiltInHandler slots[] = {
        BuiltInHandler::TestMessage2_Handler,          BuiltInHandler::S2CCodecKeyMessage_Handler,
        BuiltInHandler::S2CLoginGameRespMessage_Handler, BuiltInHandler::S2CCreateRoleRespMessage_Handler,
        BuiltInHandler::S2CHeartBeatsRespMessage_Handler, BuiltInHandler::S2CEnterGameSuccessMessage_Handler,
        BuiltInHandler::S2CReconnectRespMessage_Handler, BuiltInHandler::S2CReceiveRespMessage_Handler,
        BuiltInHandler::S2CLogoutGameRespMessage_Handler, BuiltInHandler::S2CStageUpdateRoleBattleDataMessage_Handler,
    };
    // It is a valid message object, so the handlers have to check the class at run time and not
    // just test for null.
    const C2SLogoutGameMessage other;  // a class no handler takes
    for (BuiltInHandler slot : slots) {
        SCOPED_TRACE(VantorEngine::Network::BuiltInHandlerName(slot));
        auto handler = CreateBuiltInHandler(slot);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->Execute(nullptr), -1);
        EXPECT_EQ(handler->Execute(&other), -1);
    }
    EXPECT_EQ(CreateBuiltInHandler(BuiltInHandler::None), nullptr);
    // Both results exist while they are compared, so unequal pointers mean that each call gives
    // its own handler.
    EXPECT_NE(CreateBuiltInHandler(BuiltInHandler::TestMessage2_Handler),
              CreateBuiltInHandler(BuiltInHandler::TestMessage2_Handler));
}

TEST_F(PacketHandlerTest, HandlersActOnTheManagerAndTheBattleSaver) {
    // Outside a receive step the handlers act on the game's instance.
    S2CHeartBeatsRespMessage beat;
    beat.set_time(123456);
    EXPECT_EQ(S2CHeartBeatsRespMessage_Handler().Execute(&beat), 0);
    EXPECT_EQ(NetManager::Instance().ServerTimeStamp(), 123456.0);

    S2CStageUpdateRoleBattleDataMessage snapshot;
    // One empty skill record marks the snapshot, so it can be recognised in the saver by its size.
    snapshot.mutable_battledata()->add_skilldata();
    // Cleared before the call so that data kept from an earlier test cannot satisfy the check, and
    // cleared again afterwards for the tests that follow.
    RoleBattleSaveManager::Instance().ResetForTests();
    EXPECT_EQ(S2CStageUpdateRoleBattleDataMessage_Handler().Execute(&snapshot), 0);
    ASSERT_NE(RoleBattleSaveManager::Instance().PendingBattleData(), nullptr);
    EXPECT_EQ(RoleBattleSaveManager::Instance().PendingBattleData()->skilldata_size(), 1);
    RoleBattleSaveManager::Instance().ResetForTests();

    // A receipt naming no 16-bit id is ignored with a line.
    S2CReceiveRespMessage receipt;
    // 75636 is 65536 + 10100. Cut to 16 bits it would turn into 10100, a real request id, and
    // could confirm the wrong packet.
    receipt.set_messageid(75636);
    EXPECT_EQ(S2CReceiveRespMessage_Handler().Execute(&receipt), 0);
    EXPECT_TRUE(log().Contains("NetWork: receipt for message id 75636 ignored"));
}

}  // namespace
}  // namespace NetTests
