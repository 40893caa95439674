// The damage effect: its hit list and effectCD, the cast from the fixture's records end to end,
// the statistics and the QTE announcement.
#include <gtest/gtest.h>

#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "encounters/QTEManager.h"
#include "skills/BattleStatistics.h"
#include "skills/EffectProcessor.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using Client::EventType;
using Client::Character::Character;
using CombatTest::SpawnHero;
using CombatTest::SpawnMonster;

namespace {

using Receivers = std::vector<std::shared_ptr<Character>>;

// Runs damage effects against real characters, either from a record built by Hit and added to the
// caster's effect processor, or through a full cast of skill 1001 from the "skills" fixture. The
// results are read from the receivers' hp, the QTE event with its list of receivers, and the
// battle statistics. The QTE manager is shared by the whole process, so its flag is put back after
// each test.
class DamageEffectTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("skills");
    }
    void TearDown() override {
        // One test switches this on. It is cleared here and not in the test, so that it is also
        // reset when an assertion ends the test early.
        Client::QTEManager::Instance().processing = false;
        CombatFixture::TearDown();
    }
    // A hit on every enemy at any distance that takes 1 hp from an undefended receiver. It lasts 1
    // s with a pass every 0.25 s, so `effectCD` alone decides which passes hurt.
    static std::shared_ptr<StaticData::DamageEffectTemplate> Hit(float effectCD) {
        auto t = std::make_shared<StaticData::DamageEffectTemplate>();
        t->effectType = EffectType::Damage;
        t->areaType = EffectAreaType::Infinity;
        t->targetType = EffectTargetType::Enemy;
        t->characterType = CharacterType::All;
        t->effectTime = 1.0f;
        t->intervalTime = 0.25f;
        t->effectCD = effectCD;
        t->addtion = 1.0f;
        return t;
    }
    static float Loss(const Character& c) { return c.characterData.Hp->Max()->Value() - c.characterData.Hp->Value(); }
};

}  // namespace

