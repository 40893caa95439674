#include "engine/StringExtension.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Exception.h"

namespace {

using VantorEngine::TextArg;

TEST(StringExtensionTest, NullAndEmpty) {
    EXPECT_TRUE(StringExtension::IsNullOrEmptyEx(nullptr));
    EXPECT_TRUE(StringExtension::IsNullOrEmptyEx(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmptyEx(" "));
}

TEST(StringExtensionTest, PrefixAndSuffixTests) {
    const auto O = CompareOptions::Ordinal;
    EXPECT_FALSE(StringExtension::StartsWithEx(nullptr, "a", O));
    EXPECT_FALSE(StringExtension::StartsWithEx("abc", nullptr, O));
    EXPECT_TRUE(StringExtension::StartsWithEx("abc", "ab", O));
    EXPECT_TRUE(StringExtension::StartsWithEx("abc", "", O));
    EXPECT_FALSE(StringExtension::StartsWithEx("ab", "abc", O));
    EXPECT_TRUE(StringExtension::StartsWithEx("res/copersistence/x", "res", CompareOptions::None));

    EXPECT_TRUE(StringExtension::EndsWithEx("ui/login.ab", ".ab", O));
    EXPECT_FALSE(StringExtension::EndsWithEx("ui/login.abc", ".ab", O));
    EXPECT_FALSE(StringExtension::EndsWithEx("Ui/Login.AB", ".ab", O));  // exact

    const std::vector<const char*> none;
    EXPECT_FALSE(StringExtension::StartsWithEx("abc", none, O));
    const std::vector<const char*> withNull{nullptr, ".ab"};
    EXPECT_TRUE(StringExtension::EndsWithEx("ui/login.ab", withNull, O));
    EXPECT_FALSE(StringExtension::EndsWithEx(nullptr, withNull, O));
    const std::vector<std::string> list{".bnk", ".ab"};
    EXPECT_TRUE(StringExtension::EndsWithEx("x.bnk", list, CompareOptions::None));
    EXPECT_FALSE(StringExtension::StartsWithEx("x.bnk", list, O));
}

TEST(StringExtensionTest, JoinSkipsNulls) {
    const std::vector<Platform::FormatArg> mixed{nullptr, 1, nullptr, 2};
    EXPECT_EQ(StringExtension::JoinEx(",", mixed), "1,2");
    const std::vector<std::optional<std::string>> nulls{std::nullopt, std::nullopt};
    EXPECT_EQ(StringExtension::JoinEx(",", nulls), "");
    const std::vector<std::string> texts{"a", "b"};
    EXPECT_EQ(StringExtension::JoinEx(nullptr, texts), "");
    EXPECT_EQ(StringExtension::JoinEx(", ", texts), "a, b");
    EXPECT_EQ(StringExtension::JoinEx(",", nullptr), "");
    const std::vector<int> numbers{1, 2, 3};
    EXPECT_EQ(StringExtension::JoinEx("|", numbers,
                                      [](int v) -> std::optional<std::string> {
                                          if (v == 2) return std::nullopt;
                                          return std::to_string(v * 10);
                                      }),
              "10|30");
}

struct CompareCase {
    const char* lhs;
    const char* rhs;
    int delta;
    int expected;
};

TEST(StringExtensionTest, ReversedCompareTable) {
    const CompareCase cases[] = {
        {"ab", "ba", 0, 1},   // the last characters decide
        {"ab", "b", 0, 1},    // length first
        {"b", "ab", 0, -1},
        {"ab", "ac", 1, 0},   // the last unit ignored
        {"ab", "ab", 0, 0},
        {"xy", "zw", 5, 0},   // delta past the length
        {nullptr, "", 0, -1},
        {"", nullptr, 0, 1},
        {nullptr, nullptr, 0, 0},
        // One UTF-16 unit each: equal length, U+00E9 (0xE9) above 'z' (0x7A).
        {"a\xC3\xA9", "az", 0, 1},
        // Two units for a character outside the basic plane: longer than "ab".
        {"\xF0\x9F\x98\x80", "ab", 0, 1},
        {"\xF0\x9F\x98\x80", "abc", 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::ReversedCompareToEx(c.lhs, c.rhs, c.delta), c.expected)
            << (c.lhs ? c.lhs : "null") << " vs " << (c.rhs ? c.rhs : "null");
    }
}

TEST(StringExtensionTest, ReversedCompareOrdersSurrogatesAsCodeUnits) {
    // U+FFFD (0xFFFD) sorts above the low surrogate 0xDE00 of U+1F600 by code unit, though it
    // is the smaller code point; both texts are two units long.
    EXPECT_EQ(StringExtension::ReversedCompareToEx("a\xEF\xBF\xBD", "\xF0\x9F\x98\x80", 0), 1);
}

TEST(StringExtensionTest, DifferentMalformedBytesAreDifferentTexts) {
    // Each stray byte reads as U+FFFD, yet the texts differ and must not compare equal.
    EXPECT_EQ(StringExtension::ReversedCompareToEx("a\x80", "a\x81", 0), -1);
    EXPECT_EQ(StringExtension::ReversedCompareToEx("a\x81", "a\x80", 0), 1);
    EXPECT_NE(StringExtension::ReversedCompareToEx("\x80", "\xEF\xBF\xBD", 0), 0);
    EXPECT_EQ(StringExtension::ReversedCompareToEx(std::string("a\x80"), std::string("a\x80"), 0), 0);
    // Skipped units still make texts equal, as for well-formed ones.
    EXPECT_EQ(StringExtension::ReversedCompareToEx("a\x80", "a\x81", 1), 0);
}

TEST(StringExtensionTest, NegativeDeltaFailsForEqualLengths) {
    EXPECT_THROW(StringExtension::ReversedCompareToEx("ab", "cd", -1), Platform::IndexOutOfRangeException);
    EXPECT_EQ(StringExtension::ReversedCompareToEx("ab", "c", -1), 1);
    const std::string same = "ab";
    EXPECT_EQ(StringExtension::ReversedCompareToEx(same, same, -1), 0);  // same object
}

TEST(StringExtensionTest, EditDistance) {
    EXPECT_EQ(StringExtension::GetEditDistanceEx("kitten", "sitting"), 3);
    EXPECT_EQ(StringExtension::GetEditDistanceEx(nullptr, "abc"), 3);
    EXPECT_EQ(StringExtension::GetEditDistanceEx("abc", ""), 3);
    EXPECT_EQ(StringExtension::GetEditDistanceEx("a", "A"), 1);
    EXPECT_EQ(StringExtension::GetEditDistanceEx(nullptr, nullptr), 0);
    EXPECT_EQ(StringExtension::GetEditDistanceEx("flaw", "lawn"), 2);
    // One substituted character, counted in UTF-16 units.
    EXPECT_EQ(StringExtension::GetEditDistanceEx("caf\xC3\xA9", "cafe"), 1);
}

}  // namespace
