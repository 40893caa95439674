// Template curves to key-frame curves and back.
#include <gtest/gtest.h>

#include "skills/CurveKeyFrameUtil.h"

using Client::CurveKeyFrameUtil;

// Turns a two-key template curve into platform key frames and back, comparing the second key field
// by field after each direction, and then evaluates a platform curve built from converted keys.
// Slopes become tangents and return as slopes, while a missing curve stays missing.
TEST(CurveKeyFrameUtilTest, ARoundTripKeepsEveryFieldButTheTangentMode) {
    auto weighted = std::make_shared<StaticData::CurveKeyFrame>();
    weighted->time = 0.5f;
    weighted->value = 2.0f;
    weighted->inSlope = -1.5f;
    weighted->outSlope = 3.0f;
    // Not zero, so that its loss shows: the key that comes back has 0 here.
    weighted->tangentMode = 7;
    weighted->weightedMode = 2;
    weighted->inWeight = 0.25f;
    weighted->outWeight = 0.75f;
    // The default key in front puts the filled one at index 1, which also checks that the order is
    // kept.
    CurveKeyFrameUtil::CurveKeyFrames from = std::vector<std::shared_ptr<StaticData::CurveKeyFrame>>{
        std::make_shared<StaticData::CurveKeyFrame>(), weighted};

    const auto keys = CurveKeyFrameUtil::ToKeyFrames(from);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 2u);
    const Platform::Keyframe& k = (*keys)[1];
    EXPECT_EQ(k.time, 0.5f);
    EXPECT_EQ(k.value, 2.0f);
    EXPECT_EQ(k.inTangent, -1.5f);
    EXPECT_EQ(k.outTangent, 3.0f);
    // The template stores the mode as a plain number; its 2 must match the platform's Out.
    EXPECT_EQ(k.weightedMode, Platform::WeightedMode::Out);
    EXPECT_EQ(k.inWeight, 0.25f);
    EXPECT_EQ(k.outWeight, 0.75f);

    const auto back = CurveKeyFrameUtil::ToCurveKeyFrames(keys);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    const auto& b = *(*back)[1];
    EXPECT_EQ(b.time, 0.5f);
    EXPECT_EQ(b.value, 2.0f);
    EXPECT_EQ(b.inSlope, -1.5f);
    EXPECT_EQ(b.outSlope, 3.0f);
    EXPECT_EQ(b.weightedMode, 2);
    EXPECT_EQ(b.inWeight, 0.25f);
    EXPECT_EQ(b.outWeight, 0.75f);
    EXPECT_EQ(b.tangentMode, 0) << "not carried";

    // The platform curve evaluates the converted keys.
    Platform::AnimationCurve curve(*CurveKeyFrameUtil::ToKeyFrames(
        std::vector<std::shared_ptr<StaticData::CurveKeyFrame>>{CurveKeyFrameUtil::ToCurveKeyFrame({0, 0.2f}),
                                                                CurveKeyFrameUtil::ToCurveKeyFrame({0.5f, 1.0f})}));
    // At the exact time of a key the curve gives that key's value, whatever the tangents between
    // the keys are.
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0.2f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);

    // No curve gives no curve, not an empty list of keys.
    EXPECT_FALSE(CurveKeyFrameUtil::ToKeyFrames(std::nullopt));
    EXPECT_FALSE(CurveKeyFrameUtil::ToCurveKeyFrames(std::nullopt));
}