TEST_F(DamageEffectTest, EffectCDDecidesWhenAReceiverIsHitAgain) {
    auto hero = SpawnHero(0.0f, {.attack = 0.0f});
    auto slime = SpawnMonster(2.0f);
    struct Case {
        float effectCD;
        std::vector<float> lossAfterEachTick;  // ticks at 0.25, 0.5, 0.75, 1.0
    };
    // With 0.5 the hits fall at 0, 0.5 and 1.0 s, and the passes at 0.25 and 0.75 s find the
    // receiver still on cooldown. With -1 a receiver is hit once in the effect's whole life.
    for (const Case& k : {Case{0.5f, {1, 2, 2, 3}}, Case{-1.0f, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(k.effectCD);
        // Restores the hp, as Loss is measured from the maximum and would carry over from the last
        // case.
        CombatTest::SetStats(*slime, {});
        hero->GetEffectProcessor()->AddEffect(Hit(k.effectCD), nullptr, hero.get(), false, false);
        EXPECT_EQ(Loss(*slime), 1.0f);
        for (float expected : k.lossAfterEachTick) {
            hero->GetEffectProcessor()->Tick(0.25f);
            EXPECT_EQ(Loss(*slime), expected);
        }
        EXPECT_TRUE(hero->GetEffectProcessor()->TickingEffects().empty());
    }
    // A receiver that comes later is hit at the next interval pass, once.
    CombatTest::SetStats(*slime, {});
    hero->GetEffectProcessor()->AddEffect(Hit(-1.0f), nullptr, hero.get(), false, false);
    // Spawned after the first hit. The effect looks for receivers again on each pass but remembers
    // whom it has hit: the pass at 0.25 s takes this one, the pass at 0.5 s takes neither.
    auto late = SpawnMonster(4.0f);
    hero->GetEffectProcessor()->Tick(0.25f);
    hero->GetEffectProcessor()->Tick(0.25f);
    EXPECT_EQ(Loss(*late), 1.0f);
    EXPECT_EQ(Loss(*slime), 1.0f);
}

TEST_F(DamageEffectTest, TheFixtureCastHurtsOnItsSecondFrameAndThePerfectOneMore) {
    auto hero = SpawnHero(0.0f, {.attack = 100.0f});
    hero->characterData.PerfectBonus->Redefine(0.5f, 0.0f, 1.0f);
    auto slime = SpawnMonster(2.0f, {.hp = 1000.0f, .defence = 20.0f});
    ASSERT_EQ(hero->CastSkill(1001, false), CastSkillResult::Success);
    world().Step(0.25f);
    EXPECT_EQ(slime->characterData.Hp->Value(), 1000.0f);
    world().Step(0.25f);
    // 130 hp lost after two steps of 0.25 s, none after the first.
    EXPECT_EQ(slime->characterData.Hp->Value(), 870.0f);
    EXPECT_EQ(Client::BattleStatistics::Instance().TotalDamageCount(), 1);
    EXPECT_EQ(Client::BattleStatistics::Instance().PerfectHitDamageCount(), 0);

    CombatTest::SetStats(*slime, {.hp = 1000.0f, .defence = 20.0f});
    // The first cast's events have to go, or the count of one below would include them.
    world().ClearEvents();
    world().Step(0.25f, 3);  // the first cast ends
    ASSERT_EQ(hero->CastSkill(1001, true), CastSkillResult::Success);
    world().Step(0.25f, 2);
    // 195 lost: the plain 130 times 1.5, from the PerfectBonus of 0.5 set above.
    EXPECT_EQ(slime->characterData.Hp->Value(), 805.0f);
    const auto qte = world().Events(EventType::Character_DamageQTE);
    ASSERT_EQ(qte.size(), 1u);
    // The cast must name the exact type that was stored; any other throws bad_any_cast.
    const auto& receivers = std::any_cast<const Receivers&>(qte[0].payload);
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_EQ(receivers[0], slime);
    // The statistics were not reset between the casts, so the total covers both, of which one was
    // perfect.
    EXPECT_EQ(Client::BattleStatistics::Instance().TotalDamageCount(), 2);
    EXPECT_EQ(Client::BattleStatistics::Instance().PerfectHitDamageCount(), 1);
}

TEST_F(DamageEffectTest, ARefusedHitStaysInTheQTEPayloadAndAQTEIsNotCounted) {
    auto hero = SpawnHero(0.0f);
    auto slime = SpawnMonster(2.0f);
    slime->SetImmnueNextDamage(2.0f);
    auto t = Hit(0.5f);
    // With no duration the effect strikes inside AddEffect and no tick is needed.
    t->effectTime = 0.0f;
    hero->GetEffectProcessor()->AddEffect(t, nullptr, hero.get(), false, false);
    EXPECT_EQ(Loss(*slime), 0.0f);
    ASSERT_EQ(world().Count(EventType::Character_DamageQTE), 1u);
    // The slime lost nothing, yet it is listed and the hit is counted: the list holds who was
    // struck, not who was hurt.
    EXPECT_EQ(std::any_cast<const Receivers&>(world().Events()[0].payload).size(), 1u);
    EXPECT_EQ(Client::BattleStatistics::Instance().TotalDamageCount(), 1);

    // During a QTE the same hit still hurts but raises no further event and leaves the count at 1.
    Client::QTEManager::Instance().processing = true;
    hero->GetEffectProcessor()->AddEffect(t, nullptr, hero.get(), false, false);
    EXPECT_EQ(Loss(*slime), 1.0f);
    EXPECT_EQ(world().Count(EventType::Character_DamageQTE), 1u);
    EXPECT_EQ(Client::BattleStatistics::Instance().TotalDamageCount(), 1);
}

TEST_F(DamageEffectTest, AMonsterCampCasterRaisesNoQTEAndCountsNoStatistics) {
    auto hero = SpawnHero(0.0f);
    auto slime = SpawnMonster(2.0f);
    auto t = Hit(0.5f);
    t->effectTime = 0.0f;
    slime->GetEffectProcessor()->AddEffect(t, nullptr, slime.get(), false, false);
    // Proves that the hit landed, so the zeros below come from the caster's camp and not from a
    // miss.
    EXPECT_EQ(Loss(*hero), 1.0f);
    EXPECT_EQ(world().Count(EventType::Character_DamageQTE), 0u);
    EXPECT_EQ(Client::BattleStatistics::Instance().TotalDamageCount(), 0);
}
