/*
 * Pins down how numeric attributes are computed: a value is base * ratio + addition, clamped to
 * its bounds and cached until a part is set again. A range and a random read are built from two
 * such values as minimum and maximum. The range stores a third number and clamps it on writing,
 * while the random one draws anew between its bounds on each read. The random draws come from one
 * shared generator, so those tests build a seeded world before the first read.
 */
#include "characters/AttributeVariable.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "combattest/CombatWorld.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

using Client::AttributeVariable;
using Client::AttributeVariableRandom;
using Client::AttributeVariableRange;

namespace {

class AttributeVariableTest : public TestSupport::EngineTest {};

std::vector<float> AttackReads(int seed, int count) {
    // Never used by name: building it with the seed restarts the shared draw sequence, so it has
    // to stand before the first read.
    CombatTest::CombatWorld world(seed);
    AttributeVariableRandom attack(90.0f, 110.0f);
    std::vector<float> reads;
    for (int i = 0; i < count; ++i) reads.push_back(attack.Value());
    return reads;
}

}  // namespace

TEST_F(AttributeVariableTest, ValueIsTheClampedSumCachedUntilAPartChanges) {
    // The steps run in order on one variable, so each starts from the parts, bounds and cache that
    // the previous step left; moving one changes later results. For example the fourth gives 5 * 2
    // - 20 = -10, raised to the lower bound 0 that the second step set.
    struct Step {
        const char* what;
        void (*change)(AttributeVariable&);
        float expected;
    };
    const Step steps[] = {
        {"parts (5, 1, 2)", [](AttributeVariable&) {}, 11.0f},
        {"bounds 0..3 leave the cache", [](AttributeVariable& v) { v.SetRange(0.0f, 3.0f); }, 11.0f},
        {"the same base again clamps", [](AttributeVariable& v) { v.SetBase(5.0f); }, 3.0f},
        {"below the lower bound", [](AttributeVariable& v) { v.SetAddition(-20.0f); }, 0.0f},
        {"ratio 0 leaves the addition", [](AttributeVariable& v) {
             v.SetRange(-100.0f, 100.0f);
             v.SetAddition(-7.0f);
             v.SetRatio(0.0f);
         }, -7.0f},
        {"redefine", [](AttributeVariable& v) { v.Redefine(2.0f, 0.5f, 3.0f); }, 6.5f},
        // With crossed bounds the lower one is tested first.
        {"crossed bounds", [](AttributeVariable& v) {
             // 1 * 3 + 0.5 = 3.5 lies under the lower bound 10, so 10 comes back although it
             // exceeds the upper bound 5.
             v.SetRange(10.0f, 5.0f);
             v.SetBase(1.0f);
         }, 10.0f},
    };
    AttributeVariable v(5.0f, 1.0f, 2.0f);
    for (const auto& s : steps) {
        s.change(v);
        EXPECT_EQ(v.Value(), s.expected) << s.what;
    }
    // Clamping changes the result, not the parts: the base is from the last step, the other two
    // from the redefinition.
    EXPECT_EQ(v.Base(), 1.0f);
    EXPECT_EQ(v.Addition(), 0.5f);
    EXPECT_EQ(v.Ratio(), 3.0f);
}

TEST_F(AttributeVariableTest, TheDefaultBoundsAreTheFiniteFloats) {
    // The product overflows to infinity, which the default upper bound brings back to the largest
    // finite float; the negative ratio below does the same at the other end.
    AttributeVariable huge(std::numeric_limits<float>::max(), 0.0f, 2.0f);
    EXPECT_EQ(huge.Value(), std::numeric_limits<float>::max());
    AttributeVariable low(std::numeric_limits<float>::max(), 0.0f, -2.0f);
    EXPECT_EQ(low.Value(), std::numeric_limits<float>::lowest());
}

