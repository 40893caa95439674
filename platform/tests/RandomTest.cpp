/*
 * Checks that random sequences repeat for a given seed and that draws respect their bounds.
 * RandomSource objects each carry their own state, while Random is one generator shared by the
 * process, so the test that seeds it resets it at the end.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Platform;

namespace {

// Mixes the kinds of draw, 200 values in all, so two sources agree only if each kind consumes the
// state in step. Float and int results fit a double exactly, so they can be compared with ==.
std::vector<double> Draw(RandomSource& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(r.Range(-2.0f, 3.0f));
        out.push_back(r.Range(0, 7));
        out.push_back(r.Next(11));
        out.push_back(r.NextDouble());
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequences) {
    RandomSource a(1234), b(1234), c(1235);
    auto sa = Draw(a);
    EXPECT_EQ(sa, Draw(b));
    EXPECT_NE(sa, Draw(c));
    a.Seed(1234);
    EXPECT_EQ(Draw(a), sa) << "re-seeding restarts the sequence";

    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0.0f, 1.0f));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0.0f, 1.0f), first[static_cast<size_t>(i)]);
    Random::ResetForTests();
}

TEST(RandomTest, Ranges) {
    RandomSource r(7);
    bool sawMax = false, sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // The float range may return its upper bound, while the int range below stops one short of
        // it: 3 to 6 yields 3, 4 or 5.
        ASSERT_LE(f, 2.0f);
        int n = r.Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        sawMax |= n == 5;
        sawMin |= n == 3;
        // With reversed bounds the first is still included and the second still excluded, so this
        // yields 5, 4 or 3.
        int k = r.Range(5, 2);
        ASSERT_GT(k, 2);
        ASSERT_LE(k, 5);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int m = r.Next(4);
        ASSERT_GE(m, 0);
        ASSERT_LT(m, 4);
    }
    EXPECT_TRUE(sawMax && sawMin);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-5), 0);
    EXPECT_EQ(r.Range(9, 9), 9);
    EXPECT_EQ(r.Next(4, 4), 4);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    // The full int span does not overflow.
    int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
