/*
 * Pins down the counting rules of Timer. The total picks the kind of timer, Increase moves the
 * current time towards it and returns whether the end is reached, and Exceed, Reset and Redefine
 * jump the state. The steps and totals compared exactly are binary fractions such as 0.5, so their
 * sums carry no rounding error.
 */
#include "engine/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using VantorEngine::Timer;

constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(TimerTest, NonPositiveTotalMakesAnEndlessTimer) {
    for (float total : {0.0f, -1.0f}) {
        Timer t(total);
        EXPECT_EQ(t.Total(), Inf);
        EXPECT_FALSE(t.Increase(1000));
        EXPECT_EQ(t.Current(), 1000);
        EXPECT_TRUE(t.IsNotExceed());
        EXPECT_EQ(t.Remain(), Inf);
        EXPECT_EQ(t.CurrentNormalized(), 1);
        EXPECT_FALSE(t.IsPositiveFinity());
        // Current and total are now both infinite, yet the timer must not count as ended, so
        // comparing the two values alone is not enough.
        t.Exceed();
        EXPECT_EQ(t.Current(), Inf);
        EXPECT_FALSE(t.IsExceed()) << "an endless timer never ends";
    }
}

TEST(TimerTest, CountsUpToTheTotalAndNeverPast) {
    Timer t(2);
    EXPECT_FALSE(t.Increase(0.5f));
    EXPECT_FALSE(t.Increase(0.5f));
    EXPECT_FALSE(t.Increase(0.5f));
    EXPECT_TRUE(t.Increase(0.5f));
    EXPECT_EQ(t.Current(), 2.0f);
    EXPECT_TRUE(t.Increase(1));
    EXPECT_EQ(t.Current(), 2.0f);

    Timer u(2);
    u.Increase(1.5f);
    // 1.5 + 1 would be 2.5; the time is cut to the total of 2, which leaves a remainder of 0 and
    // not -0.5.
    EXPECT_TRUE(u.Increase(1));
    EXPECT_EQ(u.Current(), 2.0f);
    EXPECT_EQ(u.Remain(), 0);
}

TEST(TimerTest, NonPositiveDeltaChangesNothing) {
    Timer t(3);
    t.Increase(1);
    EXPECT_FALSE(t.Increase(0));
    EXPECT_FALSE(t.Increase(-1));
    EXPECT_EQ(t.Current(), 1);
    t.Exceed();
    EXPECT_EQ(t.Current(), 3);
    EXPECT_TRUE(t.IsExceed());
    // The result tells the state, not whether this call moved the time: an ended timer answers
    // true even for an ignored delta.
    EXPECT_TRUE(t.Increase(-1));
}

TEST(TimerTest, RedefineAndDefaultTimers) {
    Timer t(5);
    // Redefine takes zero literally, as a timer that has already ended, while the constructor
    // turns zero into an infinite total.
    t.Redefine(0);
    EXPECT_TRUE(t.IsExceed());
    EXPECT_FALSE(t.IsNotExceed());
    EXPECT_TRUE(t.Increase(0.1f));
    EXPECT_EQ(t.Remain(), 0);
    EXPECT_EQ(t.CurrentNormalized(), 1);
    EXPECT_FALSE(t.IsPositiveFinity());

    t.Redefine(-5);
    EXPECT_EQ(t.Total(), Inf);
    EXPECT_FALSE(t.Increase(100));

    t.Redefine(3);
    t.Exceed();
    // Redefining with the same total still restarts the count from 0.
    t.Redefine(3);
    EXPECT_EQ(t.Current(), 0);
    EXPECT_TRUE(t.IsNotExceed());
    t.Increase(2);
    t.Reset();
    EXPECT_EQ(t.Current(), 0);

    Timer zero;
    EXPECT_EQ(zero.Total(), 0);
    EXPECT_TRUE(zero.IsExceed()) << "a default-made timer counts as ended";
}

TEST(TimerTest, NormalizedProgress) {
    Timer t(4);
    t.Increase(1);
    EXPECT_FLOAT_EQ(t.CurrentNormalized(), 0.25f);
    EXPECT_TRUE(t.IsPositiveFinity());
}

}  // namespace