TEST_F(AttributeVariableTest, ARangeClampsOnlyWhenItsValueIsWritten) {
    AttributeVariableRange hp(0.0f, 100.0f, 50.0f);
    EXPECT_EQ(hp.Value(), 50.0f);
    hp.Max()->SetBase(200.0f);
    EXPECT_EQ(hp.Value(), 50.0f);
    hp.Max()->SetBase(10.0f);
    EXPECT_EQ(hp.Value(), 50.0f) << "a lowered maximum does not touch the stored value";
    hp.SetValue(50.0f);
    EXPECT_EQ(hp.Value(), 10.0f);
    hp.SetValue(-3.0f);
    EXPECT_EQ(hp.Value(), 0.0f);
    hp.SetValue(7.5f);
    EXPECT_EQ(hp.Value(), 7.5f);

    // Minimum above maximum: the maximum is tested first.
    hp.Redefine(20.0f, 0.0f, 1.0f, 10.0f, 0.0f, 1.0f, 5.0f);
    EXPECT_EQ(hp.Value(), 20.0f);
    hp.SetValue(30.0f);
    EXPECT_EQ(hp.Value(), 10.0f);

    // The long form: parts of each bound, then the value.
    AttributeVariableRange mp(1.0f, 1.0f, 2.0f, 10.0f, 5.0f, 2.0f, 100.0f);
    EXPECT_EQ(mp.Min()->Value(), 3.0f);
    EXPECT_EQ(mp.Value(), 25.0f);

    // A bound object is shared: changes through another holder reach the range.
    auto max = std::make_shared<AttributeVariable>(40.0f, 0.0f, 1.0f);
    mp.SetMax(max);
    mp.SetValue(100.0f);
    EXPECT_EQ(mp.Value(), 40.0f);
    // A refused null leaves the previous bound in place.
    EXPECT_THROW(mp.SetMax(nullptr), Platform::ArgumentNullException);
    EXPECT_EQ(mp.Max(), max);
}

TEST_F(AttributeVariableTest, RandomReadsRepeatForTheSameSeedAndStayInTheirBounds) {
    const auto a = AttackReads(7, 100);
    const auto b = AttackReads(7, 100);
    EXPECT_EQ(a, b);
    for (float r : a) {
        EXPECT_GE(r, 90.0f);
        EXPECT_LT(r, 110.0f);
    }
    EXPECT_NE(a, AttackReads(8, 100));
    // A read is not cached: two in a row differ.
    EXPECT_NE(a[0], a[1]);

    CombatTest::CombatWorld world(7);
    AttributeVariableRandom same(42.0f, 42.0f);
    EXPECT_EQ(same.Value(), 42.0f);
    EXPECT_EQ(same.Value(), 42.0f);
    // Crossed bounds are not checked: the draw runs downwards from the minimum.
    AttributeVariableRandom crossed(10.0f, 0.0f);
    const float r = crossed.Value();
    EXPECT_LE(r, 10.0f);
    EXPECT_GT(r, 0.0f);
}

TEST_F(AttributeVariableTest, ARandomReadIsMinPlusSpanTimesOneDoubleMadeFloat) {
    CombatTest::CombatWorld world(3);
    // A copy of the generator, so drawing from it does not advance the shared one. It is taken
    // before the variable exists, so the match below also shows that neither construction nor
    // redefinition uses up a draw.
    Platform::RandomSource reference = AttributeVariableRandom::Generator();
    AttributeVariableRandom attack(0.0f, 1.0f, 1.0f, 100.0f, 20.0f, 0.5f);
    attack.Redefine(10.0f, 2.0f, 1.0f, 100.0f, 20.0f, 0.5f);  // 12 .. 70
    for (int i = 0; i < 5; ++i) {
        const float r = static_cast<float>(reference.NextDouble());
        // Compared exactly, so the draw must become a float before the multiplication, as it does
        // here.
        EXPECT_EQ(attack.Value(), 12.0f + (70.0f - 12.0f) * r);
    }
    // The short form also resets addition and ratio: with the old ones kept, the bounds would read
    // 1 * 1 + 2 = 3 and 3 * 0.5 + 20 = 21.5.
    attack.Redefine(1.0f, 3.0f);
    EXPECT_EQ(attack.Min()->Value(), 1.0f);
    EXPECT_EQ(attack.Max()->Value(), 3.0f);
}
