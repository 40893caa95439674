/*
 * Drives the game clock frame by frame on a simulated engine loop and checks the deltas and time
 * scales it produces. Each Frame() first runs the engine, which moves Platform::Time on, and then
 * updates TimeManager, which reads it; the order matters. After a reset, a resume or a return from
 * the background, the next update yields zero, so tests run a frame first when they need a normal
 * delta. TimeManager is a process-wide singleton and is reset on both sides of each test.
 */
#include "app/TimeManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/EngineLoop.h"
#include "testsupport/EngineTest.h"

namespace {

using Client::TimeManager;

class TimeManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tm().ResetForTests();
        Platform::EngineLoopOptions o;
        // Every expected 0.02 in these tests comes from this step.
        o.frameDelta = 0.02f;
        loop = std::make_unique<Platform::EngineLoop>(o);
    }
    void TearDown() override {
        loop.reset();
        tm().ResetForTests();
        EngineTest::TearDown();
    }
    static TimeManager& tm() { return TimeManager::Instance(); }
    // One engine frame, then the game clock's update as the game's first tick step.
    float Frame() {
        loop->RunFrame();
        tm().Update();
        return tm().GetUnscaleDeltaTime();
    }
    std::unique_ptr<Platform::EngineLoop> loop;
};

TEST_F(TimeManagerTest, FirstUpdateAfterResetDropsTheDelta) {
    tm().Reset();
    log().Clear();
    EXPECT_EQ(Frame(), 0.0f);
    // The line reports the measured 0.02 even though the update returned 0, and is written only
    // for a dropped frame: the count stays at 1 after the next one.
    EXPECT_EQ(log().Messages(), (std::vector<std::string>{"[f=1, t=0.020] [TimeManager.Update]   unscaleDeltaTime:0.02"}));
    EXPECT_FLOAT_EQ(Frame(), 0.02f);
    EXPECT_EQ(log().Messages().size(), 1u);
}

TEST_F(TimeManagerTest, PauseYieldsZeroAndOneZeroFollowsTheResume) {
    Frame();
    tm().OnPause(true);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
    log().Clear();
    EXPECT_EQ(Frame(), 0.0f);
    EXPECT_EQ(Frame(), 0.0f);
    EXPECT_TRUE(log().Messages().empty()) << "paused frames write no line";
    tm().SetSpecialTimeScale(0.3f);
    EXPECT_EQ(Platform::Time::timeScale(), 0.0f) << "factors set while paused wait for the resume";
    tm().OnPause(false);
    // The resume applies the factor stored during the pause: 1 * 1 * 0.3.
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0.3f);
    EXPECT_EQ(Frame(), 0.0f);
    EXPECT_EQ(log().Messages().size(), 1u);
    EXPECT_FLOAT_EQ(Frame(), 0.02f);
}

TEST_F(TimeManagerTest, ScalesCombineAndListenersHearChanges) {
    std::vector<float> global, special;
    tm().AddGlobalTimeScaleChanged(TimeManager::Listener([&](float v) { global.push_back(v); }));
    tm().AddSpecialTimeScaleChanged(TimeManager::Listener([&](float v) { special.push_back(v); }));
    tm().SetGlobalBaseTimeScale(2);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 2);
    tm().SetGlobalExtraTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
    // Global listeners get the product of base and extra, first 2 * 1 and then 2 * 0.5, not the
    // factor just set.
    EXPECT_EQ(global, (std::vector<float>{2, 1}));
    // Puts a value in the engine that the factors cannot give, so a skipped update shows as 7 and
    // a recomputed one as 2 * 0.5 * 1 = 1.
    Platform::Time::SetTimeScale(7);
    tm().SetGlobalBaseTimeScale(2);  // equal: nothing, not even the engine scale
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 7);
    EXPECT_EQ(global.size(), 2u);
    tm().SetSpecialTimeScale(1);
    tm().SetSpecialTimeScale(1);  // the special factor always raises
    EXPECT_EQ(special, (std::vector<float>{1, 1}));
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
    tm().Reset();
    tm().SetGlobalBaseTimeScale(3);
    EXPECT_EQ(global.size(), 2u) << "listeners added before Reset are gone";
}

TEST_F(TimeManagerTest, ListenerAddedTwiceIsCalledTwiceAndRemovalTakesTheLast) {
    int calls = 0;
    // Kept in a variable because removal has to be given the same listener that was added.
    TimeManager::Listener l([&](float) { ++calls; });
    tm().AddGlobalTimeScaleChanged(l);
    tm().AddGlobalTimeScaleChanged(l);
    tm().SetGlobalBaseTimeScale(2);
    EXPECT_EQ(calls, 2);
    tm().RemoveGlobalTimeScaleChanged(l);
    tm().SetGlobalBaseTimeScale(3);
    // Two calls from the first change plus one from the second: one removal took away one of the
    // two entries.
    EXPECT_EQ(calls, 3);
}

TEST_F(TimeManagerTest, ReturningFromTheBackgroundDropsOneFrame) {
    Frame();
    Frame();
    tm().OnApplicationPause(true);
    tm().OnApplicationPause(false);
    tm().OnApplicationFocus(true);
    auto m = log().Messages();
    // The three notifications wrote the last three lines, so the third from the end belongs to the
    // pause. Only one frame is dropped for all of them together.
    EXPECT_EQ(m[m.size() - 3].substr(m[m.size() - 3].find("] ") + 2), "[TimeManager.OnApplicationPause]   pause:True");
    EXPECT_EQ(m.back().substr(m.back().find("] ") + 2), "[TimeManager.OnApplicationFocus]   focus:True");
    EXPECT_EQ(Frame(), 0.0f);
    EXPECT_FLOAT_EQ(Frame(), 0.02f);
    EXPECT_FLOAT_EQ(tm().GetGlobalDeltaTime(), 0.02f);
}

TEST_F(TimeManagerTest, ASlowFrameYieldsItsRealLength) {
    Frame();
    Frame();
    // Comes on top of the loop's own step: 0.48 + 0.02 = 0.5. The unscaled delta keeps all of it,
    // while the engine's deltaTime is cut to its maximum.
    loop->simulatedClock()->Advance(0.48);  // this frame takes 0.5 s of real time
    EXPECT_FLOAT_EQ(Frame(), 0.5f);
    EXPECT_FLOAT_EQ(Platform::Time::deltaTime(), Platform::Time::maximumDeltaTime()) << "game time stays bounded";
}

}  // namespace
