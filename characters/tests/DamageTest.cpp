// The damage intake of a character: the damage formula, the not-deadly clamp, immunity, death
// and its announcement, revive and fever, over the "skills" fixture.
#include <gtest/gtest.h>

#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "staticdata/DataClasses.h"

using namespace Client::Character;
using Client::EventType;
using Client::Skill::AttributeType;
using Client::Skill::DamageInfo;
using CombatTest::SpawnHero;
using CombatTest::SpawnMonster;

namespace {

// The default pair gives the number most tests start from: (attack 100 - defence 20) * ratio 1.5 +
// 10 = 130.
class DamageTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("skills");
        hero = SpawnHero(0.0f, {.attack = 100.0f});
        slime = SpawnMonster(2.0f, {.hp = 1000.0f, .defence = 20.0f});
    }
    // A record of the hero's hit as the damage effect would build it.
    DamageInfo HeroHit(bool perfect = false) {
        DamageInfo info;
        info.casterId = hero->ID;
        info.perfectHit = perfect;
        // The record carries the hero's attributes as cached here. A test that changes the hero's
        // stats afterwards must cache again.
        info.attributeCache.Cache(hero.get());
        // Every record gets a template of its own, so a test can change the ratio or a flag
        // without touching another hit.
        info.template_ = std::make_shared<StaticData::DamageEffectTemplate>();
        info.template_->ratio = 1.5f;
        info.template_->addtion = 10.0f;
        return info;
    }
    static float Hp(const Character& c) { return c.characterData.Hp->Value(); }
    std::shared_ptr<Character> hero;
    std::shared_ptr<Character> slime;
};

}  // namespace

TEST_F(DamageTest, TheDamageFormula) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; all
        // they may change comes in as arguments.
        void (*setup)(Character& hero, Character& slime, DamageInfo& info);
        float damage;
    };
    // Bonuses scale the whole 130, the flat 10 included: perfect and fire give 130 * 1.5 = 195, a
    // decrease of 0.7 leaves 130 * 0.3 = 39. An increase of -2 would make the factor -1, but it is
    // held at 0.01, hence 1.3. The fire bonus, entry 2, counts only when the template's attribute
    // is Fire.
    const Case cases[] = {
        {"plain", [](Character&, Character&, DamageInfo&) {}, 130.0f},
        {"perfect", [](Character& h, Character&, DamageInfo& i) {
             h.characterData.PerfectBonus->Redefine(0.5f, 0, 1);
             i.perfectHit = true;
         }, 195.0f},
        {"own decrease", [](Character&, Character& s, DamageInfo&) { s.characterData.DamageDecrease->Redefine(0.7f, 0, 1); }, 39.0f},
        {"increase floor", [](Character& h, Character&, DamageInfo&) { h.characterData.DamageIncrease->Redefine(-2.0f, 0, 1); }, 1.3f},
        {"fire", [](Character& h, Character&, DamageInfo& i) {
             h.characterData.AttributeDamageIncrease[2]->Redefine(0.5f, 0, 1);
             i.template_->damageAttribute = Client::Skill::DamageAttribute::Fire;
         }, 195.0f},
        {"fire bonus on a normal hit", [](Character& h, Character&, DamageInfo&) {
             h.characterData.AttributeDamageIncrease[2]->Redefine(0.5f, 0, 1);
         }, 130.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Hero and slime are shared by all cases, so HP and bonuses are put back before each one.
        // Without this the 0.7 decrease would carry over and turn the 1.3 of the next case into
        // 0.39.
        CombatTest::SetStats(*slime, {.hp = 1000.0f, .defence = 20.0f});
        hero->characterData.PerfectBonus->Redefine(0, 0, 1);
        hero->characterData.DamageIncrease->Redefine(0, 0, 1);
        hero->characterData.AttributeDamageIncrease[2]->Redefine(0, 0, 1);
        slime->characterData.DamageDecrease->Redefine(0, 0, 1);
        DamageInfo info = HeroHit();
        k.setup(*hero, *slime, info);
        // HeroHit cached the attributes before setup changed them, so the record is filled again
        // to carry the case's bonuses.
        info.attributeCache.Cache(hero.get());
        EXPECT_TRUE(slime->Damage(info));
        // Damage writes the result and the receiver's id into the record it is given, which is why
        // info is not a temporary.
        EXPECT_FLOAT_EQ(info.damage, k.damage);
        EXPECT_EQ(info.receiverId, slime->ID);
        EXPECT_FLOAT_EQ(Hp(*slime), 1000.0f - k.damage);
    }
}

