// A monster's agent: its start from the last beat, the beats it hears and what its removal clears.
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/stage/AIInterface.h"
#include "encounters/stage/RoomMonsters.h"
#include "platform/EngineLoop.h"
#include "characters/MonsterManager.h"

namespace {

using Client::AIAgentType;
using Client::AIInterface;
using Client::AIMonsterInfo;
using Client::MetronomeMonsterAgent;
using Client::TreeAgentManager;

// Fixture for the agent that a monster gets with its spawn, reached through its character. Tests
// that need an agent without a monster add a runner to trees themselves.
class MetronomeMonsterAgentTest : public StageTest::StageSandbox {
protected:
    TreeAgentManager& trees = TreeAgentManager::Instance();

    // A monster of the template placed exactly at x, and its agent.
    std::shared_ptr<Client::Character::Monster> Spawn(int templateId, float x) {
        auto m = Client::Character::MonsterManager::Instance().SpawnMonster(templateId, {x, 0, 0}, 0, -1, false);
        // A failed spawn is handed on as null, so a caller that wants a clear failure has to
        // assert on the result before it uses the monster.
        if (m) m->Character->SetPosition({x, 0, 0});
        return m;
    }
    // Nothing is checked on the way, so the monster needs a character whose runner holds a
    // MetronomeMonsterAgent. The reference points into that runner's agent, not to a copy.
    static MetronomeMonsterAgent& AgentOf(const std::shared_ptr<Client::Character::Monster>& m) {
        return *m->Character->agent->GetAgent<MetronomeMonsterAgent>();
    }
    // Degrees around the vertical axis: 270 looks towards smaller x and 90 towards larger x.
    static float Yaw(const std::shared_ptr<Client::Character::Monster>& m) {
        return m->Character->GetRotation().eulerAngles().y;
    }
};

TEST_F(MetronomeMonsterAgentTest, DistancesAndFreeCellsCompareWithTheMarginAndTheTargetsSide) {
    SpawnRole();
    // The extra 0.0005 lies inside the margin, so 2.0005 is not greater than 2 and still counts as
    // less. Against 1.998 the difference is 0.0025, which is beyond the margin.
    auto m = Spawn(5002, 2.0005f);
    ASSERT_NE(m, nullptr);
    MetronomeMonsterAgent& a = AgentOf(m);
    EXPECT_EQ(a.CharacterId(), m->Character->ID);
    EXPECT_EQ(a.GetMonster(), m);
    EXPECT_FALSE(a.IsDist2RoleGreater(2));
    EXPECT_TRUE(a.IsDist2RoleLess(2));
    EXPECT_TRUE(a.IsDist2RoleGreater(1.998f));
    EXPECT_FALSE(a.IsInLeftOfRole());

    // Standing exactly at the target's x is not left of it.
    m->Character->SetPosition({0, 0, 0});
    a.FaceToRole();
    EXPECT_NEAR(Yaw(m), 270.0f, 1e-3);
    a.FaceAwayRole();
    EXPECT_NEAR(Yaw(m), 90.0f, 1e-3);
    a.FaceToRight();
    EXPECT_NEAR(Yaw(m), 270.0f, 1e-3);

    struct Case {
        float blocker;
        bool towardsFree;
        bool awayFree;
    };
    for (const Case& c : {Case{-2.0f, false, true}, Case{2.0f, true, false}}) {
        auto blocker = Spawn(5002, c.blocker);
        // Occupied cells are cached, so the cache has to be emptied after each new blocker;
        // otherwise the answer could come from the positions of the case before.
        Client::RoomMonsters::ClearCacheTargetPos();
        EXPECT_EQ(a.CheckMoveToRole(2), c.towardsFree) << "a monster at " << c.blocker;
        EXPECT_EQ(a.CheckMoveAwayRole(2), c.awayFree) << "a monster at " << c.blocker;
        Client::Character::MonsterManager::Instance().DestroyMonster(blocker);
        world().Step(0.0f);
    }

    // One frame's trees see one occupancy: a monster moving away mid-frame still holds its
    // cell until the next pass starts.
    auto blocker = Spawn(5002, -2.0f);
    Client::RoomMonsters::ClearCacheTargetPos();
    EXPECT_FALSE(a.CheckMoveToRole(2));
    blocker->Character->SetPosition({-10, 0, 0});
    // The check before the move filled the cache, so the blocker's new place at -10 is not seen
    // yet. TickTrees starts a new pass, and only then is the cell at -2 free.
    EXPECT_FALSE(a.CheckMoveToRole(2));
    TickTrees();
    EXPECT_TRUE(a.CheckMoveToRole(2));
}

// The first monster shows the two reasons for a refusal, cool-down and mana. The second has no
// skills in its list, so even index 0 is out of range; that is reported as Failure and one logged
// error.
TEST_F(MetronomeMonsterAgentTest, CastsReportSuccessOrFailureAndAnEmptyListCastsAnInvalidIndex) {
    SpawnRole();
    auto m = Spawn(5001, 4);
    MetronomeMonsterAgent& a = AgentOf(m);
    EXPECT_EQ(a.CastActiveSkill(), Platform::BehaviorTree::Status::Success);
    world().Step(1.0f);
    EXPECT_EQ(a.CastSkill(7001), Platform::BehaviorTree::Status::Failure) << "cooling";
    EXPECT_EQ(a.CastNormalSkill(), Platform::BehaviorTree::Status::Failure) << "no mana";
    EXPECT_EQ(a.CastRandomNormalSkill(), Platform::BehaviorTree::Status::Failure);

    auto bare = Spawn(5002, 8);
    // Clearing the log here makes the count of one error belong to the next call alone, whatever
    // the spawns and casts before it logged.
    log().Clear();
    EXPECT_EQ(AgentOf(bare).CastRandomActiveSkill(), Platform::BehaviorTree::Status::Failure);
    const auto errors = log().Messages(Platform::LogType::Error);
    // An assertion and not an expectation, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("invalid index : 0"), std::string::npos);
}

TEST_F(MetronomeMonsterAgentTest, WithoutACharacterEveryMemberIsNeutral) {
    // A default monster info carries no monster, so every call below has to cope with a missing
    // character: casts fail, questions answer false and numbers are 0.
    auto runner = trees.Add<MetronomeMonsterAgent>(AIAgentType::Monster, "monster/beat", AIMonsterInfo{});
    MetronomeMonsterAgent& a = *runner->GetAgent<MetronomeMonsterAgent>();
    EXPECT_EQ(a.CastSkill(7001), Platform::BehaviorTree::Status::Failure);
    EXPECT_EQ(a.CastRandomActiveSkill(), Platform::BehaviorTree::Status::Failure);
    EXPECT_FALSE(a.IsGfxPlaying());
    EXPECT_FALSE(a.IsModelLoaded());
    EXPECT_FALSE(a.CheckIdleState());
    EXPECT_FALSE(a.CheckMoveToRole(2));
    EXPECT_EQ(a.HpRatio(), 0.0f);
    EXPECT_EQ(a.Dist2Role(), 0.0f);
    // These calls return nothing to compare; the test needs them to come back without a character
    // to work on. After Destroy the runner is still there and is removed by hand below.
    a.FindNearestTarget();
    a.PlayBirthGfx(6001);
    a.Destroy();
    EXPECT_EQ(a.GetMonster(), nullptr);
    trees.Remove(runner);
}

TEST_F(MetronomeMonsterAgentTest, TheTreeSeesTheMonstersStateAndSpeaksThroughTheScripts) {
    auto hero = SpawnRole();
    // The beat is sent before the monster exists. The agent therefore cannot have heard it and has
    // to take the 7 from the stored count when it starts.
    AIInterface::OnBeatCountChanged(7);
    auto m = Spawn(5001, 4);
    MetronomeMonsterAgent& a = AgentOf(m);
    EXPECT_EQ(a.BeatCount, 7) << "spawned after beat 7";
    EXPECT_FLOAT_EQ(a.HpRatio(), 1.0f);
    EXPECT_TRUE(a.CheckIdleState());
    EXPECT_FALSE(a.IsStun());
    // The argument is an offset added to the role's x, so a negative one puts the monster on the
    // side of smaller x.
    a.SyncPosWithRole(-3.0f);
    EXPECT_FLOAT_EQ(m->Character->GetActorPosition().x, hero->GetActorPosition().x - 3.0f);
    a.Bubble(7);
    // A bubble is recorded as the character's ID and the number passed, joined by a colon.
    EXPECT_EQ(Bubbles(), std::vector<std::string>{std::to_string(m->Character->ID) + ":7"});
    EXPECT_EQ(a.GetMonsterCount(5001), 1);
    EXPECT_EQ(a.GetMonsterCount(5002), 0);
    // The runner is copied out before the death, so its state can be checked independently of what
    // the character does with its own pointer.
    auto runner = m->Character->agent;
    a.Suicide();
    EXPECT_TRUE(m->Character->IsDead());
    EXPECT_FALSE(runner->Active) << "its death stops its tree";
    EXPECT_FLOAT_EQ(a.HpRatio(), 0.0f);
}

TEST_F(MetronomeMonsterAgentTest, ATreeDestroyingItsMonsterRemovesItsRunnerInItsOwnStep) {
    SpawnRole();
    auto m = Client::Character::MonsterManager::Instance().SpawnMonster(5002, {4, 0, 0}, 0, -1, false);
    // This shared pointer keeps the runner object alive after the tree has destroyed the monster,
    // so IsLive can still be asked about it.
    auto runner = m->Character->agent;
    ASSERT_TRUE(runner->SetTree("monster/destroy"));
    // A plain pointer that is read after the removal. That works because agents are pooled and the
    // object outlives its runner's use of it.
    auto* agent = runner->GetAgent<MetronomeMonsterAgent>();
    TickTrees();
    EXPECT_FALSE(trees.IsLive(runner));
    EXPECT_EQ(agent->Counter_0, 0) << "nothing ran after the destroying node";
    EXPECT_TRUE(Client::Character::MonsterManager::Instance().GetAllMonster().empty());
    // A second pass with the runner gone: nothing is compared, but the manager has to get through
    // its list without it.
    TickTrees();
}

TEST_F(MetronomeMonsterAgentTest, StartsFromTheLastBeatHearsTheNextAndIsClearedOnRemoval) {
    AIInterface::OnBeatCountChanged(5);
    // The info holds no monster, as beats reach an agent without one. BeatCount is what the agent
    // stores on a beat, while Counter_Beat is what the tree copies from it when it runs.
    auto runner = trees.Add<MetronomeMonsterAgent>(AIAgentType::Monster, "monster/beat", AIMonsterInfo{nullptr, true});
    auto* agent = runner->GetAgent<MetronomeMonsterAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->BeatCount, 5) << "spawned between two beats";
    TickTrees();
    EXPECT_EQ(agent->Counter_Beat, 5) << "the tree reads the property";

