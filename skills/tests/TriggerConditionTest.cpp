// Trigger conditions and condition expressions: the five conditions on a hero and a slime of
// the "passives" fixture, alone and combined by a passive skill's expression.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/CharacterUtility.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "skills/BuffProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/SkillProcessor.h"
#include "skills/SkillUtility.h"
#include "skills/TriggerConditions.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using Client::Character::Character;
using Client::Character::CharacterUtility;
using CombatTest::SpawnHero;
using CombatTest::SpawnMonster;

namespace {

// The hero is the side that owns the conditions, the slime the other side. Make builds a condition
// from a record, Check asks it directly, and HitHero goes the longer way through the passive
// skills.
class TriggerConditionTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("passives");
        hero = SpawnHero(0.0f);
        slime = SpawnMonster(2.0f);
    }
    template <class T>
    static std::shared_ptr<TriggerCondition> Make(TriggerConditionType type, void (*fill)(T&) = nullptr) {
        // T chooses the record's class and `type` the condition made from it. `fill` is a plain
        // function pointer, so a lambda passed here cannot capture anything.
        auto t = std::make_shared<T>();
        t->conditionType = type;
        if (fill) fill(*t);
        return SkillUtility::CreateCondition(t);
    }
    // The order of the ids matters: the first is the owner's own side, the second the other side.
    bool Check(TriggerCondition& c) { return c.Check({hero->ID, slime->ID}, nullptr); }
    // Feeds the damage trigger directly instead of staging a fight, so a passive fires or not by
    // its conditions.
    void HitHero() {
        DamageInfo info;
        info.casterId = hero->ID;
        info.damage = 1.0f;
        info.attributeCache.Cache(hero.get());
        PassiveSkillUtility::InputDamageTrigger(hero.get(), slime->ID, info);
    }
    std::shared_ptr<Character> hero;
    std::shared_ptr<Character> slime;
};

}  // namespace

TEST_F(TriggerConditionTest, AnExpressionJoinsAnOwnBuffAndTheOtherSidesHealth) {
    int fired = 0;
    hero->AddPassiveSkill(9012, [&] { ++fired; });  // own buff 401 && the other's Hp >= MaxHp * 0.5
    struct Case {
        bool buff;
        float slimeHp;
        bool fires;
    };
    // The first case lacks the buff and the last lacks the health, so each half of the && is seen
    // to fail alone. With a limit of 1000 * 0.5, a health of 500 still passes and 499 does not.
    for (Case k : {Case{false, 1000.0f, false}, Case{true, 1000.0f, true}, Case{true, 500.0f, true},
                   Case{true, 499.0f, false}}) {
        SCOPED_TRACE(testing::Message() << k.buff << " " << k.slimeHp);
        hero->GetBuffProcessor()->RemoveAllBuff(false);
        // A step of no time between the removal and the new buff, so each case starts without the
        // buff of the one before.
        world().Step(0.0f);
        if (k.buff) {
            ASSERT_TRUE(hero->GetBuffProcessor()->AddBuff(401, hero.get(), -1.0f));
        }
        slime->characterData.Hp->SetValue(k.slimeHp);
        // The callback counts over all cases, so each one looks at the difference.
        const int before = fired;
        HitHero();
        EXPECT_EQ(fired - before, k.fires ? 1 : 0);
    }
    // The record's third entry has no class; the indexes in use are untouched by it.
    PassiveSkill* p = hero->GetSkillProcessor()->CreatePassiveSkill(9012, {});
    // Indexes count from 0, so 1 is the second condition and 2 the third entry. That entry keeps
    // its place as null, and asking for it writes the log line checked below.
    EXPECT_NE(p->GetCondition(1), nullptr);
    EXPECT_EQ(p->GetCondition(2), nullptr);
    EXPECT_TRUE(world().Log().Contains("GetToken：错误的条件Index:2, 被动名:9012|guarded strike"));
}

// Two conditions have the indexes 0 and 1, so "2" names none. The bad index makes the whole
// expression fail, and the passive does not fire.
TEST_F(TriggerConditionTest, AnIndexOnePastTheEndFailsTheExpression) {
    int fired = 0;
    hero->AddPassiveSkill(9013, [&] { ++fired; });  // "2" over two conditions
    HitHero();
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(world().Log().Contains("GetToken：错误的条件Index:2, 被动名:9013|reach"));
    EXPECT_TRUE(world().Log().Contains("Evaluator：条件表达式"));
}

TEST_F(TriggerConditionTest, ProbabilityDrawsFromTheSeededSource) {
    const auto always = Make<StaticData::ProbabilityTriggerConditionTemplate>(
        TriggerConditionType::Probability, [](auto& t) { t.probability = 1.0f; });
    for (float p : {0.0f, -0.5f}) {
        // Built by hand because the probability comes from the loop, and Make takes no capturing
        // lambda.
        auto t = std::make_shared<StaticData::ProbabilityTriggerConditionTemplate>();
        t->conditionType = TriggerConditionType::Probability;
        t->probability = p;
        auto never = SkillUtility::CreateCondition(t);
        for (int i = 0; i < 1000; ++i) ASSERT_FALSE(Check(*never));
    }
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(Check(*always));

    const auto half = Make<StaticData::ProbabilityTriggerConditionTemplate>(
        TriggerConditionType::Probability, [](auto& t) { t.probability = 0.5f; });
    const auto draw = [&] {
        std::vector<bool> answers;
        for (int i = 0; i < 1000; ++i) answers.push_back(Check(*half));
        return answers;
    };
    world().Reseed(7);
    const std::vector<bool> first = draw();
    // The first thousand draws have moved the source on; only the same seed again can give the
    // same answers.
    world().Reseed(7);
    EXPECT_EQ(draw(), first);
    const auto yes = std::count(first.begin(), first.end(), true);
    // A thousand even draws give 500 on average with a deviation of about 16, so 400 to 600 is
    // wide. With the fixed seed the count does not vary between runs either.
    EXPECT_GT(yes, 400);
    EXPECT_LT(yes, 600);
}

