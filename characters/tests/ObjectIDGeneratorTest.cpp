/*
 * Checks how 64-bit object ids are built from a type in the top byte and a counter below it, and
 * how the counters wrap and recover the type. The counters are shared static state with one per
 * type, and the tests expect them to start afresh, since a first draw must give 1.
 */
#include "characters/ObjectIDGenerator.h"

#include <gtest/gtest.h>

#include <set>

#include "combattest/CombatFixture.h"

using Client::ObjectIDGenerator;
using Type = Client::ObjectIDGenerator::ObjectType;

namespace {

class ObjectIDGeneratorTest : public CombatTest::CombatFixture {
protected:
};

// An id is type * kTypeUnit + counter. The 1 is widened before the shift, because shifting a plain
// int by 56 is undefined.
constexpr std::int64_t kTypeUnit = std::int64_t{1} << 56;

}  // namespace

// Character is type 0, so its ids are the bare counter values. Drawing from the other types in
// between does not advance it.
TEST_F(ObjectIDGeneratorTest, EachTypeCountsFromOneUnderItsTypeByte) {
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::Character), 1);
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::SubCaster), kTypeUnit + 1);
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::BuffDummyActor), 2 * kTypeUnit + 1);
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::Character), 2);
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::SubCaster), kTypeUnit + 2);
}

TEST_F(ObjectIDGeneratorTest, AfterTheLastCounterValueTheNextIdIsOne) {
    std::int64_t last = 0;
    // Uses up the whole counter range with about 16.7 million real draws. The wrap goes to 1 and
    // not 0, since 0 is no valid id.
    for (std::int64_t i = 0; i < ObjectIDGenerator::ID_MAX; ++i) last = ObjectIDGenerator::GenerateID(Type::Character);
    EXPECT_EQ(last, 16777215);
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::Character), 1);
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::Character), 2);
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::SubCaster), kTypeUnit + 1) << "counters are per type";
}

TEST_F(ObjectIDGeneratorTest, InvalidTypesLogAndLeaveTheCountersAlone) {
    for (int t : {3, 127, 128, -1}) {
        // Cleared for each type, so exactly one line can be expected per refused call.
        world().Log().Clear();
        EXPECT_EQ(ObjectIDGenerator::GenerateID(static_cast<Type>(t)), -1) << t;
        const auto lines = world().Log().Messages(Platform::LogType::Log);
        ASSERT_EQ(lines.size(), 1u) << t;
        EXPECT_NE(lines[0].find("] ObjectIDGenerator: GenerateID() fail, type(" + std::to_string(t) + ") invalid"),
                  std::string::npos)
            << lines[0];
    }
    // Still the first value: the four refused calls used up no number.
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::Character), 1);
    EXPECT_EQ(ObjectIDGenerator::GenerateID(Type::BuffDummyActor), 2 * kTypeUnit + 1);
}

// Ids of 0 and below are invalid. The type is not checked against the known ones: 5 is returned
// although GenerateID would refuse it.
TEST_F(ObjectIDGeneratorTest, TheTypeIsTheTopByteOfAPositiveId) {
    const std::pair<std::int64_t, Type> cases[] = {
        {-1, Type::ObjectType_Invalid},
        {0, Type::ObjectType_Invalid},
        {1, Type::Character},
        {16777215, Type::Character},
        {kTypeUnit + 5, Type::SubCaster},
        {2 * kTypeUnit + 1, Type::BuffDummyActor},
        {5 * kTypeUnit + 1, static_cast<Type>(5)},
        {INT64_MIN, Type::ObjectType_Invalid},
    };
    for (const auto& [id, type] : cases) EXPECT_EQ(ObjectIDGenerator::GetTypeByID(id), type) << id;
}

TEST_F(ObjectIDGeneratorTest, AnUnusedIdSkipsLiveActorsOnlyAfterTheCounterWrapped) {
    std::set<std::int64_t> live;
    auto isLive = [&](std::int64_t id) { return live.count(id) > 0; };
    // Before a wrap every id is new: one draw each.
    EXPECT_EQ(ObjectIDGenerator::GenerateUnusedID(Type::Character, isLive), 1);
    live.insert(1);
    EXPECT_EQ(ObjectIDGenerator::GenerateUnusedID(Type::Character, isLive), 2);
    live.insert(3);
    // Draws 3 up to the maximum, so with the two draws above the counter is exactly used up and
    // the next one wraps.
    for (std::int64_t i = 3; i <= ObjectIDGenerator::ID_MAX; ++i) ObjectIDGenerator::GenerateID(Type::Character);
    // Wrapped: 1 and 3 still belong to live actors.
    EXPECT_EQ(ObjectIDGenerator::GenerateUnusedID(Type::Character, isLive), 2);
    // The counter moved on to 3, which is live, so it is skipped and 4 is returned. Earlier, 2 was
    // handed out again because it was never marked live.
    EXPECT_EQ(ObjectIDGenerator::GenerateUnusedID(Type::Character, isLive), 4);
    EXPECT_EQ(ObjectIDGenerator::GenerateUnusedID(static_cast<Type>(9), isLive), -1);
}