    // Active stops the tree but not the subscription. BeatCount moves to 6 at once, and
    // Counter_Beat follows only with the tick after the runner is active again.
    runner->Active = false;
    AIInterface::OnBeatCountChanged(6);
    EXPECT_EQ(agent->BeatCount, 6) << "beats are stored while inactive";
    runner->Active = true;
    TickTrees();
    EXPECT_EQ(agent->Counter_Beat, 6);

    // A value other than 0 is needed here, or the check after the removal would pass even if
    // nothing were cleared.
    agent->Counter_2 = 9;
    trees.Remove(runner);
    EXPECT_EQ(agent->BeatCount, 0);
    EXPECT_EQ(agent->Counter_Beat, 0);
    EXPECT_EQ(agent->Counter_2, 0);
    // No agent takes this beat, yet the count is stored: the agent added below starts with 7
    // although it never heard it.
    AIInterface::OnBeatCountChanged(7);
    EXPECT_EQ(agent->BeatCount, 0) << "unsubscribed";

    // The pooled object is reused and starts afresh from the current beat.
    auto reused = trees.Add<MetronomeMonsterAgent>(AIAgentType::Monster, "monster/beat", AIMonsterInfo{});
    // The checks below read through the old pointer, so they say something about the new runner
    // only if the pool handed out the same object.
    ASSERT_EQ(reused->GetAgent<MetronomeMonsterAgent>(), agent);
    EXPECT_EQ(agent->BeatCount, 7);
    EXPECT_EQ(agent->Counter_2, 0);
    EXPECT_TRUE(log().Messages(Platform::LogType::Error).empty());
}

