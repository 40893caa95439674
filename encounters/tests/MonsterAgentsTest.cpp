// Monsters in a room: their tree agents, the effects relayed to them, the scripts' boss bar
// and the boss debut that holds every agent for its show time.
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "characters/MonsterManager.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/stage/StageUtility.h"
#include "engine/CoroutineManager.h"
#include "engine/TickTools.h"
#include "platform/EngineLoop.h"
#include "skills/Effect.h"
#include "skills/SkillUtility.h"
#include "staticdata/DataClasses.h"

namespace {

using Client::TreeAgentManager;
using Client::Character::MonsterManager;

// Fixture with a current stage and scene borders from -20 to 20, set after the base SetUp.
class MonsterAgentsTest : public StageTest::StageSandbox {
protected:
    void SetUp() override {
        StageSandbox::SetUp();
        Client::StageUtility::Instance().SetCurStageDataId(1);
        Client::StageUtility::Instance().SetSceneBorder(-20.0f, 20.0f);
    }
    void TearDown() override {
        // Coroutines are reset before the base fixture is torn down, so one still waiting when a
        // test ends does not carry over into the next.
        VantorEngine::CoroutineManager::ResetForTests();
        StageSandbox::TearDown();
    }
    std::shared_ptr<Client::Character::Monster> Spawn(int id, float x, int group = 0) {
        auto m = MonsterManager::Instance().SpawnMonster(id, {x, 0.0f, 0.0f}, group, -1, false);
        // An expectation, since the assertion form returns without a value and cannot be used in a
        // function that returns one. A null is therefore still passed on to the caller.
        EXPECT_NE(m, nullptr);
        return m;
    }
    // The calls that the scripts' boss bar module received, oldest first, each as shown or hidden,
    // character ID and template ID.
    std::vector<std::string> Huds() { return Recorded("UI.BossHud.BossHudManager"); }
};

TEST_F(MonsterAgentsTest, AMonsterRunsItsTreeUntilItDiesAndHearsTheEffectsItReceives) {
    auto hero = SpawnRole();
    auto monster = Spawn(2101, 4.0f, 3);
    // The test holds its own pointer to the runner, so it can still ask about it after the
    // character is destroyed.
    auto runner = monster->Character->agent;
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->AgentType, Client::AIAgentType::Monster);
    EXPECT_EQ(runner->TreeName(), "monster/beat");
    EXPECT_TRUE(runner->Active);
    auto* agent = runner->GetAgent<Client::MetronomeMonsterAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetMonster(), monster);
    EXPECT_FALSE(MonsterManager::Instance().IsMonsterGroupAIFinished(3)) << "the tree loops";

    auto record = Client::Skill::SkillUtility::NewEffectTemplateForEditor(Client::Skill::EffectType::Damage);
    auto effect = Client::Skill::SkillUtility::CreateEffect(record, hero.get(), nullptr, hero.get(), false, false);
    // The character relays the effect to its agent, which only queues it. No tick runs in this
    // test, so the event is still there to be counted.
    monster->Character->OnReceiveEffect(effect.get());
    EXPECT_EQ(agent->QueuedEventCount(), 1u);
    EXPECT_EQ(monster->EffectRelation(effect->RootOwner().get()), 3);

    // Death and destruction are two stages. Suicide stops the tree but leaves the runner with the
    // manager; Destroy removes the runner too, and with no live monster left group 3 counts as
    // finished.
    monster->Suicide();
    EXPECT_FALSE(runner->Active) << "a dead monster's tree stops";
    EXPECT_TRUE(TreeAgentManager::Instance().IsLive(runner));
    monster->Destroy();
    EXPECT_FALSE(TreeAgentManager::Instance().IsLive(runner)) << "removed with its character";
    EXPECT_TRUE(MonsterManager::Instance().IsMonsterGroupAIFinished(3)) << "no live monster left";
}

TEST_F(MonsterAgentsTest, ABossShowsItsBarAtSpawnAndHidesItAtDeathAndAgainAtDestruction) {
    SpawnRole();
    Spawn(2101, 2.0f);
    EXPECT_TRUE(Huds().empty()) << "only bosses";
    auto boss = Spawn(2102, 4.0f);
    const std::string id = std::to_string(boss->Character->ID);
    EXPECT_EQ(Huds(), (std::vector<std::string>{"true:" + id + ":2102"}));
    // Each of the two calls hides the bar, so a boss that dies and is then destroyed yields two
    // equal entries after the one from its spawn.
    boss->Suicide();
    boss->Destroy();
    EXPECT_EQ(Huds(), (std::vector<std::string>{"true:" + id + ":2102", "false:" + id + ":2102", "false:" + id + ":2102"}));
}

TEST_F(MonsterAgentsTest, TheBossDebutHoldsEveryAgentForItsShowTimeOfGameTime) {
    SpawnRole();
    auto imp = Spawn(2101, 2.0f);
    auto boss = Spawn(2102, 4.0f);
    // A monster without a debut record neither reaches the scripts nor holds any agent, so the
    // call does nothing visible.
    imp->ShowBossDebut();
    EXPECT_TRUE(Recorded("UI.BossDebut.BossDebutManager").empty()) << "no debut record";
    EXPECT_TRUE(imp->Character->agent->Active);

    // Switched off by hand before the debut, to show that the release does not restore earlier
    // states: it turns every agent on, this one included.
    imp->Character->agent->Active = false;  // held for another reason
    boss->ShowBossDebut();
    EXPECT_EQ(Recorded("UI.BossDebut.BossDebutManager"), (std::vector<std::string>{"2102"}));
    for (const auto& a : TreeAgentManager::Instance().Agents()) EXPECT_FALSE(a->Active);

    Platform::EngineLoop frames({true, 0.25f});
    // The order within a frame matters: game time moves first, then the tick tools, and the
    // coroutines run last and see the new time.
    auto frame = [&] {
        frames.RunFrame();
        VantorEngine::TickTools::Tick(0.25f);
        VantorEngine::CoroutineManager::Tick();
    };
    // Nine frames give 9 x 0.25 = 2.25 s, still short of the show time. The tenth reaches 2.5 s
    // exactly, and that is enough to release the agents.
    for (int i = 0; i < 9; ++i) frame();
    EXPECT_FALSE(boss->Character->agent->Active) << "2.25 s of 2.5";
    frame();
    for (const auto& a : TreeAgentManager::Instance().Agents()) EXPECT_TRUE(a->Active);
    EXPECT_TRUE(imp->Character->agent->Active) << "every agent, also one held before";
}

}  // namespace
