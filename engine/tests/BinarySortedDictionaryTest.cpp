/*
 * Exercises a dictionary that keeps its keys sorted, looking at insertion points, exact exception
 * messages, capacity after changes, and cursors that stop working once the contents change. Many
 * cases start from the two-entry dictionary built by TenAndTwenty, so keys 10 and 20 sit at
 * indexes 0 and 1 and the expected numbers follow from that. MessageOf turns a thrown exception
 * into its text, so one comparison covers both the type and the wording. The last case uses adding
 * pairs one by one as the reference for a bulk insert.
 */
#include "engine/BinarySortedDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/StringIntern.h"
#include "platform/Exception.h"

namespace {

using VantorEngine::BinarySortedDictionary;
using IntDict = BinarySortedDictionary<int, std::string>;

// E is named by the caller and F is deduced. An exception that is not an E passes through and
// fails the test, while a call that throws nothing yields the marker text, so the comparison fails
// with a readable reason.
template <class E, class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return "<no failure>";
}

// Growth starts from nothing here, so the result has capacity 4 with two entries.
IntDict TenAndTwenty() {
    IntDict d;
    d.Add(10, "ten");
    d.Add(20, "twenty");
    return d;
}

TEST(BinarySortedDictionaryTest, GrowthFromNothing) {
    IntDict d;
    EXPECT_EQ(d.Capacity(), 0);
    // The first add takes the capacity from 0 to 4, the next three fit, and the fifth finds 4
    // slots full and doubles them to 8.
    const int expected[] = {4, 4, 4, 4, 8};
    for (int i = 0; i < 5; ++i) {
        d.Add(i, std::to_string(i));
        EXPECT_EQ(d.Capacity(), expected[i]) << i;
    }
    EXPECT_EQ(d.Count(), 5);
    EXPECT_EQ(d.ToString(), "[BinarySortedDictionary] Capacity= 8, Count= 5");
    // A requested capacity is kept exactly, so 6 stays 6 instead of moving to the growth step 8,
    // and 0 allocates no slots. A negative one throws.
    EXPECT_EQ(IntDict(0).Capacity(), 0);
    EXPECT_EQ(IntDict(6).Capacity(), 6);
    EXPECT_EQ(MessageOf<Platform::ArgumentException>([] { IntDict(-1); }), "capacity should be greater than 0.");
}

TEST(BinarySortedDictionaryTest, SearchGivesInsertionPoints) {
    const IntDict d = TenAndTwenty();
    // A missing key gives the bitwise complement of the index where it would be inserted, which is
    // -(index) - 1. Key 15 belongs at 1, giving -2; 5 belongs at 0, giving -1; 25 belongs at 2,
    // giving -3. The result is negative even for position 0, so it can't be mistaken for a found
    // index.
    const std::pair<int, int> cases[] = {{10, 0}, {20, 1}, {15, -2}, {5, -1}, {25, -3}};
    for (const auto& [key, index] : cases) EXPECT_EQ(d.IndexOfKey(key), index) << key;
    // Starting from a non-empty string shows that a miss overwrites the output with the default
    // value instead of leaving it alone.
    std::string value = "stale";
    EXPECT_EQ(d.TryIndexValue(15, value), -2);
    EXPECT_EQ(value, "");
    EXPECT_EQ(d.TryIndexValue(20, value), 1);
    EXPECT_EQ(value, "twenty");
    EXPECT_TRUE(d.TryGetValue(10, value));
    EXPECT_EQ(value, "ten");
    EXPECT_FALSE(d.TryGetValue(11, value));
    EXPECT_EQ(d.IndexOfValue("twenty"), 1);
    EXPECT_FALSE(d.ContainsValue("thirty"));
    // Item throws for the same absent key that TryGetValue answers with false.
    EXPECT_EQ(MessageOf<Platform::KeyNotFoundException>([&] { d.Item(11); }), "key =11");
}

TEST(BinarySortedDictionaryTest, DuplicateAddFailsAndSetReplaces) {
    IntDict d = TenAndTwenty();
    // The message carries both the refused and the stored value, and the check after it shows that
    // the failed add left "ten" in place.
    EXPECT_EQ(MessageOf<Platform::ArgumentException>([&] { d.Add(10, "TEN"); }),
              "Find duplicated key=10, newValue=TEN, oldValue=ten");
    EXPECT_EQ(d.Item(10), "ten");
    d.SetItem(10, "TEN");
    EXPECT_EQ(d.Item(10), "TEN");
    // Setting an absent key inserts it at its sorted place, here between 10 and 20.
    d.SetItem(15, "fifteen");
    EXPECT_EQ(d.Keys().ToArray(), (std::vector<int>{10, 15, 20}));
}