TEST_F(MetronomeMonsterAgentTest, AnArgumentThatIsNoMonsterInfoIsLoggedAndLeavesNoMonster) {
    // The start argument is an int where a monster info is expected. The agent is still created
    // and subscribed; it logs one error and goes on without a monster.
    auto runner = trees.Add<MetronomeMonsterAgent>(AIAgentType::Monster, "monster/beat", 42);
    auto* agent = runner->GetAgent<MetronomeMonsterAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetMonster(), nullptr);
    ASSERT_EQ(log().Messages(Platform::LogType::Error).size(), 1u);
    EXPECT_NE(log().Messages(Platform::LogType::Error)[0].find("MetronomeMonsterAgent.Initialize"), std::string::npos);
    AIInterface::OnBeatCountChanged(3);
    EXPECT_EQ(agent->BeatCount, 3) << "the tree still hears the beat";
    trees.Remove(runner);
}

TEST_F(MetronomeMonsterAgentTest, TheNearestTargetIsALivingVisibleSummonOfThePlayersCampCloserThanTheRole) {
    auto hero = SpawnRole();
    auto& monsters = Client::Character::MonsterManager::Instance();
    // At 5 the monster is 5 away from the role. That is the distance a summon has to beat,
    // strictly: the one at 10 is also 5 away and loses.
    auto m = Spawn(5002, 5);
    MetronomeMonsterAgent& a = AgentOf(m);
    // The owner's ID decides the camp: summons of the hero can be chosen, while one owned by a
    // monster belongs to the monsters and is passed over.
    auto summon = [&](int64_t owner, float x) {
        auto s = monsters.SpawnMonster(5002, {x, 0, 0}, 0, owner, false);
        s->Character->SetPosition({x, 0, 0});
        return s;
    };
    // Skipped: stealthed, dead, and of the monsters' camp, all nearer than the role.
    auto hidden = summon(hero->ID, 4);
    hidden->Character->SetStealth(true);
    auto dead = summon(hero->ID, 4);
    auto enemy = summon(m->Character->ID, 4);
    dead->Character->Suicide();
    auto tie = summon(hero->ID, 10);
    a.FindNearestTarget();
    EXPECT_EQ(a.TargetId(), 0) << "a summon as far as the role keeps the role";

    // Both are 3 away from the monster at 5, one on each side. A later candidate has to be
    // strictly nearer to replace the current one, so the first stays.
    auto first = summon(hero->ID, 2);
    auto second = summon(hero->ID, 8);
    a.FindNearestTarget();
    EXPECT_EQ(a.TargetId(), first->Character->ID) << "of two at the same distance, the earlier";
    EXPECT_FLOAT_EQ(a.Dist2Role(), 3.0f);
    EXPECT_FALSE(a.IsInLeftOfRole());

    // The ID is copied because the monster is destroyed next. The agent keeps an ID too and looks
    // the target up on use, so a vanished target falls back to the role at distance 5 until
    // FindNearestTarget picks the summon at 8.
    const int64_t gone = first->Character->ID;
    monsters.DestroyMonster(first);
    world().Step(0.0f);
    EXPECT_EQ(a.TargetId(), gone) << "kept until the next choice";
    EXPECT_FLOAT_EQ(a.Dist2Role(), 5.0f) << "a target that is gone counts as the role";
    a.FindNearestTarget();
    EXPECT_EQ(a.TargetId(), second->Character->ID);
}

