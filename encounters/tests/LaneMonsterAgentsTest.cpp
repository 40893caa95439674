// The lane agents: the waiting point, the wrap around the room, cool-downs and pacing.
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "app/EventManager.h"
#include "characters/CharacterManager.h"
#include "characters/MonsterManager.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/LaneMonsterAgents.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "platform/EngineLoop.h"

namespace {

using Client::AIAgentType;
using Client::AIMonsterInfo;
using Client::CommonMonsterAgent;
using Client::EventType;
using Client::TreeAgentManager;
using Status = Platform::BehaviorTree::Status;

// Fixture that counts the arrival events in arrivals and keeps the latest walker's runner and
// character. The role is spawned in SetUp, so a walker has a role to measure its distance to from
// its first Move on.
class LaneMonsterAgentsTest : public StageTest::StageSandbox {
protected:
    void SetUp() override {
        StageSandbox::SetUp();
        // The callback is kept in a member because Remove in TearDown is given the same object
        // that Add received here.
        arrived_ = Client::EventManager::CallBack([this](const std::any&) { ++arrivals; });
        Client::EventManager::Add(EventType::Monster_Arrive_WaitingPoint, arrived_);
        SpawnRole();
    }
    void TearDown() override {
        // The callback captures this, so it has to leave the event before the fixture and its
        // counter are gone; otherwise a later trigger would write through a dangling pointer.
        Client::EventManager::Remove(EventType::Monster_Arrive_WaitingPoint, arrived_);
        StageSandbox::TearDown();
    }

    // A lane walker for a monster of the template placed exactly at x.
    CommonMonsterAgent& Walker(int templateId, float x) {
        // The position is set again after the spawn because these tests compare distances down to
        // a thousandth, and 4.001 and 4.002 must give different results.
        auto m = Client::Character::MonsterManager::Instance().SpawnMonster(templateId, {x, 0, 0}, 0, -1, false);
        m->Character->SetPosition({x, 0, 0});
        character = m->Character.get();
        // The second field of the monster info is true for a start left of x = 0. Each call
        // overwrites runner and character, so a test that needs two walkers in turn has to remove
        // the first runner before it asks for the second.
        runner = trees.Add<CommonMonsterAgent>(AIAgentType::Monster, "lane/walk", AIMonsterInfo{m, x < 0});
        return *runner->GetAgent<CommonMonsterAgent>();
    }

