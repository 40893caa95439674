/*
 * Pins down the order in which SlotDictionary yields its entries and what may change while it is
 * being walked. Removing a key empties its slot, and a later new key fills the slot emptied last
 * before any go to the end. A plain loop tolerates removal and replacement but throws after an
 * addition or a clear, whereas WalkAsOf goes on over the values it began with while its callback
 * adds, removes, replaces or clears. The WalkAsOf tests share a helper that changes the table on
 * reaching B.
 */
#include "engine/SlotDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using VantorEngine::SlotDictionary;

namespace {

std::vector<std::string> Order(const SlotDictionary<std::string, int>& d) {
    std::vector<std::string> keys;
    for (const auto& k : d.Keys()) keys.push_back(k);
    return keys;
}

}  // namespace

TEST(SlotDictionaryTest, ANewKeyTakesTheSlotOfTheMostRecentlyRemovedOne) {
    SlotDictionary<std::string, int> d;
    d.Add("A", 1);
    d.Add("B", 2);
    d.Add("C", 3);
    EXPECT_TRUE(d.Remove("B"));
    d.Add("D", 4);
    EXPECT_EQ(Order(d), (std::vector<std::string>{"A", "D", "C"}));

    EXPECT_TRUE(d.Remove("A"));
    EXPECT_TRUE(d.Remove("C"));
    // A's slot was emptied before C's, so E goes to the third slot and F to the first, turning A,
    // D, C into F, D, E.
    d.Add("E", 5);
    d.Add("F", 6);
    EXPECT_EQ(Order(d), (std::vector<std::string>{"F", "D", "E"}));
    // With no emptied slot left, keys go to the end again.
    d.Add("G", 7);
    EXPECT_EQ(Order(d), (std::vector<std::string>{"F", "D", "E", "G"}));

    std::vector<int> values;
    for (int v : d.Values()) values.push_back(v);
    EXPECT_EQ(values, (std::vector<int>{6, 4, 5, 7}));
    EXPECT_EQ(d.Count(), 4);
}

TEST(SlotDictionaryTest, LookupReplaceAndRemove) {
    SlotDictionary<long long, std::shared_ptr<int>> d;
    auto one = std::make_shared<int>(1);
    d.Add(10, one);
    d.Add(20, std::make_shared<int>(2));
    EXPECT_TRUE(d.ContainsKey(10));
    EXPECT_EQ(d.Find(10)->get(), one.get());
    // Find gives a pointer to the stored value, so null means an absent key even in a table that
    // may hold null values.
    EXPECT_EQ(d.Find(30), nullptr);
    std::shared_ptr<int> out;
    EXPECT_FALSE(d.TryGetValue(30, out));
    EXPECT_TRUE(d.TryGetValue(20, out));
    EXPECT_EQ(*out, 2);
    EXPECT_THROW(d.At(30), Platform::KeyNotFoundException);

    // A present key is refused by Add, kept by TryAdd, replaced in its own slot by Set.
    EXPECT_THROW(d.Add(10, nullptr), Platform::ArgumentException);
    EXPECT_FALSE(d.TryAdd(10, nullptr));
    EXPECT_EQ(d.At(10), one);
    d.Set(10, std::make_shared<int>(11));
    std::vector<long long> keys;
    for (auto& [k, v] : d) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<long long>{10, 20}));
    EXPECT_EQ(*d.At(10), 11);

    EXPECT_TRUE(d.Remove(20, out));
    EXPECT_EQ(*out, 2);
    EXPECT_FALSE(d.Remove(20));
    EXPECT_EQ(d.Count(), 1);

    // Clear must also forget the slot that 20 left behind; otherwise 5 could land there and come
    // after 6.
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.begin(), d.end());
    d.Add(5, nullptr);
    d.Add(6, nullptr);
    keys.clear();
    for (auto& [k, v] : d) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<long long>{5, 6}));
}

