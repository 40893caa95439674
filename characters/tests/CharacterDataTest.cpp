/*
 * Checks the attribute set of one character through its whole use: the values after construction,
 * the bounds on each attribute, and what initialising from a template overwrites or leaves alone.
 * Attributes are shared objects that recompute only when a part is set, so the tests redefine an
 * attribute before expecting its bounds to show. Initialising can be repeated on the same object
 * for a further life. Reads that go through the template need an earlier successful initialisation
 * and throw without one.
 */
#include "characters/CharacterData.h"

#include <gtest/gtest.h>

#include "combattest/CombatFixture.h"
#include "platform/Exception.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

using Client::Character::CharacterData;
using Client::Skill::CampType;
using Client::Skill::CharacterType;
using Client::Skill::StunLevel;

namespace {

class CharacterDataTest : public CombatTest::CombatFixture {
protected:
    // Installs the fixture before the lookup. A missing id is reported by a non-fatal check and
    // still returns null, so a caller that goes on to use the result has to stop on null itself.
    std::shared_ptr<StaticData::CharacterDataTemplate> Template(int id) {
        world().InstallFixture("foundation");
        auto t = StaticData::TemplateManager::Instance().GetTemplate<StaticData::CharacterDataTemplate>(id);
        EXPECT_NE(t, nullptr);
        return t;
    }
};

}  // namespace

