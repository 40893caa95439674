// The damage counter of the host player's role: what it counts, when, and how its one listener
// slot behaves with several counters and with counters the scripts drop.
#include <gtest/gtest.h>

#include <memory>

#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "combattest/CombatLuaFixture.h"
#include "combattest/Fighters.h"
#include "encounters/stats/HostPlayerBattleStatistics.h"
#include "skills/DamageInfo.h"

namespace {

using Client::HostPlayerBattleStatistics;
using Client::Character::CharacterUtility;
using CharacterPtr = std::shared_ptr<Client::Character::Character>;

class HostPlayerBattleStatisticsTest : public CombatTest::CombatLuaFixture {
protected:
    std::string FixtureName() const override { return "skills"; }
    void SetUp() override {
        CombatLuaFixture::SetUp();
        hero = CombatTest::SpawnHero(0.0f);
        slime = CombatTest::SpawnMonster(2.0f);
    }
    void TearDown() override {
        HostPlayerBattleStatistics::ResetForTests();
        hero.reset();
        slime.reset();
        CombatLuaFixture::TearDown();
    }
    // One hit of `damage` on the receiver, as the damage path announces it.
    void Hit(const CharacterPtr& receiver, const CharacterPtr& caster, float damage) {
        Client::Skill::DamageInfo info;
        info.damage = damage;
        CharacterUtility::CharacterBeforeDamage(receiver.get(), caster.get(), -damage, info);
    }
    CharacterPtr hero, slime;
};

TEST_F(HostPlayerBattleStatisticsTest, CountsOnlyTheRolesDamageWhileStarted) {
    HostPlayerBattleStatistics stats;
    stats.Register();
    Hit(hero, slime, 5.0f);
    EXPECT_EQ(stats.Damage, 0.0) << "not started yet";

    stats.OnStart();
    Hit(hero, slime, 30.0f);
    Hit(hero, slime, 12.5f);
    Hit(slime, hero, 100.0f);
    Hit(nullptr, slime, 7.0f);
    EXPECT_DOUBLE_EQ(stats.Damage, 42.5);

    stats.OnStart();
    EXPECT_DOUBLE_EQ(stats.Damage, 42.5) << "a start while started keeps the count";
    stats.OnReset();
    EXPECT_EQ(stats.Damage, 0.0);
    Hit(hero, slime, 4.0f);
    EXPECT_DOUBLE_EQ(stats.Damage, 4.0) << "counting goes on after a reset";

    stats.OnStop();
    Hit(hero, slime, 9.0f);
    EXPECT_DOUBLE_EQ(stats.Damage, 4.0) << "damage while stopped";
    stats.OnStart();
    EXPECT_EQ(stats.Damage, 0.0);

    Client::Character::CharacterManager::Instance().SetRole(nullptr);
    Hit(hero, slime, 3.0f);
    EXPECT_EQ(stats.Damage, 0.0) << "no role, nothing counted";
    Client::Character::CharacterManager::Instance().SetRole(hero);

    stats.Unregister();
    EXPECT_FALSE(stats.IsRegistered());
    Hit(hero, slime, 3.0f);
    EXPECT_EQ(stats.Damage, 0.0) << "unregistered";
}

TEST_F(HostPlayerBattleStatisticsTest, TheLatestCounterHoldsTheSlotAndDroppedCountersLeaveNoListener) {
    HostPlayerBattleStatistics first;
    first.Register();
    first.OnStart();
    {
        HostPlayerBattleStatistics second;
        second.Register();
        second.OnStart();
        Hit(hero, slime, 2.0f);
        EXPECT_DOUBLE_EQ(first.Damage, 2.0) << "a replaced listener still counts";
        EXPECT_DOUBLE_EQ(second.Damage, 2.0);

        // Unregistering the first removes the slot's listener, which is the second's.
        first.Unregister();
        Hit(hero, slime, 1.0f);
        EXPECT_DOUBLE_EQ(first.Damage, 3.0);
        EXPECT_DOUBLE_EQ(second.Damage, 2.0);
        EXPECT_FALSE(HostPlayerBattleStatistics::RegisteredListener());

        // Registering again leaves one listener for the first, not two.
        first.Register();
        Hit(hero, slime, 1.0f);
        EXPECT_DOUBLE_EQ(first.Damage, 4.0);
        // The second's unregister takes the slot's listener, the first's; its new one takes the slot.
        second.Unregister();
        second.Register();
        Hit(hero, slime, 1.0f);
        EXPECT_DOUBLE_EQ(first.Damage, 4.0);
        EXPECT_DOUBLE_EQ(second.Damage, 3.0);
    }
    // The second is gone while holding the slot: its listener went with it.
    EXPECT_FALSE(HostPlayerBattleStatistics::RegisteredListener());
    Hit(hero, slime, 1.0f);
    EXPECT_DOUBLE_EQ(first.Damage, 4.0);
}

TEST_F(HostPlayerBattleStatisticsTest, ScriptsMakeRegisterStartAndReadTheCounter) {
    ASSERT_TRUE(state->DoString<bool>(
        "stats = Client.HostPlayerBattleStatistics.New()\n"
        "stats:Register()\n"
        "stats:OnStart()\n"
        "return stats.Damage == 0"));
    Hit(hero, slime, 30.0f);
    Hit(hero, slime, 12.5f);
    EXPECT_TRUE(state->DoString<bool>("return stats.Damage == 42.5"));
    EXPECT_TRUE(state->DoString<bool>(
        "stats.Damage = 1\n"
        "stats:OnStop()\n"
        "return stats.Damage == 1"));

    // A counter the scripts drop takes its listener along; a later hit reaches nothing freed.
    EXPECT_TRUE(HostPlayerBattleStatistics::RegisteredListener());
    state->DoString("stats = nil");
    state->CollectGarbage();
    EXPECT_FALSE(HostPlayerBattleStatistics::RegisteredListener());
    Hit(hero, slime, 5.0f);
}

}  // namespace
