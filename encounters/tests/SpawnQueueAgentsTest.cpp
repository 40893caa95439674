// The spawn-queue agents: runs over the placed slots, a generated queue repeating from its seed,
// a queue consumed beat by beat, and the scripts' lane rooms built on them.
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "characters/CharacterManager.h"
#include "encounters/ai/LaneMonsterAgents.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/SpawnQueueAgents.h"
#include "encounters/stage/AIInterface.h"

namespace {

using Client::AIAgentType;
using Client::AIInterface;
using Client::AISpawnMonsterInfo;
using Client::GenMonsterQueueAgent;
using Client::SpawnMonsterAgent;
using Client::TreeAgentManager;

// The fixture adds no set-up of its own. Each test that adds trees to the shared manager takes
// them out again before it ends, because the manager is a singleton that outlives the test.
class SpawnQueueTest : public StageTest::StageSandbox {
protected:
    TreeAgentManager& trees = TreeAgentManager::Instance();

    // Drops the second half of each slot, so two queues compare by the kind and order of their
    // slots alone.
    std::vector<int> Kinds(const GenMonsterQueueAgent& g) {
        std::vector<int> out;
        for (const auto& slot : g.Elements()) out.push_back(slot.first);
        return out;
    }
};

// Slots are placed by hand here, without a tree, so every check has a known queue to answer for.
TEST_F(SpawnQueueTest, RunsAndLastSlotsOfThePlacedQueue) {
    GenMonsterQueueAgent g;
    EXPECT_TRUE(g.IsQueueEmpty());
    g.Add(2);
    EXPECT_FALSE(g.CheckPreTwoEmpty()) << "one slot placed";
    EXPECT_FALSE(g.CheckPreOneEmpty());
    EXPECT_TRUE(g.CheckPreOneMonster());
    g.Reset();
    // Counts 1 + 1 + 0 + 2 + 2 + 2 = 8 monsters: kind 3 is a pair and kind 0 an empty slot that
    // still takes up a place.
    for (int kind : {1, 1, 0, 3, 3, 3}) g.Add(kind);
    EXPECT_EQ(g.GetMonsterCount(), 8);

    struct Case {
        const char* what;
        bool (GenMonsterQueueAgent::*check)(int32_t);
        int32_t count;
        bool expected;
    };
    // The run checks search the whole queue, not just its end: two singles are found although the
    // last three slots are pairs. The empty slot breaks a run, so the longest full run is the
    // closing 3, 3, 3 and a count of 4 fails even though five slots are full. Counts of 0 and
    // below are refused rather than trivially met.
    const Case cases[] = {
        {"two singles", &GenMonsterQueueAgent::CheckConsecutiveSingleCount, 2, true},
        {"three singles", &GenMonsterQueueAgent::CheckConsecutiveSingleCount, 3, false},
        {"three doubles", &GenMonsterQueueAgent::CheckConsecutiveDoubleCount, 3, true},
        {"four doubles", &GenMonsterQueueAgent::CheckConsecutiveDoubleCount, 4, false},
        {"four full", &GenMonsterQueueAgent::CheckConsecutiveAllCount, 4, false},
        {"three full", &GenMonsterQueueAgent::CheckConsecutiveAllCount, 3, true},
        {"one empty", &GenMonsterQueueAgent::CheckConsecutiveEmptyCount, 1, true},
        {"two empty", &GenMonsterQueueAgent::CheckConsecutiveEmptyCount, 2, false},
        {"a count of 0", &GenMonsterQueueAgent::CheckConsecutiveSingleCount, 0, false},
        {"a negative count", &GenMonsterQueueAgent::CheckConsecutiveAllCount, -1, false},
    };
    for (const Case& c : cases) EXPECT_EQ((g.*c.check)(c.count), c.expected) << c.what;
    // The CheckPre checks look back from the end instead, here at 3, 3, 3.
    EXPECT_TRUE(g.CheckPreThreeMonster());
    EXPECT_TRUE(g.CheckPreTwoMonster());
    EXPECT_FALSE(g.CheckPreThreeEmpty());

    // Initialize does not clear the queue, so a caller that wants a fresh one has to call Reset.
    g.Initialize({});
    EXPECT_EQ(g.GetMonsterCount(), 8) << "set-up keeps the placed slots";
    g.Reset();
    EXPECT_TRUE(g.IsQueueEmpty());
}

TEST_F(SpawnQueueTest, AGeneratedQueueRepeatsFromThePinnedTimeAndKeepsItsRules) {
    // Runs one whole generation and returns its kinds. The clock is pinned before the tree is
    // added, so whichever step reads the time gets the same ticks.
    auto generate = [&](int64_t ticks) {
        TreeAgentManager::SetLocalTimeSource([ticks] { return ticks; });
        auto runner = trees.Add<GenMonsterQueueAgent>(AIAgentType::SpawnMonster, "queue/gen", {});
        // The bound of 100 ticks turns a tree that does not finish into a failed status check
        // instead of a hang.
        for (int i = 0; i < 100 && !runner->IsFinished(); ++i) TickTrees();
        EXPECT_EQ(runner->GetStatus(), Platform::BehaviorTree::Status::Success);
        auto* g = runner->GetAgent<GenMonsterQueueAgent>();
        // Slots are added until the count reaches 6. The last one adds at most two, so a queue
        // standing at 5 that draws a pair ends at 7.
        EXPECT_GE(g->GetMonsterCount(), 6);
        EXPECT_LE(g->GetMonsterCount(), 7) << "stops at the first slot that reaches the count";
        EXPECT_FALSE(g->CheckConsecutiveEmptyCount(3));
        std::vector<int> kinds = Kinds(*g);
        // Starts at index 3, the first slot with three before it. 1, 2, 1, 3 breaks the rule,
        // while 1, 0, 1, 3 keeps it because the empty slot interrupts the run.
        for (size_t i = 3; i < kinds.size(); ++i) {
            const bool afterThreeFull = kinds[i - 3] && kinds[i - 2] && kinds[i - 1];
            EXPECT_FALSE(afterThreeFull && kinds[i] == 3) << "a pair after three full slots";
        }
        // The kinds were copied out above, so nothing read later depends on the removed tree.
        trees.Remove(runner);
        return kinds;
    };
    const std::vector<int> first = generate(638000000000000000);
    EXPECT_EQ(generate(638000000000000000), first);
    bool differs = false;
    // Neighbouring seeds may happen to give equal queues, so up to 19 are tried and one that
    // differs is enough.
    for (int64_t t = 1; t < 20 && !differs; ++t) differs = generate(638000000000000000 + t) != first;
    EXPECT_TRUE(differs) << "the seed decides the queue";
    // These trees were added with empty parameters and so carry no room number; the queue is
    // generated all the same, and just the filing is skipped with a warning.
    EXPECT_TRUE(Warned("GenMonsterQueueAgent.PrintAll: no room to file the queue under"));
}

TEST_F(SpawnQueueTest, AQueueIsConsumedOneSlotPerBeatUntilEmpty) {
    // Three slots of kind and monster id, the middle one empty, and a limit of two monsters alive
    // at once.
    AISpawnMonsterInfo info{{{1, 2001}, {0, 0}, {3, 2002}}, 2};
    auto runner = trees.Add<SpawnMonsterAgent>(AIAgentType::SpawnMonster, "queue/spawn", info);
    auto* agent = runner->GetAgent<SpawnMonsterAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->maxAliveMonsterCount, 2);
    TickTrees(3);
    EXPECT_EQ(agent->Queue().size(), 3u) << "no beat yet";
    // Beats 2 and 3 leave two slots and then one. The second beat is spent on the empty slot, so a
    // gap in the queue is a real pause of one beat.
    for (size_t left : {2u, 1u}) {
        AIInterface::OnBeatCountChanged(static_cast<int>(4 - left));
        EXPECT_TRUE(agent->beatCountChanged);
        TickTrees();
        EXPECT_FALSE(agent->beatCountChanged) << "the tree cleared it";
        EXPECT_EQ(agent->Queue().size(), left);
        EXPECT_TRUE(agent->HasMoreMonster());
    }
    // Beat 3 is announced a second time and still takes the last slot: the announcement counts,
    // not a change in the number. The second tick leaves the tree room to end.
    AIInterface::OnBeatCountChanged(3);
    TickTrees(2);
    EXPECT_FALSE(agent->HasMoreMonster());
    EXPECT_TRUE(runner->IsFinished());
    agent->Spawn();  // an empty queue: nothing
    EXPECT_TRUE(agent->Queue().empty());