TEST_F(DamageTest, ADefenceAboveTheAttackHealsAndZeroDamageIsReported) {
    CombatTest::SetStats(*hero, {.attack = 10.0f});
    CombatTest::SetStats(*slime, {.hp = 1000.0f, .defence = 50.0f});
    // Half health leaves room for the heal; at the full 1000 a gain could not show.
    slime->characterData.Hp->SetValue(500.0f);
    std::vector<float> relayed;
    CharacterUtility::HealthListener listener = [&](CharacterUtility::CharacterPtr target, CharacterUtility::CharacterPtr,
                                                    float delta, bool, bool, std::vector<int>) {
        if (target == slime) relayed.push_back(delta);
    };
    CharacterUtility::RegisterHealthChanged(listener);
    DamageInfo info = HeroHit();
    info.template_->ratio = 1.0f;
    info.template_->addtion = 0.0f;
    EXPECT_TRUE(slime->Damage(info));
    // (10 - 50) * 1 + 0 = -40. A negative damage is not clamped to zero but adds to the HP: 500 +
    // 40 = 540.
    EXPECT_FLOAT_EQ(info.damage, -40.0f);
    EXPECT_FLOAT_EQ(Hp(*slime), 540.0f);
    ASSERT_EQ(relayed.size(), 1u);
    // The listener is told the change in HP, so its sign is the opposite of the damage.
    EXPECT_FLOAT_EQ(relayed[0], 40.0f);

    info = HeroHit();
    info.template_->ratio = 0.0f;
    info.template_->addtion = 0.0f;
    EXPECT_TRUE(slime->Damage(info));
    // The zero hit still returns true and is only logged. The damageRatio in the text is 1
    // although the template's ratio is 0, so it is a different factor.
    EXPECT_TRUE(world().Log().Contains("damage == 0 : attack = 10 , defence = 50 , damageRatio = 1"));
    // The listener holds references to locals of this test, so it has to be taken off before they
    // go out of scope.
    CharacterUtility::UnRegisterHealthChanged(listener);

    // A record without a template is refused unchanged.
    DamageInfo bare;
    bare.casterId = hero->ID;
    EXPECT_FALSE(slime->Damage(bare));
    EXPECT_FLOAT_EQ(Hp(*slime), 540.0f);
    EXPECT_TRUE(world().Log().Contains("cul damage error : caster = Client.Character.Character ,template = "));
}

TEST_F(DamageTest, ANotDeadlyHitLeavesOneHitPoint) {
    struct Case {
        float hp;
        float damage;
        float left;
    };
    // The raw damage is 100 in both cases. From 30 HP it is cut to 29 so that 1 is left; at 0.5
    // HP, already below 1, it is cut to 0 and the HP is not raised to 1.
    for (Case k : {Case{30.0f, 29.0f, 1.0f}, Case{0.5f, 0.0f, 0.5f}}) {
        SCOPED_TRACE(k.hp);
        CombatTest::SetStats(*slime, {.hp = 100.0f});
        slime->characterData.Hp->SetValue(k.hp);
        DamageInfo info = HeroHit();
        info.template_->ratio = 0.0f;
        info.template_->addtion = 100.0f;
        info.template_->notDeady = true;
        // The hit counts as taken even when the clamp leaves no damage.
        EXPECT_TRUE(slime->Damage(info));
        EXPECT_FLOAT_EQ(info.damage, k.damage);
        EXPECT_FLOAT_EQ(Hp(*slime), k.left);
        EXPECT_FALSE(slime->IsDead());
    }
}

TEST_F(DamageTest, ImmunityAbsorbsTheNextHitOnly) {
    slime->SetImmnueNextDamage(2.0f);
    world().Step(0.5f);
    slime->SetImmnueNextDamage(1.0f);  // 1.5 s remain: unchanged
    // 1.75 s have now passed. Had the second call reset the timer to 1 s, immunity would have
    // ended at 1.5 s, so the check below tells the two apart.
    world().Step(1.25f);
    EXPECT_TRUE(slime->IsImmnueNextDamage());
    DamageInfo info = HeroHit();
    // An absorbed hit returns false and uses up the immunity with it, before its 2 s have run out.
    EXPECT_FALSE(slime->Damage(info));
    EXPECT_FALSE(slime->IsImmnueNextDamage());
    EXPECT_FLOAT_EQ(Hp(*slime), 1000.0f);
    info = HeroHit();
    EXPECT_TRUE(slime->Damage(info));
    EXPECT_FLOAT_EQ(Hp(*slime), 870.0f);
}