// An optional string serves as a key type that has a null state. ContainsKey and Remove treat null
// as simply absent, while the lookups and the writers throw. The final count of 1 shows that the
// failed writes stored nothing.
TEST(BinarySortedDictionaryTest, NullKeys) {
    BinarySortedDictionary<std::optional<std::string>, int> d;
    d.Add(std::string("a"), 1);
    EXPECT_FALSE(d.ContainsKey(std::nullopt));
    EXPECT_FALSE(d.Remove(std::nullopt));
    int v;
    EXPECT_EQ(MessageOf<Platform::ArgumentNullException>([&] { d.TryGetValue(std::nullopt, v); }), "key is null");
    EXPECT_EQ(MessageOf<Platform::ArgumentNullException>([&] { d.IndexOfKey(std::nullopt); }), "key is null");
    EXPECT_EQ(MessageOf<Platform::ArgumentNullException>([&] { d.SetItem(std::nullopt, 2); }), "key is null");
    EXPECT_EQ(MessageOf<Platform::ArgumentNullException>([&] { d.Add(std::nullopt, 7); }), "key is null, value=7");
    EXPECT_EQ(d.Count(), 1);
}

TEST(BinarySortedDictionaryTest, ChangesInvalidateCursors) {
    struct Change {
        const char* name;
        std::function<void(IntDict&)> apply;
        bool invalidates;
    };
    // Replacing the value of a present key counts as a change even though no entry moves. Calls
    // that leave the entries as they were, such as removing an absent key or resizing the storage,
    // keep a running cursor usable.
    const Change changes[] = {
        {"set present", [](IntDict& d) { d.SetItem(10, "x"); }, true},
        {"add", [](IntDict& d) { d.Add(30, "x"); }, true},
        {"remove", [](IntDict& d) { d.Remove(10); }, true},
        {"clear of empty", [](IntDict& d) { d.Clear(); d.Clear(); }, true},
        {"remove-all of none", [](IntDict& d) { d.RemoveAll([](int, const std::string&) { return false; }); }, false},
        {"remove absent", [](IntDict& d) { d.Remove(99); }, false},
        {"capacity", [](IntDict& d) { d.SetCapacity(50); }, false},
        {"trim", [](IntDict& d) { d.TrimExcess(); }, false},
    };
    for (const auto& c : changes) {
        IntDict d = TenAndTwenty();
        auto cursor = d.GetEnumerator();
        // The cursor stands on the first entry before the change, so the later MoveNext tests a
        // walk already in progress.
        ASSERT_TRUE(cursor.MoveNext());
        c.apply(d);
        if (c.invalidates) {
            EXPECT_EQ(MessageOf<Platform::InvalidOperationException>([&] { cursor.MoveNext(); }), "Invalid table version")
                << c.name;
            EXPECT_THROW(cursor.Reset(), Platform::InvalidOperationException) << c.name;
        } else {
            EXPECT_NO_THROW(cursor.MoveNext()) << c.name;
        }
    }
    IntDict d = TenAndTwenty();
    EXPECT_THROW(
        {
            for (const auto& pair : d) d.SetItem(pair.Key, "changed");
        },
        Platform::InvalidOperationException);
}

TEST(BinarySortedDictionaryTest, CursorPastTheEnd) {
    IntDict d = TenAndTwenty();
    auto cursor = d.GetEnumerator();
    // Outside the entries, both before the first MoveNext and after the last, Current gives a
    // default pair and does not throw.
    EXPECT_EQ(cursor.Current(), IntDict::KeyValuePair{});
    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_EQ(cursor.Current(), (IntDict::KeyValuePair{10, "ten"}));
    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_FALSE(cursor.MoveNext());
    EXPECT_FALSE(cursor.MoveNext());
    EXPECT_EQ(cursor.Current(), IntDict::KeyValuePair{});
    // Reset goes back to before the first entry, so a MoveNext is needed before Current is
    // meaningful again.
    cursor.Reset();
    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_EQ(cursor.Current().Key, 10);
}

