/*
 * Covers small helpers for growing, copying and editing arrays and lists, plus assertions that log
 * instead of throwing. The list helpers are called with null lists, null elements and null
 * predicates as well as ordinary input, and their return values tell these outcomes apart. Only
 * the assertion case needs the engine fixture, because it reads the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "engine/ArrayTools.h"
#include "engine/AssertTools.h"
#include "engine/ListExtension.h"
#include "testsupport/EngineTest.h"

namespace {

using namespace VantorEngine;

class CollectionToolsTest : public TestSupport::EngineTest {};

TEST(ArrayToolsTest, LimitCapacityGrowsByTheRule) {
    struct Case {
        int capacity, size, expected;
    };
    // Capacities below 4 become 4, then double up to 256 and grow by 256 beyond that: 257 gives
    // 513 and 512 gives 768. If the needed size is still larger, it wins, so 300 with a size of
    // 1000 gives 1000 and not 556.
    const Case cases[] = {{0, 1, 4},     {-3, 0, 4},      {4, 5, 8},       {256, 257, 512},
                          {257, 258, 513}, {300, 1000, 1000}, {32, 33, 64},   {512, 513, 768}};
    for (const auto& c : cases)
        EXPECT_EQ(ArrayTools::LimitCapacity(c.capacity, c.size), c.expected) << c.capacity << "," << c.size;
}

TEST(ArrayToolsTest, SharedEmptyArrayIsOneObjectPerType) {
    EXPECT_EQ(&ExArray::EmptyArray<int>::Instance, &ExArray::EmptyArray<int>::Instance);
    EXPECT_TRUE(ExArray::EmptyArray<std::string>::Instance.empty());
    // The two addresses have different pointer types, so both are cast to void pointers to be
    // comparable.
    EXPECT_NE(static_cast<const void*>(&ExArray::EmptyArray<int>::Instance),
              static_cast<const void*>(&ExArray::EmptyArray<float>::Instance));
}

TEST(ArrayToolsTest, ArrayEditsReturnNewArrays) {
    const std::vector<int> original{1, 2, 1, 3};
    EXPECT_EQ(ArrayExtension::Add(original, 9), (std::vector<int>{1, 2, 1, 3, 9}));
    // Just the first equal element goes, so the second 1 stays. Removing an absent value gives an
    // equal array.
    EXPECT_EQ(ArrayExtension::Remove(original, 1), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(ArrayExtension::Remove(original, 7), original);
    EXPECT_EQ(original, (std::vector<int>{1, 2, 1, 3}));
    int a = 1, b = 2;
    AlgorithmTools::swap(a, b);
    // Packs both variables into one number: 2 * 10 + 1 = 21 holds only if both were swapped.
    EXPECT_EQ(a * 10 + b, 21);
}

TEST(ListExtensionTest, NullSafeListOperations) {
    std::vector<std::shared_ptr<int>> list;
    auto one = std::make_shared<int>(1);
    ListExtension::AddEx(&list, one);
    // A null element is not stored, and a null list on the next call is ignored, so the size stays
    // 1.
    ListExtension::AddEx(&list, std::shared_ptr<int>());
    ListExtension::AddEx<std::shared_ptr<int>>(nullptr, one);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_FALSE(ListExtension::RemoveEx(&list, std::shared_ptr<int>()));
    EXPECT_TRUE(ListExtension::RemoveEx(&list, one));
    EXPECT_FALSE(ListExtension::RemoveEx(&list, one));

    std::vector<int> numbers{1, 2, 3, 4};
    std::vector<int> more{5, 6};
    ListExtension::AddRangeEx(&numbers, &more);
    ListExtension::AddRangeEx<int>(&numbers, nullptr);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // A missing predicate gives -1, which keeps it distinct from 0 for a predicate that matched
    // nothing.
    EXPECT_EQ(ListExtension::RemoveAllEx<int>(&numbers, nullptr), -1);
    EXPECT_EQ(ListExtension::RemoveAllEx<int>(&numbers, [](const int& v) { return v > 100; }), 0);
    EXPECT_EQ(ListExtension::RemoveAllEx<int>(&numbers, [](const int& v) { return v % 2 == 0; }), 3);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5}));
    EXPECT_THROW(ListExtension::RemoveAtEx(&numbers, 3), Platform::ArgumentOutOfRangeException);
    ListExtension::RemoveAtEx(&numbers, 1);
    // The list is now {1, 5}, so two elements from index 1 would run past the end.
    EXPECT_THROW(ListExtension::RemoveRangeEx(&numbers, 1, 2), Platform::ArgumentOutOfRangeException);
    ListExtension::RemoveRangeEx(&numbers, 0, 1);
    EXPECT_EQ(numbers, (std::vector<int>{5}));
}

TEST(ListExtensionTest, PopLastTakesTheLastOrTheDefault) {
    std::vector<std::shared_ptr<int>> empty;
    // With nothing to pop, from an empty or a null list, the result is a default value, here a
    // null pointer.
    EXPECT_EQ(ListExtension::PopLast(&empty), nullptr);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(ListExtension::PopLast<std::shared_ptr<int>>(nullptr), nullptr);
    std::vector<int> three{1, 2, 3};
    EXPECT_EQ(ListExtension::PopLast(&three), 3);
    EXPECT_EQ(three, (std::vector<int>{1, 2}));
}

TEST(ListExtensionTest, MoveToMovesEverythingUnderTheLock) {
    std::mutex locker;
    std::vector<int> src{1, 2, 3};
    std::vector<int> dest{0};
    // Without a lock nothing is moved and both lists stay as they were.
    EXPECT_EQ((IListExtension::MoveToEx<int, std::mutex>(&src, &dest, nullptr)), 0);
    EXPECT_EQ(src.size(), 3u);
    EXPECT_EQ(dest.size(), 1u);
    EXPECT_EQ(IListExtension::MoveToEx(&src, &dest, &locker), 3);
    EXPECT_TRUE(src.empty());
    EXPECT_EQ(dest, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(locker.try_lock()) << "the lock is released";
    // The successful try_lock left this thread holding the mutex, and destroying a locked mutex is
    // undefined behaviour.
    locker.unlock();
}

// Lives in the unnamed namespace so that the logged type name shows how such a scope is spelled,
// with a dot in place of the double colon.
struct Probe {};

TEST_F(CollectionToolsTest, AssertionsLogOnceWithTheFullTypeName) {
    const Probe* none = nullptr;
    Probe some;
    AssertTools::IsNotNull(&some);
    AssertTools::IsNull(none);
    // The first two assertions hold and must log nothing; the swapped pair after this must log one
    // error each.
    EXPECT_EQ(log().Count(Platform::LogType::Error), 0u);
    AssertTools::IsNotNull(none);
    AssertTools::IsNull(&some);
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("obj is null, type = (anonymous namespace).Probe"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("obj should be null, type = (anonymous namespace).Probe"), std::string::npos);
    EXPECT_EQ(AssertTools::FullName(typeid(VantorEngine::ArrayTools)), "VantorEngine.ArrayTools");
}

}  // namespace
