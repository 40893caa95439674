/*
 * Checks curve evaluation and key editing against values that can be worked out by hand. The tests
 * cover plain and weighted tangents, steps, curves with too few keys, times outside the keys, and
 * the indices returned by edits. Each test builds its own curves, so they share no state and can
 * run in any order.
 */
#include "platform/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(AnimationCurveTest, HermiteBetweenKeys) {
    // Zero tangents: the smooth-step shape.
    AnimationCurve ease({Keyframe(0, 0), Keyframe(1, 1)});
    // With zero tangents the curve is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    // Tangents equal to the slope: a straight line, also over a longer segment.
    AnimationCurve line = AnimationCurve::Linear(2, 10, 6, 30);
    // The slope is (30 - 10) / (6 - 2) = 5, so time 3 gives 10 + 5 = 15 and 5.5 gives 10 + 17.5 =
    // 27.5.
    EXPECT_NEAR(line.Evaluate(3), 15, 1e-4f);
    EXPECT_NEAR(line.Evaluate(5.5f), 27.5f, 1e-4f);
    // Three keys: the segment is found by time.
    AnimationCurve three({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, -1), Keyframe(2, 0, -1, 0)});
    // Falls in the second segment, a straight line from 1 down to 0, as both of its tangents are
    // -1.
    EXPECT_NEAR(three.Evaluate(1.5f), 0.5f, 1e-5f);
}

TEST(AnimationCurveTest, WeightedTangents) {
    // Weights of one third are the plain Hermite curve.
    Keyframe a(0, 0, 0, 2, 1.0f / 3, 1.0f / 3), b(1, 1, 0.5f, 0, 1.0f / 3, 1.0f / 3);
    AnimationCurve weighted({a, b});
    Keyframe pa(0, 0, 0, 2), pb(1, 1, 0.5f, 0);
    AnimationCurve plain({pa, pb});
    for (float t : {0.1f, 0.3f, 0.5f, 0.77f, 0.95f}) EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-5f) << t;
    // Heavier weights pull the curve along the tangents for longer.
    Keyframe ha(0, 0, 0, 0), hb(1, 1, 0, 0);
    // Each key is weighted on the side facing the segment: out of the first, into the second.
    ha.weightedMode = WeightedMode::Out;
    ha.outWeight = 0.9f;
    hb.weightedMode = WeightedMode::In;
    hb.inWeight = 0.9f;
    AnimationCurve heavy({ha, hb});
    // Flat tangents held for longer keep the curve near 0 at first, clearly below the plain curve.
    EXPECT_LT(heavy.Evaluate(0.25f), plain.Evaluate(0.25f) * 0.9f);
    EXPECT_NEAR(heavy.Evaluate(0.5f), 0.5f, 1e-5f) << "symmetric weights keep the midpoint";
    EXPECT_FLOAT_EQ(heavy.Evaluate(1.0f), 1.0f);
    // Samples in steps of 0.05 to show that heavy weights do not make the curve turn back.
    float prev = -1;
    for (int i = 0; i <= 20; ++i) {
        float v = heavy.Evaluate(i / 20.0f);
        EXPECT_GE(v, prev);
        prev = v;
    }
}

TEST(AnimationCurveTest, StepsAndDegenerateCurves) {
    // An infinite out tangent holds the first value right up to the next key, whose own value
    // applies from its exact time.
    AnimationCurve step({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    // No keys evaluate to 0, and a single key gives its value at any time, even before it.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-5), 7);
}

TEST(AnimationCurveTest, WrapModes) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.SetPostWrapMode(WrapMode::Loop);
    c.SetPreWrapMode(WrapMode::Loop);
    EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5f);
    // Looping before the start counts back from the end: -0.25 + 1 = 0.75.
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
    c.SetPostWrapMode(WrapMode::PingPong);
    c.SetPreWrapMode(WrapMode::PingPong);
    // Ping-pong mirrors odd passes: 1.25 is 0.25 into the way back, so 0.75. At 2.25 the curve
    // runs forwards again.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
    c.SetPostWrapMode(WrapMode::Clamp);
    c.SetPreWrapMode(WrapMode::ClampForever);
    EXPECT_FLOAT_EQ(c.Evaluate(9), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(-9), 0);
}

TEST(AnimationCurveTest, KeyEditingKeepsTimeOrder) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    // Returns the index after sorting, so an earlier time takes index 0 and pushes the first key
    // back.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(0.5f, 6), -1) << "a key already sits at that time";
    ASSERT_EQ(c.length(), 3);
    // Moving time 0 to time 2 puts the key last and leaves times 0.5, 1 and 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 20)), 2);
    EXPECT_FLOAT_EQ(c[0].time, 0.5f);
    // Time 1 is taken by another key, so the move is refused.
    EXPECT_EQ(c.MoveKey(0, Keyframe(1, 1)), -1);
    // An index out of range is ignored. The final length of 2 also shows that the refused move
    // lost no key.
    c.RemoveKey(7);
    c.RemoveKey(0);
    EXPECT_EQ(c.length(), 2);
}

}  // namespace