    TreeAgentManager& trees = TreeAgentManager::Instance();
    std::shared_ptr<Client::AIAgent> runner;
    Client::Character::Character* character = nullptr;
    int arrivals = 0;

private:
    Client::EventManager::CallBack arrived_;
};

// Two cells of 2 make 4, and the margin on top still lets 4.001 count as arrived while 4.002 does
// not. For 4.001 the count stays 1 after two calls of Move, which shows that the second call does
// not announce again.
TEST_F(LaneMonsterAgentsTest, TheWaitingPointIsTwoCellsAndTheMarginAndIsAnnouncedOncePerApproach) {
    struct Case {
        float x;
        int arrivals;
    };
    // Grid 2 with the role at 0.
    for (const Case& c : {Case{4.001f, 1}, Case{4.002f, 0}}) {
        arrivals = 0;
        CommonMonsterAgent& walker = Walker(5002, c.x);
        // Failure does not mean that the walk was refused: Move returns it both when it starts a
        // walk and while one is under way. Only IsMoving tells the two states apart from standing
        // still.
        EXPECT_EQ(walker.Move(), Status::Failure);
        EXPECT_TRUE(walker.IsMoving()) << "a walk towards the role starts";
        EXPECT_EQ(walker.Move(), Status::Failure) << "also while walking";
        EXPECT_EQ(arrivals, c.arrivals) << c.x;
        // The runner goes first, then its monster, and a step of zero length runs the world
        // without adding time, so the second case starts without the first walker.
        trees.Remove(runner);
        Client::Character::MonsterManager::Instance().DestroyAllMonsters();
        world().Step(0.0f);
    }
}

// Half of the room is 20, so 24 is too far. The wrap subtracts a whole width, 24 - 40 = -16, and a
// single Move both relocates the monster and starts its walk. The next beat point is then counted
// from the new place: -16 + 2 = -14.
TEST_F(LaneMonsterAgentsTest, AnIdleMonsterMoreThanHalfARoomAwayIsPutOnTheRolesOtherSide) {
    // Scene width 40: 24 away becomes 16 away on the other side.
    CommonMonsterAgent& walker = Walker(5002, 24.0f);
    walker.Move();
    EXPECT_FLOAT_EQ(character->GetActorPosition().x, -16.0f);
    EXPECT_TRUE(walker.IsMoving()) << "then it walks towards the role";
    EXPECT_FLOAT_EQ(walker.NextBeatPosX(), -14.0f) << "the next cell from its start, towards the role";
}

TEST_F(LaneMonsterAgentsTest, AWalkingMonsterWrapsOnlyAtItsNextBeatPoint) {
    CommonMonsterAgent& walker = Walker(5002, 10.0f);
    walker.Move();
    ASSERT_TRUE(walker.IsMoving());
    EXPECT_FLOAT_EQ(walker.NextBeatPosX(), 8.0f);
    // The role moves 0.6 of the room away.
    Client::Character::CharacterManager::Instance().Role()->SetPosition({-14.0f, 0, 0});
    walker.Move();
    EXPECT_FLOAT_EQ(character->GetActorPosition().x, 10.0f) << "between beat points it walks on";
    // The walker is put on its beat point by hand instead of being walked there. It is still 22
    // from the role, so Move takes it to 8 - 40 = -32, which is 18 from the role on the other
    // side.
    character->SetPosition({8.0f, 0, 0});
    walker.Move();
    EXPECT_FLOAT_EQ(character->GetActorPosition().x, -32.0f) << "at the beat point, around the room";
}

TEST_F(LaneMonsterAgentsTest, TheFirstAttackNeedsNoCoolDownLaterOnesStrictlyMore) {
    CommonMonsterAgent& walker = Walker(5001, 2.0f);
    // Game time in quarter seconds, exact in floats.
    Platform::EngineLoopOptions options;
    // Four frames add up to exactly 1.0, which is what lets the test tell "more than" from "at
    // least". A step such as 0.1 has no exact binary form, and its sum could fall on either side
    // of the cool-down.
    options.frameDelta = 0.25f;
    Platform::EngineLoop loop(options);
    // Engine time and the world advance by the same quarter second, so cool-downs and running
    // casts stay in step.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            loop.RunFrame();
            world().Step(0.25f);
        }
    };
    frames(1);
    EXPECT_EQ(walker.CastSkill(1.0f, 7003), Status::Success);
    frames(4);
    // An unfinished cast could also make the next one fail. Asserting the idle state first leaves
    // the cool-down as the cause: 4 x 0.25 = 1.0 is refused, and one frame later 1.25 is accepted.
    ASSERT_TRUE(character->IsIdle());
    EXPECT_EQ(walker.CastSkill(1.0f, 7003), Status::Failure) << "exactly the cool-down";
    frames(1);
    EXPECT_EQ(walker.CastSkill(1.0f, 7003), Status::Success);
    frames(2);
    EXPECT_EQ(walker.ActiveAttack(0.0f), Status::Success) << "in range, not walking: entry 0 of the list";
    frames(4);
    EXPECT_EQ(walker.Attack(0.0f), Status::Failure) << "skill 1 does not exist";
}

TEST_F(LaneMonsterAgentsTest, PacingHasNoNearestMonsterToSpeedUp) {
    auto m = Client::Character::MonsterManager::Instance().SpawnMonster(5002, {8, 0, 0}, 0, -1, false);
    // The base speed is read before the pacer exists, so the later comparison covers all that the
    // pacer does in its two ticks.
    const float base = m->Character->characterData.MoveSpeed->Base();
    auto pacer = trees.Add<Client::LevelControlAgent>(AIAgentType::Monster, "lane/pace", {});
    TickTrees(2);
    auto* agent = pacer->GetAgent<Client::LevelControlAgent>();
    EXPECT_FALSE(agent->IsSpeeding());
    EXPECT_EQ(agent->GetActiveMonsterCount(), 0);
    EXPECT_FLOAT_EQ(m->Character->characterData.MoveSpeed->Base(), base);
    // No expectation follows; the event is sent while the pacer is still live, and the test needs
    // only that the trigger and the removal run through.
    Client::EventManager::Trigger(EventType::Monster_Arrive_WaitingPoint, std::any());
    trees.Remove(pacer);
}

}  // namespace
