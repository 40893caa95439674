/*
 * Compares formatted text with literal results for placeholders, number formats, shortest float
 * text, malformed formats and types with their own conversion. In the table tests the Format calls
 * run while the array is built, so an exception there fails the test before any row is compared.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Exception.h"

namespace {

using Platform::Format;

TEST(Format, PlaceholdersAlignmentAndBraces) {
    struct Case {
        std::string got, want;
    };
    // A positive width pads on the left and a negative one on the right. Doubled braces stand for
    // one literal brace, so "{{{0}}}" reads as an escaped brace, the placeholder, then another
    // escaped brace.
    const Case cases[] = {
        {Format("{0} and {1}", 1, "two"), "1 and two"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("{{{0}}}", 7), "{7}"},
        {Format("{0}", true), "True"},
        {Format("{0}", false), "False"},
        {Format("{0}", nullptr), ""},
        {Format("{0}", std::string("text")), "text"},
        {Format("{0}", -12345678901LL), "-12345678901"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, NumberFormats) {
    struct Case {
        std::string got, want;
    };
    // Ties move away from zero: 2.5 under F0 gives 3 and 0.125 under F2 gives 0.13, both values
    // being exact in binary. A result that rounds to zero loses its sign, as -0.001 does. D counts
    // digits without the sign, so -7 under D3 is "-007", and X shows a negative int as 32-bit
    // two's complement. Under G7, 9999999.5 rounds up to an eight-digit number and so switches to
    // exponent form.
    const Case cases[] = {
        {Format("{0:F3}", 12.0f), "12.000"},
        {Format("{0:F3}", 0.25f), "0.250"},
        {Format("{0:F3}", 31.0456f), "31.046"},
        {Format("{0:F2}", -0.001), "0.00"},
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F2}", 0.125), "0.13"},
        {Format("{0:N2}", 1234567.891), "1,234,567.89"},
        {Format("{0:D4}", 42), "0042"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:E2}", 12345.0), "1.23E+004"},
        {Format("{0:P1}", 0.256), "25.6 %"},
        {Format("{0:0.00}", 3.14159), "3.14"},
        {Format("{0:0.##}", 2.5), "2.5"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:00}", 5), "05"},
        {Format("{0:F2}", 1.5f), "1.50"},
        // General form: ties are cut away from zero from the exact digits, not to even.
        {Format("{0:G7}", 1048576.5f), "1048577"},
        {Format("{0:G7}", -1048575.5f), "-1048576"},
        {Format("{0:G2}", 0.125), "0.13"},
        {Format("{0:G7}", 9999999.5), "1E+07"},
        {Format("{0:G15}", 1.0 / 3), "0.333333333333333"},
        {Format("{0:G7}", std::numeric_limits<float>::max()), "3.402823E+38"},
        {Format("{0:G7}", 1e-5f), "1E-05"},
        {Format("{0:G15}", 4.9406564584124654e-324), "4.94065645841247E-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, ShortestRoundTripFloats) {
    struct Case {
        float value;
        const char* want;
    };
    // The rows bracket the switch to exponent form: 1234567 and 0.0001 stay plain, 1e7 and 0.00001
    // do not. The largest float needs eight digits to read back unchanged, one more than G7
    // prints.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::FloatToText(c.value), c.want) << c.value;
    EXPECT_EQ(Platform::DoubleToText(0.1), "0.1");
    // Doubles switch to exponent form later than floats: fifteen integer digits stay plain, 1e15
    // does not.
    EXPECT_EQ(Platform::DoubleToText(1e15), "1E+15");
    EXPECT_EQ(Platform::DoubleToText(123456789012345.0), "123456789012345");
    EXPECT_EQ(Format("{0}", std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(Format, MalformedFormatsThrow) {
    // In order: an index past the last argument, an unclosed placeholder, a lone closing brace, an
    // index that is not a number, and a comma without a width.
    EXPECT_THROW(Format("{1}", 1), Platform::FormatException);
    EXPECT_THROW(Format("{0", 1), Platform::FormatException);
    EXPECT_THROW(Format("}", 1), Platform::FormatException);
    EXPECT_THROW(Format("{x}", 1), Platform::FormatException);
    EXPECT_THROW(Format("{0,}", 1), Platform::FormatException);
}

struct Named {
    std::string ToString() const { return "Named!"; }
};

TEST(Format, ObjectsUseTheirOwnConversion) {
    EXPECT_EQ(Format("<{0}>", Named{}), "<Named!>");
    enum class E { A = 3 };
    // An enum prints its underlying number, not the enumerator's name.
    EXPECT_EQ(Format("{0}", E::A), "3");
}

}  // namespace
