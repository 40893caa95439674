/*
 * Checks that StringIntern keeps one shared object per distinct text and hands it back for an
 * equal one. The texts are held in reversed order: shorter ones first, equal lengths compared from
 * the last character. Intern adds a missing text, while IsInterned only looks and gives null; both
 * also accept a range of a buffer. Pointer comparisons tell the held object from one that is
 * merely equal.
 */
#include "engine/StringIntern.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include "platform/Exception.h"

namespace {

using VantorEngine::StringIntern;
using Text = StringIntern::Text;

// Makes a new object on each call, so equal pointers in the tests mean the same held object and
// not just equal text.
Text T(const char* s) { return std::make_shared<const std::string>(s); }

std::vector<std::string> Held(const StringIntern& table) {
    std::vector<std::string> out;
    for (const auto& t : table.Texts()) out.push_back(*t);
    return out;
}

// Whatever the insertion order, a and b come before the longer texts, and ba precedes ab because
// its last character is smaller.
TEST(StringInternTest, HeldInReversedOrder) {
    const std::vector<std::vector<const char*>> orders{{"b", "ab", "ba", "a"}, {"a", "b", "ba", "ab"}, {"ab", "ba", "b", "a"}};
    for (const auto& order : orders) {
        StringIntern table;
        for (const char* s : order) table.Intern(T(s));
        EXPECT_EQ(Held(table), (std::vector<std::string>{"a", "b", "ba", "ab"}));
    }
}

TEST(StringInternTest, EqualTextGivesTheHeldObject) {
    StringIntern table;
    Text first = T("shader/common");
    EXPECT_EQ(table.Intern(first), first);
    Text second = T("shader/common");
    EXPECT_EQ(table.Intern(second), first);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.IsInterned(T("other")), nullptr);
    EXPECT_EQ(table.IsInterned("shader/common"), first);
    EXPECT_EQ(table.Count(), 1);
    try {
        table.Intern(Text());
        FAIL();
    } catch (const Platform::ArgumentNullException& e) {
        EXPECT_EQ(e.Message(), "text is null");
    }
}

TEST(StringInternTest, TextsDifferingInMalformedBytesStaySeparate) {
    StringIntern table;
    Text first = T("bad\x80"), second = T("bad\x81");
    EXPECT_EQ(table.Intern(first), first);
    EXPECT_EQ(table.Intern(second), second);
    EXPECT_EQ(table.Count(), 2);
    const std::string buffer = "xbad\x81";
    // The four bytes from index 1 are bad followed by 0x81, so the range matches second and not
    // first.
    EXPECT_EQ(table.Intern(buffer, 1, 4), second);
    EXPECT_EQ(table.IsInterned("bad\x80"), first);
}

// Capacity starts at 0, becomes 4 and doubles to 8 for the fifth text. TrimExcess brings it down
// to the count, 5, and a capacity below the count is refused.
TEST(StringInternTest, CapacityGrowsFromNothing) {
    StringIntern table;
    EXPECT_EQ(table.Capacity(), 0);
    const int expected[] = {4, 4, 4, 4, 8};
    for (int i = 0; i < 5; ++i) {
        table.Intern(std::make_shared<const std::string>(std::to_string(i)));
        EXPECT_EQ(table.Capacity(), expected[i]);
    }
    table.TrimExcess();
    EXPECT_EQ(table.Capacity(), 5);
    EXPECT_THROW(table.SetCapacity(4), Platform::ArgumentOutOfRangeException);
}

TEST(StringInternTest, RangesAreValidated) {
    StringIntern table;
    const std::string buffer = "xxabc";
    struct Case {
        std::string_view buffer;
        int start, count;
    };
    // buffer has 5 bytes. The start must lie inside it, so 5 fails even with count 0 while 4
    // passes, and the range may not run past the end, as 3 + 3 = 6 would.
    const Case bad[] = {{"", 0, 0}, {buffer, 5, 0}, {buffer, -1, 1}, {buffer, 0, -1}, {buffer, 3, 3}};
    for (const auto& c : bad) {
        try {
            table.Intern(c.buffer, c.start, c.count);
            ADD_FAILURE() << c.start << "," << c.count;
        } catch (const Platform::ArgumentNullException& e) {
            EXPECT_EQ(e.Message(), "Invalid startIndex or count");
        }
    }
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(*table.Intern(buffer, 4, 0), "");  // a zero-length range inside the buffer is fine
}

TEST(StringInternTest, InterningAHeldRangeMakesNoString) {
    StringIntern table;
    Text abc = table.Intern(T("abc"));
    table.Intern(T("zzabc"));
    table.Intern(T("bc"));
    const std::string buffer = "xxabc";
    Text found, again;
    // Reads the heap bytes in use. found and again are declared earlier, so only the two lookups
    // lie between this reading and the next.
    const size_t before = ::mallinfo2().uordblks;
    found = table.Intern(buffer, 2, 3);
    again = table.IsInterned(buffer, 2, 3);
    // Nothing stays allocated: no string and no slot was added.
    EXPECT_EQ(::mallinfo2().uordblks, before);
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(found, abc);
    EXPECT_EQ(again, abc);
    // A new text is made (and held) only when it is missing.
    Text xx = table.Intern(buffer, 0, 2);
    EXPECT_EQ(*xx, "xx");
    EXPECT_EQ(table.IsInterned("xx"), xx);
    EXPECT_EQ(table.IsInterned(buffer, 1, 2), nullptr);
}

TEST(StringInternTest, CopyKeepsCapacityAndOrder) {
    StringIntern table;
    for (const char* s : {"ab", "b", "ba"}) table.Intern(T(s));
    // Copying takes a pointer, and null gives an empty table.
    StringIntern copy(&table);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Capacity(), table.Capacity());
    EXPECT_EQ(Held(copy), Held(table));
    StringIntern empty(nullptr);
    EXPECT_EQ(empty.Capacity(), 0);
    EXPECT_EQ(&StringIntern::DefaultStringIntern(), &StringIntern::DefaultStringIntern());
}

TEST(StringInternTest, ComparerOrdersNullFirst) {
    const auto& c = VantorEngine::ReversedStringComparer::Instance;
    EXPECT_EQ(c.Compare(nullptr, ""), -1);
    EXPECT_EQ(c.Compare(nullptr, nullptr), 0);
    EXPECT_EQ(c.Compare("ab", "ba"), 1);
    EXPECT_EQ(c("b", "ab"), -1);
}

}  // namespace
