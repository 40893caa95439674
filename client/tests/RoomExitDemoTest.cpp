// The demo's way out of a cleared room, on the real demo content: its drops and exit stand on
// the grid (one drop flies in with its icon), the hero steps to them with its move skill, picks
// the drops up and leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "app/lua/LuaManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CombatReset.h"
#include "encounters/ItemManagers.h"
#include "encounters/interaction/InteractionManager.h"
#include "client/GameMain.h"
#include "platform/EngineLoop.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "testsupport/EngineTest.h"

namespace {

class RoomExitDemoTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Client::CombatReset();
        GameTestSupport::ResetGameState();
    }
    void TearDown() override {
        if (loop_) loop_->Shutdown();
        loop_.reset();
        GameTestSupport::ResetGameState();
        Client::CombatReset();
        EngineTest::TearDown();
    }
    // The game on the demo scripts, whose hero is spawned by their start; their own road is
    // replaced by the module under test, started in room 1 of stage 1 entered as passed (no
    // monsters) and completed.
    void StartInClearedRoom() {
        loop_ = std::make_unique<Platform::EngineLoop>();
        loop_->Create<Client::GameMain>("GameMain");
        ASSERT_TRUE(Client::Character::CharacterManager::Instance().Role()) << "the demo spawned no hero";
        lua().DoString(R"(
            exitDemo = require("RoomExitDemo")
            require("CharacterDemo").Tick = function(dt) exitDemo.Tick(dt) end
            local stage = VantorEngine.Singleton_StageUtility.Instance
            stage:SetCurStage(1, 1)
            stage:SetSceneBorder(-20, 40)
            Client.AIInterface.OnEnterRoom(1, 1, true)
            Client.AIInterface.OnCompleteRoom(1, 1)
            exitDemo.Start(VantorEngine.Singleton_Client_Character_CharacterManager.Instance.Role, 1, 1)
        )");
    }
    // Frames until the module is done or has given up, at most `frames`.
    void RunUntilOver(int frames) {
        for (int i = 0; i < frames && !lua().DoString<bool>("return exitDemo.Done()"); ++i) {
            loop_->RunFrame();
            if (log().Contains("[demo] the hero gave up")) return;
        }
    }
    Platform::Lua::LuaState& lua() { return *Client::LuaManager::Instance().State(); }
    // The module's lines without their frame stamps (the login screen's notice line is the
    // network road's, which runs beside it).
    std::vector<std::string> DemoLines() {
        std::vector<std::string> out;
        for (const auto& m : log().Messages())
            if (auto at = m.find("Lua: [demo]"); at != std::string::npos && m.find("[demo] login screen: ") == std::string::npos)
                out.push_back(m.substr(at));
        return out;
    }
    std::unique_ptr<Platform::EngineLoop> loop_;
};

