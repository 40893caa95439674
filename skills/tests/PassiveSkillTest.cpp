// Passive skills and their trigger events, on the "passives" fixture: a hero and a slime, each
// holding passive skills whose runs are counted through their callbacks.
#include <gtest/gtest.h>

#include <map>

#include "characters/Character.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "skills/BuffProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/SkillProcessor.h"
#include "skills/TriggerEvent.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using Client::Character::Character;
using CombatTest::SpawnHero;
using CombatTest::SpawnMonster;

namespace {

// Feeds trigger events to characters and counts which of their passive skills run. A passive is
// added with a callback that raises its id's entry in a shared map, and an event then reaches it
// through the PassiveSkillUtility inputs or through world steps that advance cooldowns and loops.
// Since the counts add up over a test, loops compare them before and after each input. Two
// fighters stand 2 apart with an attack of 100 each, so a test can choose who dealt a hit. The
// final tests leave the passives out and put events straight to CheckTrigger with templates built
// in place.
class PassiveSkillTest : public CombatTest::CombatFixture {
protected:
    // The base set-up comes first, then the fixture data, and the fighters last, because they are
    // spawned into that world.
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("passives");
        hero = SpawnHero(0.0f, {.attack = 100.0f});
        slime = SpawnMonster(2.0f, {.attack = 100.0f});
    }
    // Holds the passive on the character and counts its runs under the id.
    void Hold(Character& c, int id) {
        // The callback captures the test object, so it must not run after the test has ended.
        // Reading fired for an id that never ran creates the entry with 0, so tests can compare it
        // without a lookup.
        c.AddPassiveSkill(id, [this, id] { ++fired[id]; });
    }
    // Searches by template id and answers null when the character has no such entry. A removed
    // passive can still be found here, inactive, which the activation test relies on.
    static PassiveSkill* Passive(Character& c, int id) {
        for (PassiveSkill* p : c.GetSkillProcessor()->GetAllPassiveSkills()) {
            if (p->Template()->ID == id) return p;
        }
        return nullptr;
    }
    // Takes the caster's attribute snapshot at the moment of the call, so later changes to the
    // caster don't reach the hit. Each hit gets a template of its own, so a test can set a flag on
    // one hit without touching the next. The cast is needed because Cache takes a non-const
    // pointer.
    DamageInfo Hit(const Character& caster, float damage) {
        DamageInfo info;
        info.casterId = caster.ID;
        info.damage = damage;
        info.attributeCache.Cache(const_cast<Character*>(&caster));
        info.template_ = std::make_shared<StaticData::DamageEffectTemplate>();
        return info;
    }
    std::shared_ptr<Character> hero;
    std::shared_ptr<Character> slime;
    std::map<int, int> fired;
};

}  // namespace

TEST_F(PassiveSkillTest, CooldownsDecideHowOftenADamagePassiveFires) {
    for (int id : {9001, 9002, 9003}) Hold(*hero, id);
    // The three inputs come with no step between them, so no cooldown time passes: 9001 fires for
    // the first and blocks the other two.
    for (int i = 0; i < 3; ++i) PassiveSkillUtility::InputDamageTrigger(hero.get(), slime->ID, Hit(*hero, 10.0f));
    EXPECT_EQ(fired[9001], 1);
    EXPECT_EQ(fired[9002], 3);  // cd 0: every hit, several in one frame
    EXPECT_EQ(fired[9003], 0);  // a negative cd never ends
    // Nine steps make 4.5 s, too early for 9001. The tenth brings 5.0 s and the next hit fires it
    // again.
    world().Step(0.5f, 9);
    PassiveSkillUtility::InputDamageTrigger(hero.get(), slime->ID, Hit(*hero, 10.0f));
    EXPECT_EQ(fired[9001], 1);
    world().Step(0.5f);
    PassiveSkillUtility::InputDamageTrigger(hero.get(), slime->ID, Hit(*hero, 10.0f));
    EXPECT_EQ(fired[9001], 2);
    EXPECT_EQ(fired[9003], 0);
}

