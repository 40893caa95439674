// A monster's agent: its start from the last beat, the beats it hears and what its removal clears.
#include <gtest/gtest.h>

#include "StageSandbox.h"
#include "encounters/TreeAgentManager.h"
#include "encounters/ai/MetronomeMonsterAgent.h"
#include "encounters/stage/AIInterface.h"

namespace {

using Client::AIAgentType;
using Client::AIInterface;
using Client::AIMonsterInfo;
using Client::MetronomeMonsterAgent;
using Client::TreeAgentManager;

class MetronomeMonsterAgentTest : public StageTest::StageSandbox {
protected:
    TreeAgentManager& trees = TreeAgentManager::Instance();
};

TEST_F(MetronomeMonsterAgentTest, StartsFromTheLastBeatHearsTheNextAndIsClearedOnRemoval) {
    AIInterface::OnBeatCountChanged(5);
    auto runner = trees.Add<MetronomeMonsterAgent>(AIAgentType::Monster, "monster/beat", AIMonsterInfo{nullptr, true});
    auto* agent = runner->GetAgent<MetronomeMonsterAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->BeatCount, 5) << "spawned between two beats";
    TickTrees();
    EXPECT_EQ(agent->Counter_Beat, 5) << "the tree reads the property";

    runner->Active = false;
    AIInterface::OnBeatCountChanged(6);
    EXPECT_EQ(agent->BeatCount, 6) << "beats are stored while inactive";
    runner->Active = true;
    TickTrees();
    EXPECT_EQ(agent->Counter_Beat, 6);

    agent->Counter_2 = 9;
    trees.Remove(runner);
    EXPECT_EQ(agent->BeatCount, 0);
    EXPECT_EQ(agent->Counter_Beat, 0);
    EXPECT_EQ(agent->Counter_2, 0);
    AIInterface::OnBeatCountChanged(7);
    EXPECT_EQ(agent->BeatCount, 0) << "unsubscribed";

    // The pooled object is reused and starts afresh from the current beat.
    auto reused = trees.Add<MetronomeMonsterAgent>(AIAgentType::Monster, "monster/beat", AIMonsterInfo{});
    ASSERT_EQ(reused->GetAgent<MetronomeMonsterAgent>(), agent);
    EXPECT_EQ(agent->BeatCount, 7);
    EXPECT_EQ(agent->Counter_2, 0);
    EXPECT_TRUE(log().Messages(Platform::LogType::Error).empty());
}

TEST_F(MetronomeMonsterAgentTest, AnArgumentThatIsNoMonsterInfoIsLoggedAndLeavesNoMonster) {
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

}  // namespace
