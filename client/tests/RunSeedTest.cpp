// The run seed reaches the fight's random sources before the first frame.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "characters/AttributeVariable.h"
#include "characters/CombatRandom.h"
#include "characters/CombatReset.h"
#include "encounters/TreeAgentManager.h"
#include "client/Main.h"
#include "platform/EngineLoop.h"
#include "platform/Random.h"
#include "run/RunOptions.h"
#include "testsupport/EngineTest.h"

namespace {

class RunSeedTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameTestSupport::ResetGameState();
    }
    // The loop and the objects created on it go before the shared state they ran on is reset.
    void TearDown() override {
        loop_.reset();
        GameTestSupport::ResetGameState();
        Client::CombatReset();
        EngineTest::TearDown();
    }
    // No frame is run, so what the tests see afterwards comes from creating the entry object
    // alone.
    void Start() {
        loop_ = std::make_unique<Platform::EngineLoop>(Platform::EngineLoopOptions{});
        loop_->Create<Client::Main>("Main");
    }
    std::unique_ptr<Platform::EngineLoop> loop_;
};

// What both generators give right after seeding with `seed`.
std::pair<float, float> FirstDraws(int seed) {
    // A generator's result depends on the draws before it, so the first test repeats this sequence
    // exactly: build the attack variable, draw from the engine, then read the attack value.
    Client::CombatRandom::Seed(seed);
    Client::AttributeVariableRandom attack(0.0f, 1000.0f);
    float engine = Platform::Random::value();
    return {engine, attack.Value()};
}

}  // namespace

TEST_F(RunSeedTest, TheEntryObjectSeedsTheFightAndSaysSo) {
    const auto seven = FirstDraws(7);
    // Drawing for seed 1 last leaves the generators away from 7, so the match at the end can only
    // come from Start.
    const auto one = FirstDraws(1);
    ASSERT_NE(seven, one);

    Client::Main::RunSeed = 7;
    Start();
    EXPECT_TRUE(log().Contains("] Seed: 7"));
    EXPECT_EQ(Client::CombatRandom::CurrentSeed(), 7);
    Client::AttributeVariableRandom attack(0.0f, 1000.0f);
    const float engine = Platform::Random::value();
    EXPECT_EQ(std::make_pair(engine, attack.Value()), seven);
}

TEST_F(RunSeedTest, WithoutASeedTheRunUsesOne) {
    Start();
    EXPECT_TRUE(log().Contains("] Seed: 1"));
    EXPECT_EQ(Client::CombatRandom::CurrentSeed(), 1);
}

TEST_F(RunSeedTest, ASimulatedRunPinsTheTreesLocalTimeByItsSeedAndAWallClockRunLeavesItRunning) {
    using Client::TreeAgentManager;
    constexpr int64_t kPinnedBase = 637134336000000000LL;
    Run::RunOptions options;
    options.seed = 7;
    EXPECT_TRUE(Run::RunLoopOptions(options).simulatedClock);
    EXPECT_EQ(TreeAgentManager::LocalTimeTicks(), kPinnedBase + 7);
    options.seed = 8;
    // Called for its side effect: besides returning the loop's options, it pins the trees' time to
    // the base plus the seed, here ending in 8.
    Run::RunLoopOptions(options);
    EXPECT_EQ(TreeAgentManager::LocalTimeTicks(), kPinnedBase + 8) << "the seed moves the trees' seed";

    // Removes the source pinned above; otherwise the last check would read the old value of base
    // plus 8 and fail.
    TreeAgentManager::SetLocalTimeSource(nullptr);
    options.wallClock = true;
    EXPECT_FALSE(Run::RunLoopOptions(options).simulatedClock);
    EXPECT_GT(TreeAgentManager::LocalTimeTicks(), kPinnedBase + 8) << "the wall clock's time, after 2020";
}