TEST_F(PassiveSkillTest, ALoopPassiveFiresEachSecondWhileHeldAndItsEffectsHitForReal) {
    Hold(*hero, 9004);   // each run pokes every enemy for 1
    Hold(*hero, 9002);   // the poke's damage fires the hero's Damage passive
    Hold(*slime, 9007);  // and the slime's Hurt passive
    // Added with false through the processor, so the slime has the passive without holding it. The
    // negative key keeps its count apart from the hero's 9004.
    slime->GetSkillProcessor()->AddPassiveSkill(9004, false, [this] { ++fired[-9004]; });
    std::vector<int> firedAt;
    for (int step = 1; step <= 8; ++step) {
        const int before = fired[9004];
        world().Step(0.3f);
        if (fired[9004] > before) firedAt.push_back(step);
    }
    // Steps of 0.3 s pass one second at step 4 (1.2 s). The surplus 0.2 s is dropped: carried
    // over, it would bring the second run at step 7 (2.1 s) instead of step 8.
    EXPECT_EQ(firedAt, (std::vector<int>{4, 8}));
    // Two runs of 1 damage each take the slime from 1000 to 998, and each poke raises one Damage
    // event for the hero and one Hurt event for the slime.
    EXPECT_EQ(slime->characterData.Hp->Value(), 998.0f);
    EXPECT_EQ(fired[9002], 2);
    EXPECT_EQ(fired[9007], 2);
    EXPECT_EQ(fired[-9004], 0);  // never held: the slime's own copy stays silent
    EXPECT_EQ(hero->characterData.Hp->Value(), 1000.0f);
}

TEST_F(PassiveSkillTest, ANonePassiveFiresAtEachActivationAndBuffsShareIt) {
    Hold(*hero, 9011);
    // The run happens inside the add call itself, with no step needed.
    EXPECT_EQ(fired[9011], 1);
    EXPECT_TRUE(hero->RemovePassiveSkill(9011));
    EXPECT_FALSE(Passive(*hero, 9011)->IsEffecting);
    Hold(*hero, 9011);
    // The count rises by just one, so the callback of the first holding went away with its
    // removal.
    EXPECT_EQ(fired[9011], 2);
    EXPECT_TRUE(hero->RemovePassiveSkill(9011));

    // Two buffs that list the same passive.
    BuffProcessor& buffs = *hero->GetBuffProcessor();
    ASSERT_TRUE(buffs.AddBuff(401, hero.get(), -1.0f));
    ASSERT_TRUE(buffs.AddBuff(402, hero.get(), -1.0f));
    // The step lets the buffs take hold of the passive. The removals below are likewise checked
    // after a step.
    world().Step(0.1f);
    PassiveSkill* aura = Passive(*hero, 9011);
    // Both buffs share one passive entry that counts its holders. Removing the first buff leaves
    // one holder and changes nothing, and removing the second ends the effect. The entry itself
    // stays listed, which keeps this pointer usable to the end of the test.
    EXPECT_EQ(aura->RefNum(), 2);
    EXPECT_TRUE(aura->IsEffecting);
    buffs.RemoveBuff(401, false, false);
    world().Step(0.1f);
    EXPECT_TRUE(aura->IsActive());
    EXPECT_TRUE(aura->IsEffecting);
    buffs.RemoveBuff(402, false, false);
    world().Step(0.1f);
    EXPECT_FALSE(aura->IsActive());
    EXPECT_FALSE(aura->IsEffecting);
}

// The pulse's run, inside the tick's walk over the passives, adds the aura (whose activation
// starts its 10 s run) and then drops every passive: the aura's run first advances in the next
// frame, and the walk goes on over what it began with.
TEST_F(PassiveSkillTest, APassiveAddedDuringTheTickWaitsForTheNextFrame) {
    int runs = 0;
    hero->AddPassiveSkill(9004, [&] {
        // Adds the aura on the first run only, so the second run leaves the list alone until
        // everything is cleared.
        if (++runs == 1) Hold(*hero, 9011);
    });
    // The second step completes one second, so the pulse runs exactly once and does so inside the
    // walk.
    world().Step(0.5f, 2);
    ASSERT_EQ(runs, 1);
    PassiveSkill* aura = Passive(*hero, 9011);
    ASSERT_NE(aura, nullptr);
    EXPECT_TRUE(aura->IsEffecting);
    // The aura is already in effect, but its timer has not moved. Ticked in the same walk, it
    // would read 0.5 here.
    EXPECT_EQ(aura->_effectTimer.Current(), 0.0f);
    world().Step(0.25f);
    EXPECT_EQ(aura->_effectTimer.Current(), 0.25f);

    // Adding a passive that is already held joins a second callback to the first and does not
    // restart its timer: the 0.25 s already run and three more steps make one second. Both
    // callbacks then run, one raising runs to 2 and the other clearing the list.
    hero->AddPassiveSkill(9004, [&] { hero->ClearPassiveSkill(); });
    world().Step(0.25f, 3);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(hero->GetSkillProcessor()->GetAllPassiveSkills().empty());
}