TEST(BinarySortedDictionaryTest, RemoveAllKeepsSurvivorOrder) {
    IntDict d;
    for (int k : {1, 2, 3, 4}) d.Add(k, std::to_string(k));
    // Returns how many entries were removed: keys 1 and 3, so 2. Values are compared as well as
    // keys below, because the two must close up in step.
    EXPECT_EQ(d.RemoveAll([](int k, const std::string&) { return k == 1 || k == 3; }), 2);
    EXPECT_EQ(d.Keys().ToArray(), (std::vector<int>{2, 4}));
    EXPECT_EQ(d.Values().ToArray(), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(MessageOf<Platform::ArgumentNullException>([&] { d.RemoveAll(nullptr); }), "match is null");
    // Two entries remain, so index 2 equals the count and is the first one out of range.
    EXPECT_EQ(MessageOf<Platform::ArgumentOutOfRangeException>([&] { d.RemoveAt(2); }), "index is out of range.");
    d.RemoveAt(0);
    EXPECT_EQ(d.Keys().ToArray(), (std::vector<int>{4}));
}

TEST(BinarySortedDictionaryTest, CapacityAndTrimming) {
    struct Case {
        int capacity, count, after;
    };
    // The results fit a threshold of 90% of the capacity, rounded down, below which storage
    // shrinks to the count. For 10 the threshold is 9: 9 entries keep 10 slots and 8 shrink to 8.
    // For 4 it is 3: 3 entries keep 4 slots and 2 shrink to 2.
    const Case cases[] = {{10, 9, 10}, {10, 8, 8}, {4, 3, 4}, {4, 2, 2}, {4, 0, 0}};
    for (const auto& c : cases) {
        IntDict d(c.capacity);
        for (int i = 0; i < c.count; ++i) d.Add(i, "");
        d.TrimExcess();
        EXPECT_EQ(d.Capacity(), c.after) << c.capacity << "/" << c.count;
    }
    IntDict d = TenAndTwenty();
    EXPECT_EQ(MessageOf<Platform::ArgumentOutOfRangeException>([&] { d.SetCapacity(1); }),
              "New capacity is smaller than already.");
    // Clearing has to come first, since a capacity below the current count is refused, as the call
    // above shows.
    d.Clear();
    d.SetCapacity(0);
    EXPECT_EQ(d.Capacity(), 0);
    d.Add(1, "one");  // grows again from nothing
    EXPECT_EQ(d.Capacity(), 4);
}

TEST(BinarySortedDictionaryTest, Views) {
    const IntDict d = TenAndTwenty();
    auto values = d.Values();
    EXPECT_EQ(values.Count(), 2);
    EXPECT_EQ(values[1], "twenty");
    EXPECT_EQ(MessageOf<Platform::IndexOutOfRangeException>([&] { values.Item(-1); }),
              "[ValueList.get_Item()] index=-1, count=2");
    EXPECT_EQ(MessageOf<Platform::IndexOutOfRangeException>([&] { d.Keys().Item(2); }),
              "[KeyList.get_Item()] index=2, count=2");
    EXPECT_EQ(d.Keys().IndexOf(20), 1);
    EXPECT_FALSE(d.Keys().Contains(15));
    // Two values copied from offset 1 exactly fill three slots and leave the first untouched. From
    // offset 2 just one slot is left, and CopyTo throws instead of growing the target.
    std::vector<std::string> out(3, "x");
    values.CopyTo(&out, 1);
    EXPECT_EQ(out, (std::vector<std::string>{"x", "ten", "twenty"}));
    EXPECT_THROW(values.CopyTo(&out, 2), Platform::ArgumentException);
    std::vector<int> seen;
    for (int k : d.Keys()) seen.push_back(k);
    EXPECT_EQ(seen, (std::vector<int>{10, 20}));
    EXPECT_TRUE(IntDict().Values().ToArray().empty());
}

TEST(BinarySortedDictionaryTest, PairForms) {
    IntDict d = TenAndTwenty();
    // The pair forms need key and value to match, so {10, "TEN"} is neither found nor removed
    // while "ten" is stored.
    EXPECT_TRUE(d.Contains({10, "ten"}));
    EXPECT_FALSE(d.Contains({10, "TEN"}));
    EXPECT_FALSE(d.Remove(IntDict::KeyValuePair{10, "TEN"}));
    EXPECT_TRUE(d.Remove(IntDict::KeyValuePair{10, "ten"}));
    std::vector<IntDict::KeyValuePair> out(2);
    d.CopyTo(&out, 1);
    EXPECT_EQ(out[1], (IntDict::KeyValuePair{20, "twenty"}));
    EXPECT_EQ(MessageOf<Platform::ArgumentNullException>([&] { d.CopyTo(nullptr, 0); }), "array is null");
    // An offset of 3 lies beyond the two slots and is out of range. An offset of 2 equals the
    // length, which passes the range check but leaves no room for the one remaining entry, hence
    // the other exception type.
    EXPECT_EQ(MessageOf<Platform::ArgumentOutOfRangeException>([&] { d.CopyTo(&out, 3); }), "ArrayIndex = 3, array.Length=2");
    EXPECT_EQ(MessageOf<Platform::ArgumentException>([&] { d.CopyTo(&out, 2); }), "ArrayIndex = 2, array.Length=2");
}

TEST(BinarySortedDictionaryTest, BuiltFromOtherMaps) {
    const std::unordered_map<int, std::string> plain{{30, "c"}, {10, "a"}, {20, "b"}};
    // The source map has no order of its own, so the constructor has to sort. Capacity is the
    // exact count 3, not the growth step 4.
    const IntDict d(plain);
    EXPECT_EQ(d.Keys().ToArray(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(d.Capacity(), 3);
    const IntDict copy(d, nullptr);
    EXPECT_EQ(copy.Values().ToArray(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(BinarySortedDictionaryTest, ReversedStringOrder) {
    BinarySortedDictionary<std::string, int> d(2048, VantorEngine::ReversedStringComparer::Instance);
    // The expected order fits shorter strings first, then equal lengths compared from the last
    // character: "ba" ends in a and so precedes "ab".
    for (const char* k : {"ab", "b", "ba", "a"}) d.Add(k, 0);
    EXPECT_EQ(d.Keys().ToArray(), (std::vector<std::string>{"a", "b", "ba", "ab"}));
    EXPECT_TRUE(d.ContainsKey("ba"));
    EXPECT_EQ(d.Capacity(), 2048);
}

TEST(BinarySortedDictionaryTest, ASortedRunEndsAsAddingItsPairsOneByOne) {
    using StringDict = BinarySortedDictionary<std::string, int>;
    auto order = VantorEngine::ReversedStringComparer::Instance;
    for (const std::vector<std::string>& before : std::vector<std::vector<std::string>>{
             {}, {"m"}, {"a", "zz", "b\xc3\xa9", "ab"}}) {
        // Shares no key with the starting sets. It is added unsorted one by one, but sorted with
        // the dictionary's own comparer before AddSortedRun.
        const std::vector<std::string> run = {"b", "c", "ba", "ca", "\xc3\xa9", "abc", "zzzz"};
        StringDict oneByOne(order), merged(order);
        for (const auto& k : before) {
            // Value 1 marks earlier keys and 2 marks keys from the run, so comparing the values
            // shows that each stayed with its key.
            oneByOne.Add(k, 1);
            merged.Add(k, 1);
        }
        for (const auto& k : run) oneByOne.Add(k, 2);
        std::vector<std::string> sorted = run;
        std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return order.Compare(a, b) < 0; });
        // Taken after the earlier adds and before the run, so the run alone can invalidate it.
        auto cursor = merged.GetEnumerator();
        merged.AddSortedRun(sorted, std::vector<int>(sorted.size(), 2));
        EXPECT_EQ(merged.Keys().ToArray(), oneByOne.Keys().ToArray()) << before.size() << " keys before";
        EXPECT_EQ(merged.Values().ToArray(), oneByOne.Values().ToArray());
        // The bulk insert must land on the same growth steps: seven keys into an empty dictionary
        // go 0, 4, 8, so it ends at 8 and not 7.
        EXPECT_EQ(merged.Capacity(), oneByOne.Capacity());
        EXPECT_EQ(merged.Count(), oneByOne.Count());
        EXPECT_THROW(cursor.MoveNext(), Platform::InvalidOperationException) << "a run is a change";
    }
}

}  // namespace