TEST_F(RoomExitDemoTest, TheHeroPicksUpBothDropsAndLeavesThroughTheRightExit) {
    StartInClearedRoom();
    auto& interaction = Client::Interaction::InteractionManager::Instance();
    ASSERT_TRUE(interaction.Active());
    auto& drops = Client::DropManager::Instance();
    ASSERT_TRUE(drops.GetItem("d1"));
    ASSERT_TRUE(drops.GetItem("treasurebox"));
    // The hero stands at 0: the drop lands in the nearest cell on the left, the box keeps two
    // cells away; the exit stands three cells to the right.
    const auto d1 = drops.GetItem("d1");
    EXPECT_EQ(interaction.GetGridIndex(d1->EndPos()), -1);
    EXPECT_EQ(interaction.GetGridIndex(drops.GetItem("treasurebox")->GetPosition()), -3);
    ASSERT_TRUE(Client::TransferManager::Instance().GetItem("2"));
    EXPECT_EQ(interaction.GetGridIndex(Client::TransferManager::Instance().GetItem("2")->GetPosition()), 3);

    // In the air it waits above the hero and cannot be picked up; landed, it shows its icon.
    for (int i = 0; i < 5; ++i) loop_->RunFrame();
    EXPECT_EQ(d1->GetPosition(), Platform::Vector3(0, 4, 0));
    EXPECT_FALSE(d1->IsInteractive());
    for (int i = 0; i < 120 && !log().Contains("[demo] drop d1 landed"); ++i) loop_->RunFrame();
    ASSERT_TRUE(log().Contains("[demo] drop d1 landed"));
    EXPECT_EQ(d1->GetPosition(), Platform::Vector3(-2, 0, 0.5f));
    EXPECT_TRUE(d1->IsInteractive());
    Platform::Transform* icon = d1->Model()->GetBone("tubiao");
    Platform::Transform* card = d1->Model()->GetBone("tubiao_card");
    ASSERT_TRUE(icon && card);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_FALSE(card->gameObject()->activeSelf());
    auto* renderer = icon->gameObject()->GetComponent<Platform::Renderer>();
    ASSERT_TRUE(renderer && renderer->hasInstanceMaterial()) << "the icon went on the node's own material";
    auto texture = renderer->sharedMaterial()->GetTexture("_MainTex");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 64) << "the drop's icon, not the material's own texture";

    RunUntilOver(600);
    const auto lines = DemoLines();
    ASSERT_TRUE(lua().DoString<bool>("return exitDemo.Done()")) << ::testing::PrintToString(lines);
    EXPECT_EQ(lua().DoString<int>("return exitDemo.Drops()"), 2);
    EXPECT_EQ(lua().DoString<std::string>("return exitDemo.ExitId()"), "2");
    const std::vector<std::string> expected = {
        "Lua: [demo] exit 2 stands at x 6.00; drop d1 flies in, the treasure box appears",
        "Lua: [demo] drop d1 landed",
        "Lua: [demo] picked up d1 at x -2.00",
        "Lua: [demo] beat 0: dust 1 spawned from the pool of prefab/fx/dust.ab at x -2 for the pick-up of d1 (a new clone)",
        "Lua: [demo] beat 0: dust 1 recycled into the pool of prefab/fx/dust.ab",
        "Lua: [demo] picked up treasurebox at x -6.00",
        "Lua: [demo] beat 0: dust 2 spawned from the pool of prefab/fx/dust.ab at x -6 for the pick-up of treasurebox "
        "(the clone of dust 1 again)",
        "Lua: [demo] beat 0: dust 2 recycled into the pool of prefab/fx/dust.ab",
        "Lua: [demo] exit 2 taken at x 6.00 after 9 steps",
    };
    EXPECT_EQ(lines, expected);
    // The room was left: the grid is off and the room's items are gone.
    EXPECT_FALSE(interaction.Active());
    EXPECT_TRUE(interaction.Items().empty());
    loop_->RunFrame();
    EXPECT_TRUE(drops.GetAllItems().empty());
    EXPECT_TRUE(Client::TransferManager::Instance().GetAllItems().empty());
    EXPECT_EQ(drops.RewardCount, 0);
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u) << ::testing::PrintToString(log().Messages(Platform::LogType::Error));
}

TEST_F(RoomExitDemoTest, AHeroThatCannotMoveMakesTheWalkGiveUpInsideTheRoom) {
    StartInClearedRoom();
    Client::Character::CharacterManager::Instance().Role()->SetStatusFlag(Client::Character::FlagType::CantAutoMove, true);
    RunUntilOver(600);
    EXPECT_TRUE(log().Contains("Lua: [demo] the hero gave up on the way out: a step to x -2.00 did not arrive"));
    EXPECT_FALSE(lua().DoString<bool>("return exitDemo.Done()"));
    EXPECT_TRUE(lua().DoString<bool>("return exitDemo.ExitId() == nil"));
    EXPECT_EQ(lua().DoString<int>("return exitDemo.Drops()"), 0);
    EXPECT_TRUE(Client::Interaction::InteractionManager::Instance().Active()) << "the room was not left";
}

// The rooms' short-lived objects come from the object pool of their template, which for a new
// template is ready only a frame later: one handed out after its set was put away (the room
// left) goes straight back, and is not left showing.
TEST_F(RoomExitDemoTest, APooledObjectHandedOutAfterItsSetWasPutAwayGoesStraightBack) {
    StartInClearedRoom();
    lua().DoString(R"(
        local rings = require("PooledObjects").New("prefab/fx/birth.ab", "ring", 0.5)
        ringShown = nil
        local show = VantorEngine.ResourceTools.LoadResourceGameObjectByPool
        VantorEngine.ResourceTools.LoadResourceGameObjectByPool = function(path, handler, parent)
            return show(path, function(object) ringShown = object; handler(object) end, parent)
        end
        rings:Show(Platform.Vector3.New(4, 0, 0), "for a test")
        VantorEngine.ResourceTools.LoadResourceGameObjectByPool = show
        rings:Stop()
        ringsLive = function() return #rings.live end
    )");
    ASSERT_FALSE(log().Contains("ring 1 spawned")) << "the pool was ready at once; nothing came late";
    for (int i = 0; i < 10 && !log().Contains("ring 1 spawned"); ++i) loop_->RunFrame();
    std::vector<std::string> lines;
    for (const auto& l : DemoLines())
        if (l.find(": ring ") != std::string::npos) lines.push_back(l);
    const std::vector<std::string> expected = {
        "Lua: [demo] beat 0: ring 1 spawned from the pool of prefab/fx/birth.ab at x 4 for a test (a new clone)",
        "Lua: [demo] beat 0: ring 1 recycled into the pool of prefab/fx/birth.ab",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lua().DoString<int>("return ringsLive()"), 0);
    EXPECT_FALSE(lua().DoString<bool>("return ringShown.activeSelf")) << "the ring was left showing";
}

}  // namespace