TEST_F(PassiveSkillTest, HurtPassivesFilterByWhoDealtTheHit) {
    Hold(*hero, 9006);
    Hold(*hero, 9007);
    // The hero is both victim and dealer here, which suits 9006. The second hit carries the
    // slime's id as caster and suits 9007 instead.
    PassiveSkillUtility::InputHurtTrigger(hero.get(), Hit(*hero, 5.0f));
    EXPECT_EQ(fired[9006], 1);
    EXPECT_EQ(fired[9007], 0);
    PassiveSkillUtility::InputHurtTrigger(hero.get(), Hit(*slime, 5.0f));
    EXPECT_EQ(fired[9006], 1);
    EXPECT_EQ(fired[9007], 1);
}

TEST_F(PassiveSkillTest, AFatalBeforeHurtPassiveFiresOnlyForHitsThatWouldKill) {
    Hold(*hero, 9008);
    // With 100 Hp a hit of exactly 100 counts as fatal and 99 does not. The input only raises the
    // event and takes no Hp away, so each damage value is weighed against the full 100.
    hero->characterData.Hp->SetValue(100.0f);
    for (float damage : {120.0f, 100.0f, 99.0f}) {
        SCOPED_TRACE(damage);
        const int before = fired[9008];
        PassiveSkillUtility::InputBeforHurtTrigger(hero.get(), Hit(*slime, damage));
        EXPECT_EQ(fired[9008] - before, damage >= 100.0f ? 1 : 0);
    }
}

TEST_F(PassiveSkillTest, AHitThatSparesHitInvincibilityHidesHurtOnlyFromThatPassive) {
    Hold(*hero, 9005);
    Hold(*hero, 9007);
    DamageInfo sparing = Hit(*slime, 5.0f);
    // The flag sits on this hit's own template. It silences 9005 alone, and the later hit, built
    // with a new template, fires both passives.
    sparing.template_->notTriggerHitInvincible = true;
    PassiveSkillUtility::InputHurtTrigger(hero.get(), sparing);
    EXPECT_EQ(fired[9005], 0);
    EXPECT_EQ(fired[9007], 1);
    PassiveSkillUtility::InputHurtTrigger(hero.get(), Hit(*slime, 5.0f));
    EXPECT_EQ(fired[9005], 1);
    EXPECT_EQ(fired[9007], 2);
}

TEST_F(PassiveSkillTest, HurtExpressionsReadTheLiveVictimAgainstTheAttackersSnapshot) {
    Hold(*hero, 9009);  // My.Hp >= Other.Attack
    const DamageInfo hit = Hit(*slime, 5.0f);
    // The snapshot still says 100, so 200 Hp passes. Read from the live slime, the attack would be
    // 500 and the passive would stay silent.
    slime->characterData.Attack->Redefine(500.0f, 500.0f);  // after the snapshot
    hero->characterData.Hp->SetValue(200.0f);
    PassiveSkillUtility::InputHurtTrigger(hero.get(), hit);
    EXPECT_EQ(fired[9009], 1);
    // The victim's side is read live: the same hit record now compares 50 with 100 and fails.
    hero->characterData.Hp->SetValue(50.0f);
    PassiveSkillUtility::InputHurtTrigger(hero.get(), hit);
    EXPECT_EQ(fired[9009], 1);
}

TEST_F(PassiveSkillTest, DamagePassivesCompareTheDamageAndTheHitCharacter) {
    Hold(*hero, 9014);  // damage > 50 and Damage < Other.MaxHp
    // 60 meets both conditions, 40 fails the first, and 2000 fails the second because it is not
    // below the slime's MaxHp.
    for (auto [damage, fires] : {std::pair{60.0f, true}, {40.0f, false}, {2000.0f, false}}) {
        SCOPED_TRACE(damage);
        const int before = fired[9014];
        PassiveSkillUtility::InputDamageTrigger(hero.get(), slime->ID, Hit(*hero, damage));
        EXPECT_EQ(fired[9014] - before, fires ? 1 : 0);
    }
}

TEST_F(PassiveSkillTest, AnOwnerlessTokenIsReportedAndNothingFires) {
    Hold(*hero, 9010);  // Hp > 0
    PassiveSkillUtility::InputHurtTrigger(hero.get(), Hit(*slime, 5.0f));
    EXPECT_EQ(fired[9010], 0);
    // An attribute name needs an owner such as My or Other. Without one the token is logged as an
    // error and the whole expression counts as false, even though the hero's Hp is above 0.
    EXPECT_TRUE(world().Log().Contains("GetToken：错误的条件Token <Parameter, Hp>"));
}