// Removing 2 while at 1 makes the loop go 1, 3, 4. Set on a present key is no addition, so it does
// not stop the loop.
TEST(SlotDictionaryTest, AWalkSurvivesRemovalsButNotAdditions) {
    SlotDictionary<int, int> d;
    for (int k = 1; k <= 4; ++k) d.Add(k, k * 10);
    std::vector<int> seen;
    for (auto& [k, v] : d) {
        seen.push_back(k);
        if (k == 1) d.Remove(2);  // skipped by the walk
        if (k == 3) d.Set(4, 400);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(d.At(4), 400);

    // The keys tried are new, such as 101 on reaching 1; TryAdd on a present key would add
    // nothing.
    EXPECT_THROW(
        {
            for (auto& kv : d) d.TryAdd(kv.first + 100, 0);
        },
        Platform::InvalidOperationException);
    EXPECT_THROW(
        {
            for (auto& kv : d) {
                (void)kv;
                d.Clear();
            }
        },
        Platform::InvalidOperationException);
}

namespace {

using Table = SlotDictionary<std::string, std::shared_ptr<int>>;

// The values a WalkAsOf over A=1, B=2, C=3, D=4 reaches when `change` runs on reaching B.
std::vector<int> WalkChangingAtB(Table& d, const std::function<void(Table&)>& change) {
    // Needs a table without these keys, since Add throws on one already present. The key letter
    // follows from the value: 3 gives 'A' + 2, which is C.
    for (int v = 1; v <= 4; ++v) d.Add(std::string(1, static_cast<char>('A' + v - 1)), std::make_shared<int>(v));
    std::vector<int> seen;
    d.WalkAsOf([&](const std::shared_ptr<int>& v) {
        const int value = *v;
        seen.push_back(value);
        if (value == 2) change(d);
    });
    return seen;
}

}  // namespace

// Two results are checked per case: the walk itself gives 1, 2, 3, 4 whatever the change, while
// the table read afterwards shows the change.
TEST(SlotDictionaryTest, WalkAsOfReachesTheValuesPresentWhenItBegan) {
    const std::vector<int> all{1, 2, 3, 4};
    struct Case {
        const char* what;
        std::function<void(Table&)> change;
        std::vector<int> after;  // the table's values once the walk is over
    };
    const Case cases[] = {
        {"nothing", [](Table&) {}, {1, 2, 3, 4}},
        {"an added key", [](Table& d) { d.Add("E", std::make_shared<int>(5)); }, {1, 2, 3, 4, 5}},
        {"a removed key ahead", [](Table& d) { d.Remove("C"); }, {1, 2, 4}},
        {"the key being visited removed", [](Table& d) { d.Remove("B"); }, {1, 3, 4}},
        {"a replaced value ahead", [](Table& d) { d.Set("D", std::make_shared<int>(40)); }, {1, 2, 3, 40}},
        {"a cleared table refilled",
         [](Table& d) {
             d.Clear();
             d.Add("X", std::make_shared<int>(9));
         },
         {9}},
        // E takes A's emptied slot, behind the walk; F takes C's, ahead of it.
        {"new keys in emptied slots",
         [](Table& d) {
             // Order matters: removing both keys before adding would send E to C's slot, the one
             // emptied last, and leave 6, 2, 5, 4.
             d.Remove("A");
             d.Add("E", std::make_shared<int>(5));
             d.Remove("C");
             d.Add("F", std::make_shared<int>(6));
         },
         {5, 2, 6, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table d;
        EXPECT_EQ(WalkChangingAtB(d, c.change), all);
        std::vector<int> after;
        for (const auto& v : d.Values()) after.push_back(*v);
        EXPECT_EQ(after, c.after);
    }
}

// Weak pointers watch the values without keeping them alive. After Clear the running walk is what
// still holds them, and once it returns they expire although d lives on. The inner walk begins
// after the refill and so sees only 5.
TEST(SlotDictionaryTest, WalkAsOfKeepsDroppedValuesUntilItEndsAndNestedWalksStartAfresh) {
    Table d;
    std::weak_ptr<int> behind, visited, ahead;
    std::vector<int> inner;
    std::vector<int> outer = WalkChangingAtB(d, [&](Table& t) {
        behind = *t.Find("A");
        visited = *t.Find("B");
        ahead = *t.Find("C");
        t.Clear();
        EXPECT_FALSE(behind.expired());
        EXPECT_FALSE(visited.expired());  // the value whose call this is
        t.Add("E", std::make_shared<int>(5));
        t.WalkAsOf([&](const std::shared_ptr<int>& v) { inner.push_back(*v); });
    });
    EXPECT_EQ(outer, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(inner, (std::vector<int>{5}));
    EXPECT_TRUE(behind.expired());
    EXPECT_TRUE(visited.expired());
    EXPECT_TRUE(ahead.expired());
}

// Small tables are searched slot by slot, larger ones through the index: both answer alike.
TEST(SlotDictionaryTest, LookupsAgreeOnBothSidesOfTheScanLimit) {
    for (int size : {2, 8, 9, 40}) {
        SCOPED_TRACE(size);
        SlotDictionary<int, int> d;
        // Keys are multiples of 7, so 3 is never present. For size 9 they run from 0 to 56; 0 and
        // 56 are removed and 1000 is added, which leaves 8, or size - 1.
        for (int k = 0; k < size; ++k) d.Add(k * 7, k);
        d.Remove(0);
        d.Add(1000, -1);  // into the emptied slot
        d.Remove((size - 1) * 7);
        for (int k = 1; k < size - 1; ++k) {
            ASSERT_NE(d.Find(k * 7), nullptr);
            EXPECT_EQ(*d.Find(k * 7), k);
        }
        EXPECT_EQ(d.Find(0), nullptr);
        EXPECT_FALSE(d.ContainsKey((size - 1) * 7));
        EXPECT_FALSE(d.ContainsKey(3));
        ASSERT_TRUE(d.ContainsKey(1000));
        EXPECT_EQ(d.At(1000), -1);
        EXPECT_FALSE(d.TryAdd(1000, 5));
        EXPECT_EQ(d.Count(), size - 1);
    }
}
