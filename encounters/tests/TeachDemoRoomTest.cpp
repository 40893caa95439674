// The demo's tutorial room over the demo's own static data and tree: two Perfect hits hand over to
// the teacher, the skill view waits for the player's profession skill, and the fade ends the room.
#include <gtest/gtest.h>

#include "EngineFrames.h"
#include "StageSandbox.h"
#include "app/lua/LuaManager.h"
#include "characters/CharacterManager.h"
#include "encounters/ai/TeachRoomAgent.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/StageUtility.h"

namespace {

using Client::AIInterface;
using Client::JudgeType;

constexpr int kStage = 99;
constexpr int kRoom = 9901;

// Enters the tutorial room as the game would, through AIInterface, and keeps the role and the
// room's agent at hand. Tests then drive it with beats, judgements and frames.
class TeachDemoRoomTest : public StageTest::StageSandbox {
protected:
    void SetUp() override {
        StageSandbox::SetUp();
        // Installed ahead of the role and the room, so that both are created with the demo's data
        // in place.
        world().InstallStaticData(VANTOR_DEMO_STATIC_DATA);
        // The recording scripts leave the skill view out; the demo has one.
        Client::LuaManager::Instance().State()->DoString(
            "local t = require('UI.Teach.TeachManager'); t.ShowSkillView = t.view('ShowSkillView')");
        role = SpawnRole();
        // The stage is set before the room is entered, since it is the tutorial stage that puts
        // the room on the tutorial agent.
        Client::StageUtility::Instance().SetCurStage(kStage, kStage);
        Client::StageUtility::Instance().SetSceneBorder(-20, 40);
        AIInterface::OnEnterRoom(kStage, kRoom, false);
        ASSERT_NE(AIInterface::SpawnMonsterAgent, nullptr);
        agent = AIInterface::SpawnMonsterAgent->GetAgent<Client::TeachRoomAgent>();
        ASSERT_NE(agent, nullptr) << "the tutorial stage runs its room on the tutorial agent";
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp has failed, possibly before a room agent
        // existed, hence the check.
        if (AIInterface::SpawnMonsterAgent) AIInterface::OnExitRoom(kStage, kRoom, false);
        frames.Stop();
        StageSandbox::TearDown();
    }
    // Game frames of 0.25 s, each with its tree step.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The frame comes first, so the tree step that follows sees the game time already
            // moved on.
            frames.Run(1);
            TickTrees();
        }
    }
    // Announces the beat before its judgement, then ticks once so the tree can react; each call
    // therefore also passes 0.25 s.
    void Judge(int beat, JudgeType judge) {
        AIInterface::OnBeatCountChanged(beat);
        AIInterface::OnMetronomeJudged(beat, static_cast<int>(judge));
        Tick();
    }
    // The full history of view calls in order, so comparing it also catches a view shown twice.
    std::vector<std::string> Views() { return Recorded("UI.Teach.TeachManager"); }
    std::shared_ptr<Client::Character::Character> Teacher() {
        return Client::Character::CharacterManager::Instance().GetCharacter(agent->NpcMonsterId());
    }
    std::shared_ptr<Client::Character::Character> role;
    Client::TeachRoomAgent* agent = nullptr;
    StageTest::EngineFrames frames{0.25f};
};

TEST_F(TeachDemoRoomTest, TwoPerfectHitsHandOverToTheTeacherAndTheSkillViewWaitsForTheProfessionSkill) {
    Tick();
    EXPECT_EQ(Views(), (std::vector<std::string>{"ShowMetronomeView"}));
    Judge(0, JudgeType::Perfect);
    Judge(1, JudgeType::GoodPlus);
    Judge(2, JudgeType::GoodMinus);
    // Neither Good judgement adds to the count of Perfects. The extra four frames, 1 s, would
    // expose a hand-over that was merely late.
    Tick(4);
    EXPECT_EQ(agent->NpcMonsterId(), 0) << "one Perfect is not enough";
    EXPECT_EQ(Views(), (std::vector<std::string>{"ShowMetronomeView"}));

    Judge(3, JudgeType::Perfect);
    // The Perfects at beats 0 and 3 add up although other judgements lie between them. Spawning,
    // turning, casting, the bubble and the skill view all happen within the single tick of that
    // last Judge.
    auto teacher = Teacher();
    ASSERT_NE(teacher, nullptr);
    EXPECT_EQ(teacher->GetCharacterType(), Client::Skill::CharacterType::Npc);
    EXPECT_NEAR(teacher->GetPosition().x, role->GetPosition().x + 3, 1e-4f);
    EXPECT_NEAR(teacher->GetRotation().eulerAngles().y, 90.0f, 1e-3f) << "faces the role on its left";
    EXPECT_TRUE(teacher->IsCastingSkill()) << "shows the profession skill";
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{std::to_string(teacher->ID) + ":1"}));
    EXPECT_EQ(Views(), (std::vector<std::string>{"ShowMetronomeView", "ShowSkillView"}));

    // Without the player's cast the room waits, however long.
    Tick(40);
    // Forty frames of 0.25 s make 10 s, so no timeout of that length moves the room on.
    EXPECT_EQ(Views().back(), "ShowSkillView");
    EXPECT_FALSE(AIInterface::HasNoMoreMonsters());

    // Stands in for the player's cast: the scripts report it through this function, and the
    // waiting tree picks it up on the next tick.
    Client::LuaManager::Instance().State()->DoString("Client.Teach.TeachInterface.OnCastProfessionalSkill()");
    Tick();
    EXPECT_EQ(Views(), (std::vector<std::string>{"ShowMetronomeView", "ShowSkillView", "FadeIn"}));
    EXPECT_FALSE(AIInterface::HasNoMoreMonsters()) << "the fade has its moment before the room ends";
    // With the tick that showed the fade this makes four frames, 1 s, after the report.
    Tick(3);
    EXPECT_TRUE(AIInterface::HasNoMoreMonsters()) << "the teacher does not count as a monster of the room";
    EXPECT_EQ(Views().size(), 3u);
}

}  // namespace