TEST_F(MetronomeMonsterAgentTest, TheDemoTreeEntersThenFacesAndAttacksOnEachNewBeatAndHearsItsEvents) {
    SpawnRole();
    Platform::EngineLoopOptions options;
    options.frameDelta = 0.25f;
    Platform::EngineLoop loop(options);
    // Time moves first, then the world and last the trees, so a tree sees the state of its own
    // frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            loop.RunFrame();
            world().Step(0.25f);
            TickTrees();
        }
    };
    auto m = Spawn(5001, 8);
    auto runner = m->Character->agent;
    ASSERT_TRUE(runner->SetTree("monster/metronome"));
    MetronomeMonsterAgent& a = AgentOf(m);
    // One second without a beat, in which the tree may run its entrance but must not count
    // anything.
    frames(4);
    EXPECT_EQ(a.Counter_Beat, 0) << "no beat yet";
    AIInterface::OnBeatCountChanged(1);
    frames(1);
    EXPECT_EQ(a.Counter_Beat, 1);
    EXPECT_EQ(a.LastBeatCount, 1);
    EXPECT_NEAR(Yaw(m), 270.0f, 1e-3) << "faces the role on its left";
    EXPECT_FALSE(m->Character->IsIdle()) << "its move skill costs mana it lacks, so it attacks";
    // Three more ticks with the same beat number leave the counter alone, because the tree acts on
    // a change of BeatCount and not on each tick.
    frames(3);
    EXPECT_EQ(a.Counter_Beat, 1) << "once a beat";

    // The event waits for the next frame, where the tree writes its two arguments to Counter_0 and
    // Counter_1. The second event carries no arguments and ends in a bubble with number 1.
    runner->FireEvent("effect_task", 5, 3);
    frames(1);
    EXPECT_EQ(a.Counter_0, 5);
    EXPECT_EQ(a.Counter_1, 3);
    runner->FireEvent("interaction_task");
    frames(1);
    EXPECT_EQ(Bubbles(), std::vector<std::string>{std::to_string(m->Character->ID) + ":1"});
    // The entrance asked for its effect, which the stage fixture does not hold.
    const auto errors = log().Messages(Platform::LogType::Error);
    // Without this assertion the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(errors.empty());
    for (const auto& e : errors) EXPECT_NE(e.find("id = 6001"), std::string::npos) << e;
}

// An effect received while the tree is running is queued and not handled at once. The first tick
// casts and leaves one event waiting, and the second delivers it, which is when the counters
// change.
TEST_F(MetronomeMonsterAgentTest, AnEffectOfItsOwnCastReachesTheTreeOnItsNextStep) {
    SpawnRole();
    auto m = Spawn(5002, 4);
    auto runner = m->Character->agent;
    ASSERT_TRUE(runner->SetTree("monster/selfhit"));
    MetronomeMonsterAgent& a = AgentOf(m);
    TickTrees();
    EXPECT_EQ(a.QueuedEventCount(), 1u) << "the effect landed during the step that cast it";
    EXPECT_EQ(a.Counter_2, 0) << "and waits for the next";
    TickTrees();
    EXPECT_EQ(a.Counter_2, 1) << "one effect heard";
    EXPECT_EQ(a.Counter_0, 29) << "a skill-event effect";
    EXPECT_EQ(a.Counter_1, 0) << "its own";
}

}  // namespace
