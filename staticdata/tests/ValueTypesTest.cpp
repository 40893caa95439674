/*
 * Checks Decimal through its text and its raw words, the difference between an absent and an empty
 * NullableString, and the zero values of the value kinds. Text goes in through TryParse and out
 * through ToString, while two tests also read or fill the stored words directly, so a mistake
 * shared by parser and formatter would still show. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "staticdata/ValueTypes.h"

using namespace StaticData;

namespace {
// The platform's equality of quaternions compares rotations, so zeros are checked by component.
inline bool AllZero(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }
inline bool AllZero(const Color& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }
}  // namespace

TEST(StaticDataDecimal, TextRoundTripsKeepTheScale) {
    struct Case {
        const char* text;
        const char* back;
    };
    // In 792281625142643375935439503.355, two decimals would need the digits
    // 79228162514264337593543950336, which is 2^96 and one too many for 96 bits, so one decimal is
    // kept and the result ends in .4. With .3549 the same step rounds down to ...335, which fits.
    const Case cases[] = {
        {"0", "0"},          {"1.50", "1.50"},     {"-0.25", "-0.25"}, {"0.1", "0.1"},
        {"12.5-", "-12.5"},  {"+7", "7"},          {"-0", "0"},        {"0.00", "0.00"},
        {".5", "0.5"},       {"5.", "5"},          {"1,000", "1000"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        // more fractional digits than fit are rounded half away from zero
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"-0.00000000000000000000000000014", "-0.0000000000000000000000000001"},
        // a rounding that carries past 2^96 gives up one fractional digit
        {"7.92281625142643375935439503355", "7.922816251426433759354395034"},
        {"792281625142643375935439503.355", "792281625142643375935439503.4"},
        {"-792281625142643375935439503.3551", "-792281625142643375935439503.4"},
        {"792281625142643375935439503.3549", "792281625142643375935439503.35"},
        {"7.92281625142643375935439503354", "7.9228162514264337593543950335"},
        {"79228162514264337593543950335.4", "79228162514264337593543950335"},
    };
    for (const auto& c : cases) {
        Decimal d;
        ASSERT_TRUE(Decimal::TryParse(c.text, d)) << c.text;
        EXPECT_EQ(d.ToString(), c.back) << c.text;
        EXPECT_TRUE(d.IsValid()) << c.text;
    }
    // The number is held as digits and a scale: 0.1 is the integer 1 with scale 1.
    Decimal tenth;
    ASSERT_TRUE(Decimal::TryParse("0.1", tenth));
    EXPECT_EQ(tenth.lo, 1u);
    EXPECT_EQ(tenth.Scale(), 1);
}

TEST(StaticDataDecimal, MalformedTextIsRefused) {
    // The largest value is 2^96 - 1, so the text ending in 336 is the first whole number refused.
    for (const char* text : {"", "-", ".", "1e3", "abc", "1.2.3", "--1", "-1-", "1 2", "NaN",
                             "79228162514264337593543950336", ",1",
                             // in range by its digits, out of it once rounded
                             "79228162514264337593543950335.5"}) {
        Decimal d;
        EXPECT_FALSE(Decimal::TryParse(text, d)) << text;
    }
}

TEST(StaticDataDecimal, StoredWordsFormatAsTheirValue) {
    Decimal d;
    d.lo = 150;
    // The scale sits from bit 16 up, beside the sign bit: 150 with scale 2 and the sign reads
    // -1.50, trailing zero included.
    d.flags = (2u << 16) | Decimal::SignBit;
    EXPECT_EQ(d.ToString(), "-1.50");
    Decimal big;
    big.lo = big.mid = big.hi = 0xFFFFFFFFu;
    big.flags = 28u << 16;
    EXPECT_EQ(big.ToString(), "7.9228162514264337593543950335");
}

TEST(StaticDataNullableString, AbsentAndEmptyDiffer) {
    NullableString absent;
    NullableString empty("");
    EXPECT_TRUE(absent.IsNull());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_NE(absent, empty);
    EXPECT_FALSE(absent == "");
    EXPECT_TRUE(empty == "");
    // str() gives the same text for both, so only IsNull or a comparison tells them apart.
    EXPECT_EQ(absent.str(), "");
    EXPECT_EQ(NullableString(static_cast<const char*>(nullptr)), absent);
    const NullableString x("x");
    const std::string& s = x;
    EXPECT_EQ(s, "x");
}

TEST(StaticDataValueKinds, ZeroValueClearsEveryComponent) {
    EXPECT_TRUE(AllZero(ZeroValue<Quaternion>())) << "quaternion";
    EXPECT_TRUE(AllZero(ZeroValue<Color>()));
    EXPECT_EQ(ZeroValue<Vector2>().x, 0.0f);
    EXPECT_EQ(ZeroValue<Vector2>().y, 0.0f);
}
