/*
 * Checks the conversions between XML text and typed values, in both directions: floats, integers,
 * decimals, bools, chars, enumerations and white space. Tables of texts and values run through the
 * parsers and formatters, and the refusal tables preset the out value to something other than
 * zero, so a parser that left it alone on failure would be caught. The table of written floats is
 * shared by two tests, because the same texts must come out under a comma-decimal locale.
 * Enumeration tests work on descriptors found by name in the static-data registry.
 */
#include "staticdata/xml/XmlText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "staticdata/StaticDataSummary.h"

namespace {

namespace XT = StaticData::XmlText;

// The reference is to the entry FindEnum points at, not to a copy, so a FieldType can keep its
// address.
const StaticData::EnumInfo& Enum(const char* name) {
    const StaticData::EnumInfo* e = StaticData::StaticDataSummary::FindEnum(name);
    EXPECT_NE(e, nullptr) << name;
    return *e;
}

// Floats are written with at most seven significant digits, and with an exponent once the number
// needs more than seven places before the point: 1234567 stays plain, 1e7 becomes 1E+07. On the
// small side 0.0001 is plain and 0.00001 is not. Negative zero loses its sign.
void ExpectFloatTexts() {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.15f, "0.15"},
        {-2.5f, "-2.5"},
        {1.0f, "1"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {100000.0f, "100000"},
        {-0.0f, "0"},
        {FLT_MAX, "3.402823E+38"},
        {1048576.5f, "1048577"},  // a tie goes away from zero
        {0.1f, "0.1"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(XT::FormatFloat(c.value), c.text) << c.text;
    // Doubles get fifteen digits, which is why 0.1 comes out short; seventeen would give
    // 0.10000000000000001.
    EXPECT_EQ(XT::FormatDouble(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(XT::FormatDouble(1e100), "1E+100");
    EXPECT_EQ(XT::FormatDouble(0.1), "0.1");
}

TEST(XmlText, FloatsInTheGeneralForm) { ExpectFloatTexts(); }

TEST(XmlText, NumbersIgnoreTheProcessLocale) {
    const char* locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    // With a null name setlocale just reports the current locale. Its buffer may be overwritten by
    // the next call, hence the copy, which the last line needs to restore the process-wide
    // setting.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* set = nullptr;
    for (const char* l : locales)
        if ((set = std::setlocale(LC_ALL, l))) break;
    // A failed setlocale changes nothing, so there is nothing to restore before skipping.
    if (!set) GTEST_SKIP() << "no comma-decimal locale installed";
    ExpectFloatTexts();
    float f;
    EXPECT_TRUE(XT::TryParseFloat("12.5", f));
    EXPECT_EQ(f, 12.5f);
    // The comma is a group separator that is dropped, even where the locale makes it the decimal
    // sign: the result is 15, not 1.5.
    EXPECT_TRUE(XT::TryParseFloat("1,5", f));
    EXPECT_EQ(f, 15.0f);
    std::setlocale(LC_ALL, before.c_str());
}

TEST(XmlText, FloatGrammar) {
    struct Case {
        const char* text;
        double value;
    };
    // Commas are dropped wherever they follow a digit of the whole part, with no check of group
    // size, so "1,,2," is 12. Too small a number is accepted as zero (1e-400), while too large a
    // one is refused (1e39 below).
    const Case good[] = {
        {"1e3", 1000},      {"1,000", 1000},  {"1,5", 15},      {".5", 0.5},       {"5.", 5},
        {" 12.5 \n", 12.5}, {"-2.5E-1", -0.25}, {"+7", 7},       {"1,,2,", 12},     {"0.15", 0.15f},
        {"1e-400", 0},      {"3.4028235e38", FLT_MAX},
    };
    for (const auto& c : good) {
        float f = -1;
        EXPECT_TRUE(XT::TryParseFloat(c.text, f)) << c.text;
        EXPECT_EQ(f, static_cast<float>(c.value)) << c.text;
    }
    // The special names are matched exactly, so "nan" and "+Infinity" fail though "NaN" and
    // "Infinity" parse. A comma may not lead the number or follow its point.
    const char* bad[] = {"1e39", "nan", "+Infinity", "infinity", ",1", "1e", "1e+", "0x10", "1.000,5", "", "-",
                         ".", "1.2.3", "1 2", "e5", "5-", "1f"};
    for (const char* text : bad) {
        float f = -1;
        EXPECT_FALSE(XT::TryParseFloat(text, f)) << text;
        EXPECT_EQ(f, 0.0f) << text;
    }
    float f;
    EXPECT_TRUE(XT::TryParseFloat("Infinity", f) && std::isinf(f) && f > 0);
    EXPECT_TRUE(XT::TryParseFloat("-Infinity", f) && std::isinf(f) && f < 0);
    EXPECT_TRUE(XT::TryParseFloat("NaN", f) && std::isnan(f));

    double d;
    // The same text that overflows a float fits a double, whose own limit lies near 1.8e308.
    EXPECT_TRUE(XT::TryParseDouble("1e39", d));
    EXPECT_EQ(d, 1e39);
    EXPECT_FALSE(XT::TryParseDouble("1e309", d));
    EXPECT_TRUE(XT::TryParseDouble("0.1", d));
    EXPECT_EQ(d, 0.1);
}

TEST(XmlText, WrittenFloatsReadBack) {
    // Values of at most 7 significant digits come back exactly; others come back rounded.
    for (float v : {0.15f, -2.5f, 1e7f, 1e-5f, 3.25e-38f, 123456.7f, 1e-45f}) {
        float back;
        ASSERT_TRUE(XT::TryParseFloat(XT::FormatFloat(v), back)) << v;
        EXPECT_EQ(back, v);
    }
    float back;
    ASSERT_TRUE(XT::TryParseFloat(XT::FormatFloat(FLT_MAX), back));
    // FLT_MAX is written as 3.402823E+38, so the digits beyond the seventh are lost and a slightly
    // smaller float comes back.
    EXPECT_EQ(back, 3.402823e38f);
}

// Integers take surrounding blanks, one leading sign and leading zeros, but no comma, point or
// exponent: "1,000" is a float text and no integer text. The range is that of the target type.
TEST(XmlText, IntegersOfEveryWidth) {
    int32_t i = -1;
    EXPECT_TRUE(XT::TryParseInteger("+007", i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(XT::TryParseInteger(" -2147483648 ", i));
    EXPECT_EQ(i, INT32_MIN);
    for (const char* bad : {"1e3", "1.0", "2147483648", "-2147483649", "+", "", "1,000", "0x10", "5-", "1 2"}) {
        i = -1;
        EXPECT_FALSE(XT::TryParseInteger(bad, i)) << bad;
        EXPECT_EQ(i, 0) << bad;
    }
    uint8_t b = 9;
    // An unsigned target refuses a negative value, not the minus sign itself, so "-0" parses.
    EXPECT_FALSE(XT::TryParseInteger("256", b));
    EXPECT_FALSE(XT::TryParseInteger("-1", b));
    EXPECT_TRUE(XT::TryParseInteger("-0", b));
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(XT::TryParseInteger("255", b));
    EXPECT_EQ(b, 255);
    int8_t sb;
    EXPECT_TRUE(XT::TryParseInteger("-128", sb));
    EXPECT_EQ(sb, -128);
    EXPECT_FALSE(XT::TryParseInteger("128", sb));
    int64_t l;
    EXPECT_TRUE(XT::TryParseInteger("-9223372036854775808", l));
    EXPECT_EQ(l, INT64_MIN);
    EXPECT_FALSE(XT::TryParseInteger("9223372036854775808", l));
    uint64_t ul;
    EXPECT_TRUE(XT::TryParseInteger("18446744073709551615", ul));
    EXPECT_EQ(ul, UINT64_MAX);
    EXPECT_FALSE(XT::TryParseInteger("18446744073709551616", ul));
    EXPECT_EQ(XT::FormatInteger(int8_t{-5}), "-5");
    EXPECT_EQ(XT::FormatInteger(uint64_t{UINT64_MAX}), "18446744073709551615");
}

TEST(XmlText, WholeNumbersMeetTheFullGrammarAtItsEdges) {
    // Short whole numbers take a quicker road; longer ones, which overflow 64 bits, must come out
    // as the full grammar rounds them, and so must the sign of a zero.
    struct Case {
        const char* text;
        double value;
    };
    // The sixteen-character text with the value 1 shows that leading zeros add length but no size;
    // the 21-digit one is beyond 64 bits and must be rounded, not wrapped.
    const Case doubles[] = {
        {"123456789012345", 123456789012345.0},   {"-123456789012345", -123456789012345.0},
        {"123456789012345678901", 123456789012345678901.0}, {"0000000000000001", 1.0},
        {"007", 7.0},                               {" 42 ", 42.0},
    };
    for (const auto& c : doubles) {
        double d = -1;
        EXPECT_TRUE(XT::TryParseDouble(c.text, d)) << c.text;
        EXPECT_EQ(d, c.value) << c.text;
    }
    double d = 1;
    float f = 1;
    // Negative zero compares equal to zero, so the sign bit has to be tested separately.
    EXPECT_TRUE(XT::TryParseDouble("-0", d) && d == 0 && std::signbit(d));
    EXPECT_TRUE(XT::TryParseFloat("-0", f) && f == 0 && std::signbit(f));
    EXPECT_TRUE(XT::TryParseFloat("16777217", f));
    // 16777217 is 2^24 + 1, halfway between two floats, and rounds to the even neighbour 16777216.
    EXPECT_EQ(f, 16777216.0f);

    int16_t s = -1;
    // A plain narrowing to 16 bits would turn 999999999 into -13825; the range check has to come
    // before it.
    EXPECT_FALSE(XT::TryParseInteger("999999999", s));
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(XT::TryParseInteger("000032767", s));
    EXPECT_EQ(s, 32767);
    uint32_t u = 0;
    EXPECT_TRUE(XT::TryParseInteger("4294967295", u));
    EXPECT_EQ(u, UINT32_MAX);
    uint64_t ul = 0;
    // Nineteen nines lie above the signed 64-bit maximum but below the unsigned one, so this value
    // must not pass through a signed integer. Twenty nines overflow both.
    EXPECT_TRUE(XT::TryParseInteger("9999999999999999999", ul));
    EXPECT_EQ(ul, 9999999999999999999ull);
    EXPECT_FALSE(XT::TryParseInteger("99999999999999999999", ul));
}

// A decimal keeps its scale, so "1.50" does not shrink to "1.5". Its sign may also trail the
// number, which the float and integer grammars refuse, but two signs are an error.
TEST(XmlText, DecimalsKeepTheirDigits) {
    StaticData::Decimal d;
    ASSERT_TRUE(XT::TryParseDecimal("12.5-", d));
    EXPECT_EQ(XT::FormatDecimal(d), "-12.5");
    ASSERT_TRUE(XT::TryParseDecimal(" 0.1 ", d));
    // The value is the integer 1 with scale 1: digits in the first word, scale from bit 16 of the
    // last.
    EXPECT_EQ(d, (StaticData::Decimal{1, 0, 0, 1u << 16}));
    ASSERT_TRUE(XT::TryParseDecimal("1.50", d));
    EXPECT_EQ(XT::FormatDecimal(d), "1.50");
    ASSERT_TRUE(XT::TryParseDecimal("1,234.5", d));
    EXPECT_EQ(XT::FormatDecimal(d), "1234.5");
    ASSERT_TRUE(XT::TryParseDecimal("-0.00", d));
    EXPECT_EQ(XT::FormatDecimal(d), "0.00");
    // The last text is 2^96, one more than the 96 bits of digits can hold.
    for (const char* bad : {"1e3", "NaN", "Infinity", "-5-", ",1", "1.0,5", "", "79228162514264337593543950336"}) {
        d = StaticData::Decimal{7, 0, 0, 0};
        EXPECT_FALSE(XT::TryParseDecimal(bad, d)) << bad;
        EXPECT_EQ(d, StaticData::Decimal{}) << bad;
    }
}

TEST(XmlText, BoolsAndChars) {
    bool b = false;
    EXPECT_TRUE(XT::TryParseBool("TRUE", b) && b);
    EXPECT_TRUE(XT::TryParseBool(" fAlSe ", b) && !b);
    b = true;
    EXPECT_FALSE(XT::TryParseBool("1", b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(XT::TryParseBool("yes", b));
    EXPECT_EQ(XT::FormatBool(true), "True");

    char16_t c = 1;
    EXPECT_TRUE(XT::TryParseChar("\xE4\xB8\xAD", c));
    EXPECT_EQ(c, u'\u4E2D');
    EXPECT_EQ(XT::FormatChar(u'\u4E2D'), "\xE4\xB8\xAD");
    // The text must be exactly one UTF-16 unit. The four-byte sequence is valid UTF-8 but needs
    // two units; the last two entries are an overlong form and a cut-off sequence.
    for (const char* bad : {"ab", "\xF0\x9F\x98\x80", "", "\xC0\x80", "\xE4\xB8"}) {
        c = 1;
        EXPECT_FALSE(XT::TryParseChar(bad, c)) << bad;
        EXPECT_EQ(c, 0);
    }
    // A lone surrogate survives within one tree.
    const std::string lone = XT::FormatChar(char16_t{0xD800});
    EXPECT_TRUE(XT::TryParseChar(lone, c));
    EXPECT_EQ(c, 0xD800);

    // Below U+0020 just tab, line feed and carriage return pass. Surrogates fail here although
    // FormatChar and TryParseChar carry them.
    for (char16_t ok : {char16_t{9}, char16_t{10}, char16_t{13}, char16_t{0x20}, char16_t{0xFFFD}})
        EXPECT_TRUE(XT::IsXmlChar(ok)) << int(ok);
    for (char16_t no : {char16_t{0}, char16_t{1}, char16_t{0x1F}, char16_t{0xD800}, char16_t{0xDFFF},
                        char16_t{0xFFFE}, char16_t{0xFFFF}})
        EXPECT_FALSE(XT::IsXmlChar(no)) << int(no);
}

TEST(XmlText, EnumerationsByNameCombinationOrNumber) {
    const auto& ct = Enum("CharacterType");
    struct Case {
        int32_t value;
        const char* text;
    };
    // Names are joined in ascending order of their bits: 10 is 2 + 8, "Monster, Boss". If a bit
    // has no name the whole value is written as digits, so 257 is not "Player, 256".
    const Case written[] = {{3, "Player, Monster"}, {-1, "All"}, {0, "None"}, {10, "Monster, Boss"},
                            {256, "256"},           {257, "257"}, {-2, "-2"}};
    for (const auto& c : written) EXPECT_EQ(XT::FormatEnum(ct, c.value), c.text) << c.value;
    EXPECT_EQ(XT::FormatEnum(Enum("BuffCategory"), 3), "3");
    EXPECT_EQ(XT::FormatEnum(Enum("BuffCategory"), 4), "Debuff");

    // Reading is looser than writing: names come in any order, with or without blanks, and a
    // signed number stands for itself.
    const Case read[] = {{3, "Monster,Player"}, {3, " Player , Monster "}, {7, "+7"}, {-1, "All"},
                         {-5, "-5"},           {3, "Player, Monster"},    {128, "Npc"}};
    for (const auto& c : read) {
        int32_t v = 99;
        EXPECT_TRUE(XT::TryParseEnum(ct, c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    int32_t v = 0;
    EXPECT_TRUE(XT::TryParseEnum(Enum("DamageType"), "Top, Middle", v));
    EXPECT_EQ(v, 3);
    // Names are case-sensitive, a list may have no empty member, and a number must fit 32 signed
    // bits.
    for (const char* bad : {"player", "Player,", ",Player", "1st", "2147483648", "-", "", "Player Monster"}) {
        v = 99;
        EXPECT_FALSE(XT::TryParseEnum(ct, bad, v)) << bad;
        EXPECT_EQ(v, 0) << bad;
    }
    // Every written combination reads back.
    for (int32_t value : {0, 1, 3, 10, 255, -1, 256}) {
        ASSERT_TRUE(XT::TryParseEnum(ct, XT::FormatEnum(ct, value), v)) << value;
        EXPECT_EQ(v, value);
    }
}

// These calls choose the codec by the field's kind at run time, so the slot passed must have the
// type that kind stands for, such as a 32-bit integer for an enumeration.
TEST(XmlText, SlotCodecsWriteTheFailureValue) {
    using StaticData::FieldType;
    using StaticData::Kind;
    int32_t i = 5;
    EXPECT_FALSE(XT::TryParse(FieldType{Kind::Int32}, "x", &i));
    EXPECT_EQ(i, 0);
    uint16_t u = 0;
    EXPECT_TRUE(XT::TryParse(FieldType{Kind::UInt16}, "65535", &u));
    EXPECT_EQ(u, 65535);
    const FieldType enumType{Kind::Enum, &Enum("CharacterType")};
    int32_t e = 1;
    EXPECT_FALSE(XT::TryParse(enumType, "player", &e));
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(XT::TryParse(enumType, "Boss", &e));
    std::string text;
    EXPECT_TRUE(XT::Format(enumType, &e, text));
    EXPECT_EQ(text, "Boss");
    StaticData::NullableString s;
    // A null string has no text, so Format returns false; that differs from an empty text.
    EXPECT_FALSE(XT::Format(FieldType{Kind::String}, &s, text));
    EXPECT_TRUE(XT::TryParse(FieldType{Kind::String}, "  a b  ", &s));
    EXPECT_EQ(s, "a b");
    float f = 1;
    EXPECT_TRUE(XT::Format(FieldType{Kind::Float}, &f, text));
    EXPECT_EQ(text, "1");
    EXPECT_FALSE(XT::Format(FieldType{Kind::Vector3}, &f, text));
}

// White space is recognised by whole code points of up to three bytes. The literal after the
// zero-width space is split because "a" would otherwise be read as part of the hex escape.
TEST(XmlText, TrimRemovesUnicodeWhiteSpace) {
    EXPECT_EQ(XT::Trim("\t\n\v\f\r x y \xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80"),
              "x y");
    EXPECT_EQ(XT::Trim("\xE2\x80\x8B" "a"), "\xE2\x80\x8B" "a");  // a zero-width space is no white space
    EXPECT_EQ(XT::Trim("\xE4\xB8\xAD"), "\xE4\xB8\xAD");
    EXPECT_TRUE(XT::IsBlank(" \xE3\x80\x80 "));
    // 0xFF never occurs in UTF-8 and counts as content.
    EXPECT_FALSE(XT::IsBlank(" \xFF "));
}

}  // namespace