TEST_F(PassiveSkillTest, EventTokenErrorsFailTheExpression) {
    struct Case {
        const char* expression;
        std::int64_t self;
        const char* error;
    };
    // An id that belongs to neither fighter, used so that My has no character to resolve to.
    const std::int64_t missing = 987654;
    const Case cases[] = {
        {"My.Speed > 0", hero->ID, "GetToken：错误的属性名 <Parameter, My.Speed>"},
        {"Your.Hp > 0", hero->ID, "GetToken：错误的所有者 <Parameter, Your.Hp>"},
        {"My.Hp > 0", missing, "GetToken：未找到目标角色 <Parameter, My.Hp>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expression);
        HurtTriggerEvent e;
        e.Reset(k.self, slime->ID, Hit(*slime, 5.0f));
        auto t = std::make_shared<StaticData::HurtTriggerEventTemplate>();
        t->expression = k.expression;
        EXPECT_FALSE(e.CheckTrigger(t));
        // The log keeps earlier lines, but each case expects a different message, so one case
        // can't pass on another's error.
        EXPECT_TRUE(world().Log().Contains(k.error));
    }
    // A Combo event has no other party.
    ComboTriggerEvent combo;
    combo.Reset(hero->ID, 3, ComboType::Perfect);
    auto t = std::make_shared<StaticData::ComboTriggerEventTemplate>();
    t->comboType = ComboType::Perfect;
    // The combo type and the expression must both hold. ComboNum is the 3 given to Reset, and My
    // is the hero.
    t->expression = "My.Hp > 0 && ComboNum == 3";
    EXPECT_TRUE(combo.CheckTrigger(t));
    // Only the expression changes here, so the failure comes from Other, which this event can't
    // resolve.
    t->expression = "Other.Hp > 0";
    EXPECT_FALSE(combo.CheckTrigger(t));
    EXPECT_TRUE(world().Log().Contains("GetToken：错误的所有者 <Parameter, Other.Hp>"));
    // Another record class never fires an event, whatever it holds.
    EXPECT_FALSE(combo.CheckTrigger(std::make_shared<StaticData::HurtTriggerEventTemplate>()));
}

TEST_F(PassiveSkillTest, EventsWithoutExpressionsMatchOnTheirOwnFields) {
    auto cast = std::make_shared<StaticData::CastSkillTriggerEventTemplate>();
    // With no expression set, the skill id alone decides: 1001 matches and 1002 does not.
    cast->skillID = 1001;
    CastSkillTriggerEvent e;
    e.Reset(hero->ID, 1001);
    EXPECT_TRUE(e.CheckTrigger(cast));
    e.Reset(hero->ID, 1002);
    EXPECT_FALSE(e.CheckTrigger(cast));

    auto combo = std::make_shared<StaticData::ComboTriggerEventTemplate>();
    combo->comboType = ComboType::Normal;
    combo->comboNum = 10;
    // The event's count stands on the left: 10 >= 10 passes and 9 >= 10 fails.
    combo->operatorType = OperatorType::GreaterEqual;
    ComboTriggerEvent c;
    c.Reset(hero->ID, 10, ComboType::Normal);
    EXPECT_TRUE(c.CheckTrigger(combo));
    c.Reset(hero->ID, 9, ComboType::Normal);
    EXPECT_FALSE(c.CheckTrigger(combo));
    combo->operatorType = OperatorType::None;  // events skip the comparison
    // The count is still 9, which failed a moment ago. With no operator the number is ignored, but
    // the combo type is still compared, so the Perfect combo below fails.
    EXPECT_TRUE(c.CheckTrigger(combo));
    c.Reset(hero->ID, 10, ComboType::Perfect);
    EXPECT_FALSE(c.CheckTrigger(combo));

    auto dead = std::make_shared<StaticData::DeadTriggerEventTemplate>();
    // The source is judged from the point of view of the character that died. The slime dealt the
    // hit and the hero died, so Others matches and Self does not.
    dead->damageSource = DamageSource::Others;
    DeadTriggerEvent d;
    d.Reset(hero->ID, slime->ID, Hit(*slime, 1.0f));
    EXPECT_TRUE(d.CheckTrigger(dead));
    dead->damageSource = DamageSource::Self;
    EXPECT_FALSE(d.CheckTrigger(dead));
}
