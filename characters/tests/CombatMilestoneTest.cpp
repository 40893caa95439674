// The fight end to end: a hero against a monster spawned by the monster manager, through casts,
// stuns, buffs, death, the player's death, revive and a shield that absorbs a hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterManager.h"
#include "characters/MonsterManager.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "encounters/stage/StageUtility.h"
#include "platform/Format.h"
#include "skills/BattleStatistics.h"
#include "skills/BuffProcessor.h"
#include "skills/StatusProcessor.h"

namespace {

using Client::EventType;
using Client::Character::Character;
using Client::Character::CharacterManager;
using Client::Character::DeadInfo;
using Client::Character::Monster;
using Client::Character::MonsterManager;
using Client::Skill::AttributeType;
using Client::Skill::FlagType;

// Four frames make a second, and the frame counts in the tests below rest on this. 0.25 is exact
// in binary, so adding up frames brings in no rounding error.
constexpr float kFrame = 0.25f;

class CombatMilestoneTest : public CombatTest::CombatFixture {
protected:
    int Seed() const override { return 7; }
    void SetUp() override {
        CombatFixture::SetUp();
        Fresh(7);
    }

    // A fresh world with the hero and the monster of the milestone.
    void Fresh(int seed) {
        // The fixture lets go of the old pair before the world is reset, so no character of the
        // last run is held here while the new one is built.
        hero = nullptr;
        monster = nullptr;
        ResetWorld(seed);
        world().InstallFixture("milestone");
        Client::StageUtility::Instance().SetCurStageDataId(1);
        Client::StageUtility::Instance().SetSceneBorder(-20.0f, 20.0f);
        hero = CombatTest::SpawnHero(0.0f, {500.0f, 100.0f, 0.0f, 100.0f});
        // The bonus turns a plain hit of 130 into a perfect one of 130 * (1 + 0.5) = 195.
        hero->characterData.PerfectBonus->Redefine(0.5f, 0.0f, 1.0f);
        // This 7 is the monster group that IsMonsterGroupDead(7) asks about, not the seed; it
        // stays 7 in Fresh(8).
        monster = MonsterManager::Instance().SpawnMonster(2001, {2.0f, 0.0f, 0.0f}, 7, -1, false);
        // The assertion returns from Fresh alone and compiles only because Fresh is void. When
        // SetUp made the call, gtest then skips the test body.
        ASSERT_NE(monster, nullptr);
    }
    // Looks the monster up anew on each call, so it follows a later Fresh. A reference kept across
    // Fresh would point into the old world.
    Character& mob() { return *monster->Character; }
    float Hp(Character& c) { return c.characterData.Hp->Value(); }
    void Frame() { world().Step(kFrame); }

    // Six perfect slashes a second apart; the HP after every frame, the monster's z and the log.
    std::vector<std::string> PerfectFight() {
        std::vector<std::string> trace;
        // The depth takes index 0, so that trace[n] is the HP after frame n.
        trace.push_back(Platform::Format("z {0}", monster->GetActorPosition().z));
        // Casts fall before frames 1, 5, 9, 13, 17 and 21. A slash lands in the frame after the
        // one that starts it, so the sixth needs frame 22, and a shorter loop would miss it.
        for (int frame = 1; frame <= 22; ++frame) {
            if (frame % 4 == 1) {
                // EXPECT and not ASSERT, because a fatal assertion does not compile in a function
                // that returns a value.
                EXPECT_EQ(hero->CastSkill(1001, true), Client::Skill::CastSkillResult::Success) << frame;
            }
            Frame();
            trace.push_back(Platform::Format("{0}: {1}", frame, Hp(mob())));
        }
        // The log goes in from index 23 on, so comparing two traces compares what was logged as
        // well.
        for (const auto& m : world().Log().Messages()) trace.push_back(m);
        return trace;
    }