TEST_F(TriggerConditionTest, ConditionsOnTheOtherSideAndOnCounters) {
    // The condition asks whether the passive is present on the chosen side, so this is enough for
    // Self, while the slime has none and fails for Others.
    hero->GetSkillProcessor()->AddPassiveSkill(9002, false, {});  // present, not held
    const auto passiveOn = [&](CheckTargetType target) {
        auto t = std::make_shared<StaticData::PassiveTriggerConditionTemplate>();
        t->conditionType = TriggerConditionType::PassiveSkill;
        t->passiveID = 9002;
        t->checkTarget = target;
        return SkillUtility::CreateCondition(t);
    };
    EXPECT_TRUE(Check(*passiveOn(CheckTargetType::Self)));
    EXPECT_FALSE(Check(*passiveOn(CheckTargetType::Others)));

    // The counters are static and shared, so both are set here instead of relying on what ran
    // before.
    CharacterUtility::PerfectCombo = 5;
    CharacterUtility::NormalCombo = 0;
    struct Case {
        ComboType type;
        OperatorType op;
        bool result;
    };
    // Against a comboNum of 5, the perfect combo of 5 passes >= but not <, and the normal combo of
    // 0 fails >=. An unknown combo type is still compared, with a count below 5. The first entry
    // names Case so that the list's element type can be deduced.
    for (Case k : {Case{ComboType::Perfect, OperatorType::GreaterEqual, true}, {ComboType::Perfect, OperatorType::Less, false},
                   {ComboType::Normal, OperatorType::GreaterEqual, false}, {ComboType::Perfect, OperatorType::None, false},
                   {static_cast<ComboType>(9), OperatorType::Less, true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(k.type) << " " << static_cast<int>(k.op));
        auto t = std::make_shared<StaticData::ComboTriggerConditionTemplate>();
        t->conditionType = TriggerConditionType::Combo;
        t->comboType = k.type;
        t->comboNum = 5;
        t->operatorType = k.op;
        EXPECT_EQ(Check(*SkillUtility::CreateCondition(t)), k.result);
    }

    // Attribute with the operator None, a record of another class, a type without a class.
    auto attr = std::make_shared<StaticData::AttributeTriggerConditionTemplate>();
    attr->conditionType = TriggerConditionType::Attribute;
    attr->attrType = AttributeType::Hp;
    attr->attrCentType = AttributeType::MaxHp;
    attr->operatorType = OperatorType::None;
    EXPECT_FALSE(Check(*SkillUtility::CreateCondition(attr)));
    attr->operatorType = OperatorType::GreaterEqual;
    EXPECT_TRUE(Check(*SkillUtility::CreateCondition(attr)));
    auto misfiled = std::make_shared<StaticData::BuffTriggerConditionTemplate>();
    misfiled->conditionType = TriggerConditionType::Attribute;
    // A record whose class does not fit its type still gives a condition, one that answers false.
    // A type without a class gives null instead, so the caller has to check for it.
    EXPECT_FALSE(Check(*SkillUtility::CreateCondition(misfiled)));
    misfiled->conditionType = static_cast<TriggerConditionType>(7);
    EXPECT_EQ(SkillUtility::CreateCondition(misfiled), nullptr);
    // The other side gone: false, without a word.
    attr->checkTarget = CheckTargetType::Others;
    // No character has the id 424242. The same comparison held for the hero above, so the answer
    // here comes from the missing side.
    EXPECT_FALSE(SkillUtility::CreateCondition(attr)->Check({hero->ID, 424242}, nullptr));
}

TEST(OperateResultTest, ComparesIntsAndFloatsByTheOperator) {
    struct Case {
        OperatorType op;
        // The expected answers for a left value below, equal to and above the right one: 1, 2 and
        // 3 against 2, then 1.5, 2.0 and 2.5 against 2.0. An operator outside the enum, such as
        // 17, answers false like None.
        bool less, equal, greater;
    };
    const Case cases[] = {
        {OperatorType::Greater, false, false, true},     {OperatorType::Less, true, false, false},
        {OperatorType::Equal, false, true, false},       {OperatorType::GreaterEqual, false, true, true},
        {OperatorType::LessEqual, true, true, false},    {OperatorType::None, false, false, false},
        {static_cast<OperatorType>(17), false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.op));
        EXPECT_EQ(SkillUtility::GetOperateResult(1, 2, k.op), k.less);
        EXPECT_EQ(SkillUtility::GetOperateResult(2, 2, k.op), k.equal);
        EXPECT_EQ(SkillUtility::GetOperateResult(3, 2, k.op), k.greater);
        EXPECT_EQ(SkillUtility::GetOperateResult(1.5f, 2.0f, k.op), k.less);
        EXPECT_EQ(SkillUtility::GetOperateResult(2.0f, 2.0f, k.op), k.equal);
        EXPECT_EQ(SkillUtility::GetOperateResult(2.5f, 2.0f, k.op), k.greater);
    }
}