TEST_F(DamageTest, AKillingHitAnnouncesTheDeathOnce) {
    int deaths = 0;
    slime->OnDead.Add([&](Character*) { ++deaths; });
    // 100 HP is less than the 130 of the hit, so a single one kills.
    slime->characterData.Hp->SetValue(100.0f);
    DamageInfo info = HeroHit();
    EXPECT_TRUE(slime->Damage(info));
    EXPECT_TRUE(slime->IsDead());
    EXPECT_EQ(slime->FSM().CurrentStateType(), CharacterStateType::Dead);
    EXPECT_EQ(deaths, 1);
    auto dead = world().Events(EventType::Character_Dead);
    ASSERT_EQ(dead.size(), 1u);
    auto payload = std::any_cast<std::shared_ptr<DeadInfo>>(dead[0].payload);
    EXPECT_EQ(payload->KillerId, hero->ID);
    EXPECT_EQ(payload->VictimId, slime->ID);

    info = HeroHit();
    // Hitting a corpse must not run the death again: the callback, the event and the state all
    // stay as the first hit left them.
    slime->Damage(info);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(world().Count(EventType::Character_Dead), 1u);
    EXPECT_EQ(slime->FSM().CurrentStateType(), CharacterStateType::Dead);

    auto other = SpawnMonster(4.0f);
    other->Suicide();
    // Events is read again because the vector from before was taken ahead of the suicide.
    dead = world().Events(EventType::Character_Dead);
    ASSERT_EQ(dead.size(), 2u);
    EXPECT_EQ(std::any_cast<std::shared_ptr<DeadInfo>>(dead[1].payload)->KillerId, 0);
    EXPECT_TRUE(other->IsDead());
}

TEST_F(DamageTest, ADeadPlayerBecomesAZombieAndRevives) {
    // With a maximum of 500, the 250 expected after the revive is half of it.
    hero->characterData.Hp->Redefine(0, 0, 1, 500, 0, 1, 500);
    hero->TryRevive(true, 1);  // alive: nothing
    EXPECT_TRUE(hero->IsIdle());
    hero->Suicide();
    // Two seconds pass between death and the zombie state.
    world().Step(1.0f, 2);
    EXPECT_TRUE(hero->IsZombie());
    hero->TryRevive(true, 77);  // no such record: stays a zombie
    world().Step(0.25f);
    EXPECT_TRUE(hero->IsZombie());
    hero->TryRevive(true, 1);
    // TryRevive only starts the revive. The hero counts as dead until the next step, has his HP
    // after it and is idle one step later.
    EXPECT_TRUE(hero->IsDead());
    world().Step(0.25f);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FLOAT_EQ(Hp(*hero), 250.0f);
    world().Step(0.25f);
    EXPECT_TRUE(hero->IsIdle());
    const auto revived = world().Events(EventType::Character_Revive);
    ASSERT_EQ(revived.size(), 1u);
    EXPECT_EQ(std::any_cast<std::shared_ptr<Character>>(revived[0].payload), hero);
    hero->Revive(1);  // alive: nothing
    EXPECT_FLOAT_EQ(Hp(*hero), 250.0f);
}

// Fever runs from 0 to 100. Each landed hit adds 20, which matches FeverGen 10 times the ratio of
// 2, so the fifth fills it and the sixth finds it capped at 100. Each hit costs the slime (100 -
// 20) * 2 + 10 = 170, so the five that count take 850 of its 1000 HP.
TEST_F(DamageTest, LandedHitsFillThePlayersFeverAndTimeEmptiesIt) {
    auto& d = hero->characterData;
    d.Fever->Redefine(0, 0, 1, 100, 0, 1, 0);
    d.FeverGen->Redefine(10, 0, 1);
    d.FeverLoss->Redefine(25, 0, 1);
    std::vector<bool> relayed;
    CharacterUtility::FeverListener listener = [&](CharacterUtility::CharacterPtr c, bool status, int) {
        if (c == hero) relayed.push_back(status);
    };
    CharacterUtility::RegisterFeverStatusChanged(listener);
    for (int i = 1; i <= 6; ++i) {
        DamageInfo info = HeroHit();
        info.template_->ratio = 2.0f;
        slime->Damage(info);
        EXPECT_FLOAT_EQ(d.Fever->Value(), std::min(20.0f * static_cast<float>(i), 100.0f));
        EXPECT_EQ(hero->IsFevering, i >= 5);
    }
    // The start is relayed once; the sixth hit, on a full bar, does not report it again.
    EXPECT_EQ(relayed, std::vector<bool>{true});
    // At a loss of 25 a second, 3 s leave 25 of the 100 and the fever goes on; the fourth second
    // empties the bar and ends it.
    world().Step(1.0f, 3);
    EXPECT_TRUE(hero->IsFevering);
    world().Step(1.0f);
    EXPECT_FALSE(hero->IsFevering);
    EXPECT_EQ(relayed, (std::vector<bool>{true, false}));

    // A fevering player who dies leaves fever at once.
    d.Fever->SetValue(100.0f);
    // The value was set directly and not through a hit, so the test asks for the start check
    // itself.
    hero->CheckFeverStart();
    ASSERT_TRUE(hero->IsFevering);
    hero->Suicide();
    EXPECT_FALSE(hero->IsFevering);
    EXPECT_EQ(relayed, (std::vector<bool>{true, false, true, false}));
    CharacterUtility::UnRegisterFeverStatusChanged(listener);
}