    std::shared_ptr<Character> hero;
    std::shared_ptr<Monster> monster;
};

TEST_F(CombatMilestoneTest, TheMonsterIsSpawnedAtFullHealthAndWearsItsGuard) {
    EXPECT_FLOAT_EQ(Hp(mob()), 1000.0f);
    EXPECT_FLOAT_EQ(mob().characterData.Hp->Max()->Value(), 1000.0f);
    EXPECT_NEAR(mob().GetRotation().eulerAngles().y, 270.0f, 1e-3f);
    EXPECT_TRUE(mob().IsIdle());
    EXPECT_TRUE(mob().GetBuffProcessor()->AddBuff(3001, hero.get(), -1.0f));
    // The spawned monster has no defence of its own: the 20 comes from buff 3001 and is gone again
    // once death clears the buffs.
    EXPECT_FLOAT_EQ(mob().GetVariableValue(AttributeType::Defence), 20.0f);
    EXPECT_EQ(world().Count(EventType::Character_AddBuff), 1u);
}

TEST_F(CombatMilestoneTest, AnOffBeatSlashHurtsAndStunsForHalfASecond) {
    mob().GetBuffProcessor()->AddBuff(3001, hero.get(), -1.0f);
    EXPECT_EQ(hero->CastSkill(1001, false), Client::Skill::CastSkillResult::Success);
    Frame();
    EXPECT_FLOAT_EQ(Hp(mob()), 1000.0f);
    Frame();
    // The hit lands in the second frame: attack 100 less defence 20 gives the plain damage of 130,
    // and 1000 - 130 = 870.
    EXPECT_FLOAT_EQ(Hp(mob()), 870.0f);
    EXPECT_TRUE(mob().IsStun());
    Frame();
    EXPECT_TRUE(mob().IsIdle());
}

TEST_F(CombatMilestoneTest, SixPerfectSlashesKillTheMonsterWhichIsThenDestroyed) {
    mob().GetBuffProcessor()->AddBuff(3001, hero.get(), -1.0f);
    const auto trace = PerfectFight();
    // Each pair is a frame in which a slash lands and the HP it leaves, 195 less each time: 1000,
    // 805, 610, 415, 220, 25.
    const std::vector<std::pair<int, float>> hp = {{2, 805.0f}, {6, 610.0f}, {10, 415.0f}, {14, 220.0f}, {18, 25.0f}};
    for (const auto& [frame, value] : hp) {
        EXPECT_EQ(trace[static_cast<size_t>(frame)], Platform::Format("{0}: {1}", frame, value));
        // The frame before must still show the old HP, which pins the drop to one frame. For frame
        // 6 that is 610 + 195 = 805 in frame 5; frame 2 has the full 1000 before it.
        EXPECT_EQ(trace[static_cast<size_t>(frame) - 1], Platform::Format("{0}: {1}", frame - 1, frame == 2 ? 1000.0f : value + 195.0f));
    }
    // The last slash takes 195 from 25, and the HP stops at 0 instead of going to -170.
    EXPECT_EQ(trace[22], "22: 0");
    EXPECT_EQ(trace[21], "21: 25");
    EXPECT_TRUE(mob().IsDead());
    const auto deaths = world().Events(EventType::Character_Dead);
    ASSERT_EQ(deaths.size(), 1u);
    const auto info = std::any_cast<std::shared_ptr<DeadInfo>>(deaths[0].payload);
    EXPECT_EQ(info->KillerId, hero->ID);
    EXPECT_EQ(info->VictimId, mob().ID);
    // Ids start again at 1 after ResetWorld and follow the spawn order, so Fresh must spawn the
    // hero before the monster.
    EXPECT_EQ(hero->ID, 1);
    EXPECT_EQ(mob().ID, 2);
    EXPECT_FLOAT_EQ(mob().GetVariableValue(AttributeType::Defence), 0.0f);
    EXPECT_TRUE(mob().GetBuffProcessor()->GetAllBuffs().empty());
    for (const auto& list : mob().GetStatusProcessor()->GetAllStatuses()) {
        // The processor may hold a null entry in place of a status list, so each is checked before
        // use.
        if (list) {
            EXPECT_TRUE(list->empty());
        }
    }
    EXPECT_TRUE(MonsterManager::Instance().IsMonsterGroupDead(7));
    EXPECT_EQ(Client::BattleStatistics::Instance().PerfectHitDamageCount(), 6);
    EXPECT_EQ(Client::BattleStatistics::Instance().TotalDamageCount(), 6);
    EXPECT_EQ(world().Count(EventType::Character_DamageQTE), 6u);

    // This reference keeps the character object alive after the manager drops it, so IsDisposed
    // and the lookup by pointer can still be asked.
    std::shared_ptr<Character> body = monster->Character;
    auto& monsters = MonsterManager::Instance();
    // The death came in frame 22. The body has to last through frame 28 and go in frame 29, seven
    // frames or 1.75 s later.
    while (world().Frame() < 28) {
        Frame();
        ASSERT_FALSE(body->IsDisposed()) << "frame " << world().Frame();
    }
    EXPECT_EQ(monsters.GetAllInstanceMonster().size(), 1u);
    Frame();
    EXPECT_TRUE(body->IsDisposed()) << "destroyed in frame 29";
    EXPECT_TRUE(monsters.GetAllInstanceMonster().empty());
    EXPECT_EQ(monsters.GetMonster(body.get()), nullptr);
}

TEST_F(CombatMilestoneTest, TheHeroDiesRevivesShieldedAndTheShieldTakesOneHit) {
    hero->Suicide();
    auto deaths = world().Events(EventType::Character_Dead);
    ASSERT_EQ(deaths.size(), 1u);
    auto info = std::any_cast<std::shared_ptr<DeadInfo>>(deaths[0].payload);
    // A suicide has no killer, which the payload shows as id 0.
    EXPECT_EQ(info->KillerId, 0);
    EXPECT_EQ(info->VictimId, 1);
    // The change to a zombie takes 2 s, that is 8 frames of 0.25 s; after 7 it must not have
    // happened.
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_FALSE(hero->IsZombie());
    Frame();
    EXPECT_TRUE(hero->IsZombie()) << "8 frames later";

    hero->TryRevive(true, 1);
    Frame();
    EXPECT_TRUE(hero->IsIdle());
    // Revive record 1 gives back half of the 500 maximum.
    EXPECT_FLOAT_EQ(Hp(*hero), 250.0f);
    EXPECT_TRUE(hero->GetBuffProcessor()->HasBuff(3002));
    EXPECT_TRUE(hero->GetStatusFlag(FlagType::ImmuneDamage));
    EXPECT_EQ(world().Count(EventType::Character_Revive), 1u);

    // A second monster in group 8 does the biting; the one from Fresh stays in the world unused.
    auto biter = MonsterManager::Instance().SpawnMonster(2001, {2.0f, 0.0f, 0.0f}, 8, -1, false);
    ASSERT_NE(biter, nullptr);
    const size_t qteBefore = world().Count(EventType::Character_DamageQTE);
    EXPECT_EQ(biter->Character->CastSkill(1002, false), Client::Skill::CastSkillResult::Success);
    Frame();
    EXPECT_FLOAT_EQ(Hp(*hero), 250.0f) << "absorbed";
    // The flag goes with the absorbed hit itself, while the buff that set it stays listed until
    // the next tick.
    EXPECT_FALSE(hero->GetStatusFlag(FlagType::ImmuneDamage));
    Frame();
    EXPECT_FALSE(hero->GetBuffProcessor()->HasBuff(3002)) << "finished and gone at the next tick";
    // An absorbed hit raises no damage event, so the count has to stay as it was before the bite.
    EXPECT_EQ(world().Count(EventType::Character_DamageQTE), qteBefore);

    Frame();
    EXPECT_EQ(biter->Character->CastSkill(1002, false), Client::Skill::CastSkillResult::Success);
    Frame();
    // With the shield used up the same bite costs 50: 250 - 50 = 200.
    EXPECT_FLOAT_EQ(Hp(*hero), 200.0f);
}

TEST_F(CombatMilestoneTest, TheSameSeedRepeatsTheFightAndAnotherMovesOnlyTheDepth) {
    // No guard buff is added in this test, so the HP values of the kill test do not apply; the
    // runs are compared with each other only.
    const auto first = PerfectFight();
    Fresh(7);
    const auto again = PerfectFight();
    EXPECT_EQ(first, again);
    Fresh(8);
    const auto other = PerfectFight();
    // A fatal check, since the loop below indexes both traces up to 22.
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other[0], first[0]) << "the depth jitter";
    // Only the HP entries are compared one by one. The log lines after them are held to the same
    // number, not the same text.
    for (size_t i = 1; i <= 22; ++i) EXPECT_EQ(other[i], first[i]);
}

}  // namespace