    trees.Remove(runner);
    AIInterface::OnBeatCountChanged(4);
    EXPECT_FALSE(agent->beatCountChanged) << "unsubscribed on removal";
    EXPECT_TRUE(log().Messages(Platform::LogType::Error).empty());
    // The parameter is an int where the agent expects an AISpawnMonsterInfo. No error was logged
    // up to here, so the single one counted next comes from this call.
    auto wrong = trees.Add<SpawnMonsterAgent>(AIAgentType::SpawnMonster, "queue/spawn", 5);
    EXPECT_EQ(log().Messages(Platform::LogType::Error).size(), 1u);
    trees.Remove(wrong);
}

// The whole path through the script interface: a generator tree files a queue under the room, a
// spawn agent is created from that queue, and beats then consume the agent's copy.
TEST_F(SpawnQueueTest, TheScriptsFileARoomsQueueTakeItBeatByBeatAndPutMonstersOnTheLane) {
    SpawnRole();
    constexpr int kRoom = 103;
    EXPECT_TRUE(AIInterface::GetMonsterQueue(kRoom).empty());
    EXPECT_FALSE(AIInterface::CreateSpawnQueueAgent(kRoom, "queue/spawn")) << "no queue filed yet";
    EXPECT_EQ(AIInterface::GetSpawnQueueCount(), 0);

    TreeAgentManager::SetLocalTimeSource([] { return int64_t{638000000000000000}; });
    AIInterface::BuildMonsterQueue(kRoom, "queue/gen");
    const std::vector<int32_t> kinds = AIInterface::GetMonsterQueue(kRoom);
    int monsters = 0;
    // The same weights as the agent's own count: two for a pair, none for an empty slot, one
    // otherwise.
    for (int32_t kind : kinds) monsters += kind == 3 ? 2 : kind == 0 ? 0 : 1;
    EXPECT_GE(monsters, 6) << "the tree's count";
    // Here the tree was built for a room, so the warning seen with bare trees must be absent.
    EXPECT_FALSE(Warned("GenMonsterQueueAgent.PrintAll: no room to file the queue under"));

    ASSERT_TRUE(AIInterface::CreateSpawnQueueAgent(kRoom, "queue/spawn"));
    // The member SpawnMonsterAgent of AIInterface is the running tree, while the template argument
    // of the same name is the agent type inside it.
    auto* agent = AIInterface::SpawnMonsterAgent->GetAgent<SpawnMonsterAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->maxAliveMonsterCount, 2) << "the room's limit";
    EXPECT_EQ(AIInterface::GetSpawnQueueCount(), static_cast<int32_t>(kinds.size()));
    AIInterface::OnBeatCountChanged(1);
    TickTrees();
    EXPECT_EQ(AIInterface::GetSpawnQueueCount(), static_cast<int32_t>(kinds.size()) - 1);
    EXPECT_EQ(AIInterface::GetMonsterQueue(kRoom), kinds) << "the filed queue is copied, not taken";
    // Six monsters at two a slot need at least three slots, so one beat cannot have emptied the
    // queue.
    EXPECT_FALSE(AIInterface::HasNoMoreMonsters()) << "the room's spawn agent is the queue's";

    // A monster whose template runs its own tree is put on the lane agent instead.
    const int64_t id = AIInterface::SpawnLaneMonster(2101, 6, "lane/walk");
    auto monster = Client::Character::CharacterManager::Instance().GetCharacter(id);
    ASSERT_TRUE(monster && monster->agent);
    EXPECT_NE(monster->agent->GetAgent<Client::CommonMonsterAgent>(), nullptr);
    // An id of 0 is the failure result, so callers can test it without looking the character up.
    EXPECT_EQ(AIInterface::SpawnLaneMonster(999999, 6, "lane/walk"), 0) << "no such template";
    AIInterface::RemoveSpawnMonsterAgent();
    EXPECT_EQ(AIInterface::GetSpawnQueueCount(), 0);
}

}  // namespace
