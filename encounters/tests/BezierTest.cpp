// The flight curve of drops: its ends, its midpoint and the clamping of t.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "encounters/drop/Bezier.h"

namespace {

using Client::Drop::Bezier;
using Platform::Vector3;

TEST(BezierTest, PointsAlongTheCurveWithTClamped) {
    const Vector3 p0(1.0f, 2.0f, 0.5f), p1(4.0f, 8.0f, 0.5f), p2(9.0f, 0.0f, -1.5f);
    // At t = 0.5 the weights (1-t)^2, 2t(1-t) and t^2 are 0.25, 0.5 and 0.25.
    const Vector3 mid = p0 * 0.25f + p1 * 0.5f + p2 * 0.25f;
    const struct {
        float t;
        Vector3 expected;
    } cases[] = {
        {0.0f, p0},
        {1.0f, p2},
        {0.5f, mid},
        {-1.0f, p0},
        {2.0f, p2},
        {std::numeric_limits<float>::infinity(), p2},
        {-std::numeric_limits<float>::infinity(), p0},
        {std::numeric_limits<float>::quiet_NaN(), p0},
    };
    // Infinities clamp to the end on their side. NaN compares false with everything, so a clamp
    // has to deal with it on purpose; the start point is expected for it.
    for (const auto& c : cases) {
        const Vector3 v = Bezier::GetPoint(p0, p1, p2, c.t);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << "t = " << c.t;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << "t = " << c.t;
        EXPECT_FLOAT_EQ(v.z, c.expected.z) << "t = " << c.t;
    }
    // A quarter of the way: 9/16 p0 + 6/16 p1 + 1/16 p2.
    const Vector3 q = Bezier::GetPoint(p0, p1, p2, 0.25f);
    // With the numbers put in, this is (9 + 24 + 9) / 16 = 2.625.
    EXPECT_FLOAT_EQ(q.x, (9.0f * 1.0f + 6.0f * 4.0f + 9.0f) / 16.0f);
    // The p2 term is missing because p2.y is 0, which leaves (18 + 48) / 16 = 4.125.
    EXPECT_FLOAT_EQ(q.y, (9.0f * 2.0f + 6.0f * 8.0f) / 16.0f);
}

}  // namespace