TEST_F(CharacterDataTest, ConstructionCachesTheRangeBoundsBeforeTheirLimitsAreSet) {
    CharacterData d;
    EXPECT_EQ(d.Hp->Max()->Value(), 0.0f) << "cached at 0 before the bound [1, max] was set";
    EXPECT_EQ(d.Fever->Max()->Value(), 0.0f);
    EXPECT_EQ(d.Hp->Value(), 0.0f);
    EXPECT_EQ(d.Attack->Min()->Value(), 1.0f);
    EXPECT_EQ(d.Attack->Value(), 1.0f);
    EXPECT_EQ(d.MoveSpeed->Value(), 10.0f);
    EXPECT_EQ(d.radius, 0.5f);
    EXPECT_EQ(d.height, 2.0f);
    EXPECT_EQ(d.scale, 1.0f);
    EXPECT_EQ(d.DataTemplate(), nullptr);
    EXPECT_EQ(d.GetCharacter(), nullptr);
    for (const auto& v : d.AttributeDamageIncrease) EXPECT_EQ(v->Value(), 0.0f);

    // Seven numbers: three parts of the minimum, three of the maximum, then the value. The maximum
    // becomes 100 * 1 + 0 = 100 and the value 100 just fits.
    d.Hp->Redefine(0.0f, 0.0f, 1.0f, 100.0f, 0.0f, 1.0f, 100.0f);
    EXPECT_EQ(d.Hp->Max()->Value(), 100.0f);
    EXPECT_EQ(d.Hp->Value(), 100.0f);
    // Computes 0 again, but this time the change drops the cached number, so the lower bound 1
    // takes effect.
    d.Hp->Max()->Redefine(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(d.Hp->Max()->Value(), 1.0f) << "the maximum's bound applies once a part changed";
}

TEST_F(CharacterDataTest, TheInstalledBoundsClampEachAttribute) {
    CharacterData d;
    struct Case {
        const char* name;
        // Shares ownership with the character data, so redefining it here changes the attribute
        // inside the data object.
        std::shared_ptr<Client::AttributeVariable> v;
        float base;
        float expected;
    };
    const Case cases[] = {
        {"DamageDecrease", d.DamageDecrease, 0.9f, 0.7f},
        {"PerfectBonus", d.PerfectBonus, -2.0f, -0.99f},
        {"ResistStun high", d.ResistStun, 5.0f, 3.0f},
        {"ResistStun low", d.ResistStun, -1.0f, 0.0f},
        {"CDReduction", d.CDReduction, 1.5f, 1.0f},
        {"HealingRate", d.HealingRate, -4.0f, -1.0f},
        {"PerfectRange", d.PerfectRange, 200.0f, 150.0f},
        {"FeverGen", d.FeverGen, -1.0f, 0.0f},
        {"FeverLoss", d.FeverLoss, -1.0f, 0.0f},
        {"FeverHitLoss", d.FeverHitLoss, -1.0f, 0.0f},
        {"Defence (unbounded)", d.Defence, -50.0f, -50.0f},
        {"DamageIncrease (unbounded)", d.DamageIncrease, -3.0f, -3.0f},
    };
    for (const auto& c : cases) {
        // With addition 0 and ratio 1 the computed value equals the base, so any difference from
        // it is the clamp at work: 0.9 comes back as 0.7. Setting the parts is also what forces
        // the recomputation.
        c.v->Redefine(c.base, 0.0f, 1.0f);
        EXPECT_EQ(c.v->Value(), c.expected) << c.name;
    }
    // Both ends are limited separately: -5 and 0 are each raised to 1.
    d.Attack->Redefine(-5.0f, 0.0f);
    EXPECT_EQ(d.Attack->Min()->Value(), 1.0f);
    EXPECT_EQ(d.Attack->Max()->Value(), 1.0f);
}

TEST_F(CharacterDataTest, ResistStunLevelTruncatesTowardZero) {
    CharacterData d;
    // 2.9 drops to 2 and 0.99 to 0, with no rounding up. 5.0 never reaches the conversion as such,
    // since the attribute is first clamped to 3.
    const std::pair<float, StunLevel> cases[] = {
        {2.9f, StunLevel::High}, {0.99f, StunLevel::Low}, {1.0f, StunLevel::Middle}, {5.0f, StunLevel::Highest}};
    for (const auto& [value, level] : cases) {
        d.ResistStun->Redefine(value, 0.0f, 1.0f);
        EXPECT_EQ(d.ResistStunLevel(), level) << value;
    }
}

TEST_F(CharacterDataTest, InitResetsThePerLifeModifiersAndKeepsTheRest) {
    auto hero = Template(10);
    ASSERT_NE(hero, nullptr);
    CharacterData d;
    // Maximum 500 and current value 320 differ, so a reset that refilled or emptied the value
    // would show.
    d.Hp->Redefine(0.0f, 0.0f, 1.0f, 500.0f, 0.0f, 1.0f, 320.0f);
    // Equal ends, so a read gives 100 whatever is drawn.
    d.Attack->Redefine(100.0f, 100.0f);
    d.PerfectBonus->Redefine(0.5f, 0.0f, 1.0f);
    d.FeverGen->Redefine(10.0f, 0.0f, 1.0f);
    // Takes the addresses of the shared pointers to avoid copying them. All three parts get values
    // other than the reset ones, so a part that is not reset is noticed.
    for (auto* v : {&d.Defence, &d.CDReduction, &d.DamageIncrease, &d.DamageDecrease, &d.HealingRate}) {
        (*v)->Redefine(0.3f, 4.0f, 2.0f);
    }
    for (auto& v : d.AttributeDamageIncrease) v->Redefine(1.0f, 1.0f, 1.0f);

    // The owning character may be null here; the template may not.
    d.Init(nullptr, hero, CampType::Monster, CharacterType::Boss);
    EXPECT_EQ(d.DataTemplate(), hero);
    EXPECT_EQ(d.ID(), 10);
    EXPECT_TRUE(d.IgnoreFixPosition());
    EXPECT_EQ(d.GetCampType(), CampType::Monster);
    EXPECT_EQ(d.characterType, CharacterType::Boss);
    EXPECT_EQ(d.radius, 1.0f);
    EXPECT_EQ(d.height, 3.0f);
    EXPECT_EQ(d.scale, 2.0f);
    EXPECT_EQ(d.hpBarOffset, Platform::Vector3(0.0f, 3.2f, 0.0f));
    EXPECT_EQ(d.damageNumOffset, Platform::Vector3(0.5f, 3.6f, 0.0f));
    EXPECT_EQ(d.defaultFaceID, 11);
    EXPECT_EQ(d.hurtFaceID, 12);
    EXPECT_EQ(d.deadFaceID, 13);
    // Not part of the reset to zero: this one goes with the template, 2 here and a value of the
    // lowest level after the second template below.
    EXPECT_EQ(d.ResistStun->Value(), 2.0f);
    EXPECT_EQ(d.ResistStunLevel(), StunLevel::High);
    for (auto* v : {&d.Defence, &d.CDReduction, &d.DamageIncrease, &d.DamageDecrease, &d.HealingRate}) {
        // The parts are checked one by one because the value alone could hide a leftover: 0 * 2 +
        // 0 is 0 as well.
        EXPECT_EQ((*v)->Base(), 0.0f);
        EXPECT_EQ((*v)->Addition(), 0.0f);
        EXPECT_EQ((*v)->Ratio(), 1.0f);
    }
    for (auto& v : d.AttributeDamageIncrease) EXPECT_EQ(v->Value(), 0.0f);
    // What the owner sets itself survives a reset.
    EXPECT_EQ(d.Hp->Value(), 320.0f);
    EXPECT_EQ(d.Hp->Max()->Value(), 500.0f);
    EXPECT_EQ(d.Attack->Value(), 100.0f);
    EXPECT_EQ(d.PerfectBonus->Value(), 0.5f);
    EXPECT_EQ(d.FeverGen->Value(), 10.0f);

    // A second life from another template.
    d.Init(nullptr, Template(20), CampType::Self, CharacterType::Player);
    EXPECT_EQ(d.ID(), 20);
    EXPECT_FALSE(d.IgnoreFixPosition());
    EXPECT_EQ(d.radius, 0.4f);
    EXPECT_EQ(d.ResistStunLevel(), StunLevel::Low);
}

TEST_F(CharacterDataTest, WithoutATemplateInitAndTheTemplateReadsFail) {
    CharacterData d;
    // The failed call leaves no template behind, which is why the two reads after it still throw.
    EXPECT_THROW(d.Init(nullptr, nullptr, CampType::Self, CharacterType::Player), Platform::ArgumentNullException);
    EXPECT_THROW(d.ID(), Platform::NullReferenceException);
    EXPECT_THROW(d.IgnoreFixPosition(), Platform::NullReferenceException);
}
