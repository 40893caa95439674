// The battle snapshot goes to the development server as its save message.
#include "NetSessionFixture.h"
#include "characters/CharacterManager.h"
#include "characters/RoleBattleSaveManager.h"

namespace NetTests {
namespace {

TEST_F(NetSessionTest, ASaveWithoutARoleStillSendsItsMessage) {
    ASSERT_TRUE(LoginAs("saver", "t"));
    // This pins the precondition: the login has created no role yet, so the snapshot has no
    // character to take attributes from.
    ASSERT_EQ(Client::Character::CharacterManager::Instance().Role(), nullptr);
    // Taken after the login and before the save, so the search below starts past the events the
    // login already caused.
    const size_t from = server_->EventCount();
    RoleBattleSaveManager::Instance().SaveBattleData(*net_);
    Step();
    auto frame = ServerFrame(10109, from);
    ASSERT_TRUE(frame);
    const auto& message = (*frame)["message"];
    ASSERT_TRUE(message.contains("battleData"));
    EXPECT_FALSE(message["battleData"].contains("attributeData"));
    // A list with no entries may be left out or be present but empty, and either form is accepted.
    for (const char* list : {"buffData", "statusData", "skillData", "passiveSkillData"})
        EXPECT_TRUE(!message["battleData"].contains(list) || message["battleData"][list].empty()) << list;
    EXPECT_TRUE(log().Contains("===========>> SendProtoPacket : 10109"));
}

}  // namespace
}  // namespace NetTests
