/*
 * Checks the promises a CombatWorld makes to the tests built on it: fresh counters and a
 * repeatable seed, a record of combat events with their frames, and a clean handover of handlers
 * and static data when a world ends. Worlds are opened in inner scopes so that their destructors
 * run in the middle of a test.
 */
#include "combattest/CombatWorld.h"

#include <gtest/gtest.h>

#include "characters/ObjectIDGenerator.h"
#include "platform/Exception.h"
#include "platform/Random.h"
#include "skills/BattleStatistics.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"
#include "staticdata/StaticDataHooks.h"
#include "testsupport/EngineTest.h"

using CombatTest::CombatWorld;
using Client::EventManager;
using Client::EventType;
using Type = Client::ObjectIDGenerator::ObjectType;

namespace {
class CombatWorldTest : public TestSupport::EngineTest {};
}  // namespace

TEST_F(CombatWorldTest, EachWorldStartsFromFreshCountersAndItsSeed) {
    {
        // This world leaves an advanced id counter and a damage count of 3 behind; the next one
        // must still start at id 1 and count 0.
        CombatWorld world(5);
        Client::ObjectIDGenerator::GenerateID(Type::Character);
        Client::BattleStatistics::Instance().SetTotalDamageCount(3);
    }
    CombatWorld world(5);
    EXPECT_EQ(world.Seed(), 5);
    EXPECT_EQ(Client::ObjectIDGenerator::GenerateID(Type::Character), 1);
    EXPECT_EQ(Client::BattleStatistics::Instance().TotalDamageCount(), 0);
    const float first = Platform::Random::value();
    // The same seed must replay the sequence, so the next value equals the first one drawn, bit
    // for bit.
    world.Reseed(5);
    EXPECT_EQ(Platform::Random::value(), first);
}

TEST_F(CombatWorldTest, RecordsTheCombatEventsOfEachFrame) {
    CombatWorld world;
    // Triggered before any step, so it is recorded with frame 0; the revive after one step gets
    // frame 1.
    EventManager::Trigger(EventType::Character_Dead, 7);
    world.Step(0.25f);
    EXPECT_EQ(world.Frame(), 1);
    EventManager::Trigger(EventType::Character_Revive, std::string("hero"));
    EventManager::Trigger(EventType::Enter_Room, 1);  // not a combat event
    world.Step(0.25f, 2);
    EXPECT_EQ(world.Frame(), 3);
    EXPECT_FLOAT_EQ(world.Time(), 0.75f);

    // An assertion that stops the test, because the lines below index into the events.
    ASSERT_EQ(world.Events().size(), 2u);
    EXPECT_EQ(world.Events()[0].type, EventType::Character_Dead);
    EXPECT_EQ(std::any_cast<int>(world.Events()[0].payload), 7);
    EXPECT_EQ(world.Events()[0].frame, 0);
    EXPECT_EQ(world.Events()[1].frame, 1);
    EXPECT_EQ(world.Count(EventType::Character_Revive), 1u);
    EXPECT_EQ(std::any_cast<std::string>(world.Events(EventType::Character_Revive)[0].payload), "hero");
    world.ClearEvents();
    EXPECT_TRUE(world.Events().empty());
}

TEST_F(CombatWorldTest, AGoneWorldHearsNothingAndHandsBackTheStaticData) {
    bool asked = false;
    StaticData::StaticDataHooks::GetFullPath = [&](const std::string&) {
        asked = true;
        return std::string();
    };
    {
        CombatWorld world;
        // The failed install must not disturb the world: the next one succeeds and still saves the
        // test's own hook for restoring.
        EXPECT_THROW(world.InstallFixture("no-such-fixture"), Platform::FileNotFoundException);
        world.InstallFixture("foundation");
        EXPECT_NE(StaticData::TemplateManager::Instance().GetTemplate<StaticData::CharacterDataTemplate>(10), nullptr);
        // The template was loaded through the world's hook, so the test's hook was not called.
        EXPECT_FALSE(asked);
    }
    CombatWorld later;
    EventManager::Trigger(EventType::Character_Dead, 1);
    EXPECT_EQ(later.Count(EventType::Character_Dead), 1u) << "only the living world records";
    StaticData::StaticDataHooks::GetFullPath("x");
    EXPECT_TRUE(asked) << "the hook installed before the world is back";
    // The hook refers to the local `asked`, so it must not outlive this test.
    StaticData::StaticDataHooks::GetFullPath = nullptr;
}
