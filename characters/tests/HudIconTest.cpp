// The HUD's icon lists: which buffs and passive skills get an icon, their order, the new marks
// between refreshes and the icons' way back to the pool, over the "battlesave" fixture.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUtility.h"
#include "characters/HUDIcon.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "engine/RecyclableManager.h"
#include "skills/Buff.h"
#include "skills/BuffProcessor.h"
#include "skills/SkillProcessor.h"

using namespace Client::Character;
using CombatTest::SpawnHero;

namespace {

class HudIconTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("battlesave");
        // The pool is a singleton, so icons left by an earlier test would otherwise be handed out
        // here and blur the reuse check.
        VantorEngine::RecyclableManager::Instance().ResetForTests();
    }
    // The ids come in list order, so one comparison checks both which icons are shown and how they
    // are sorted.
    static std::vector<int> Ids(const HUDIconList& list) {
        std::vector<int> ids;
        for (const auto& icon : list.items) ids.push_back(icon->templateID);
        return ids;
    }
};

// A result of -1 puts the first argument earlier. Null sorts behind any icon and two nulls are
// equal, which keeps the order consistent for a sort.
TEST_F(HudIconTest, ReverseCompareSortsHighPriorityFirstAndNullsLast) {
    HUDIcon low, high;
    low.priority = 1;
    high.priority = 7;
    const struct {
        const HUDIcon* a;
        const HUDIcon* b;
        int expected;
    } cases[] = {{&high, &low, -1}, {&low, &high, 1}, {&low, &low, 0}, {nullptr, &low, 1}, {&low, nullptr, -1},
                 {nullptr, nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(HUDIcon::ReverseCompare(c.a, c.b), c.expected);
}

TEST_F(HudIconTest, ShownPassiveSkillsAreListedByPriorityAndMarkedNewOnce) {
    auto hero = SpawnHero(0.0f);
    auto* skills = hero->GetSkillProcessor();
    for (int id : {3001, 3002, 3003}) skills->AddPassiveSkill(id, true, {});

    // The list object is created once and refilled in place, so this pointer shows the result of
    // every later refresh.
    std::shared_ptr<HUDIconList> list = CharacterUtility::CreateHUDIconGroup(-1);
    EXPECT_EQ(CharacterUtility::CreateHUDIconGroup(-7), list) << "every negative id is the host player's group";
    CharacterUtility::RefreshHUDIconList(-5);
    ASSERT_EQ(Ids(*list), std::vector<int>{3001}) << "priority 0 and an empty icon path get no icon";
    // Held as a shared pointer so that the object can be recognised after it has left the list.
    // Its fields are read before the next refresh, since a reused icon is filled anew.
    const std::shared_ptr<HUDIcon> first = list->Get(0);
    const HUDIcon& guard = *first;
    EXPECT_EQ(guard.type, 1);
    // A passive skill, type 1, uses its template id as unique id too. A buff, type 0, has a
    // separate one.
    EXPECT_EQ(guard.uniqueID, 3001);
    EXPECT_EQ(guard.priority, 5);
    // Passive skills do not run out, and both times are -1 to show it.
    EXPECT_FLOAT_EQ(guard.currTime, -1.0f);
    EXPECT_FLOAT_EQ(guard.totalTime, -1.0f);
    EXPECT_TRUE(guard.isNew);

    skills->AddPassiveSkill(3004, true, {});
    CharacterUtility::RefreshHUDIconList(-1);
    ASSERT_EQ(Ids(*list), (std::vector<int>{3004, 3001}));
    EXPECT_TRUE(list->Get(0)->isNew) << "added between the refreshes";
    EXPECT_FALSE(list->Get(1)->isNew);
    // Nothing changed since the last refresh, so the mark of 3004 goes as well: new means absent
    // from the refresh before, not recently added.
    CharacterUtility::RefreshHUDIconList(-1);
    EXPECT_FALSE(list->Get(0)->isNew);
    EXPECT_FALSE(list->Get(1)->isNew);
    // Either place will do, as the test does not fix which skill the reused icon is filled for.
    EXPECT_TRUE(list->Get(0) == first || list->Get(1) == first)
        << "the icon of two refreshes back went to the pool and came out again";
}

TEST_F(HudIconTest, BuffsComeBeforePassiveSkillsOfLowerPriorityWithTheirIdsAndTimes) {
    auto hero = SpawnHero(0.0f);
    hero->GetSkillProcessor()->AddPassiveSkill(3001, true, {});  // priority 5
    auto* buffs = hero->GetBuffProcessor();
    ASSERT_TRUE(buffs->AddBuff(201, hero.get(), -1.0f));  // priority 0: no icon
    ASSERT_TRUE(buffs->AddBuff(202, hero.get(), 6.0f));   // priority 7
    // Two of the six seconds pass, so the currTime of 2 below is time elapsed; time left would be
    // 4.
    world().Step(1.0f, 2);
    auto list = CharacterUtility::CreateHUDIconGroup(-1);
    CharacterUtility::RefreshHUDIconList(-1);
    ASSERT_EQ(Ids(*list), (std::vector<int>{202, 3001}));
    const auto mark = std::find_if(buffs->GetAllBuffs().begin(), buffs->GetAllBuffs().end(),
                                   [](const auto& b) { return b->GetID() == 202; });
    const HUDIcon& icon = *list->Get(0);
    EXPECT_EQ(icon.type, 0);
    EXPECT_EQ(icon.uniqueID, (*mark)->GetUniqueID());
    // The unique id names this one buff instance, not its template, so it must not simply repeat
    // 202.
    EXPECT_NE(icon.uniqueID, 202);
    EXPECT_EQ(icon.priority, 7);
    EXPECT_FLOAT_EQ(icon.currTime, 2.0f);
    EXPECT_FLOAT_EQ(icon.totalTime, 6.0f);

    ASSERT_TRUE(buffs->AddBuff(203, hero.get(), 6.0f));  // priority 4
    CharacterUtility::RefreshHUDIconList(-1);
    // Priority alone decides, whatever the kind: the buff of 4 goes behind the skill of 5, while
    // the buff of 7 stays ahead.
    ASSERT_EQ(Ids(*list), (std::vector<int>{202, 3001, 203}));
    EXPECT_FALSE(list->Get(0)->isNew);
    EXPECT_FALSE(list->Get(1)->isNew);
    EXPECT_TRUE(list->Get(2)->isNew) << "the only buff added between the refreshes";
}

TEST_F(HudIconTest, AGroupOfACharacterThatIsGoneEndsEmptyAndGroupsCanBeForgotten) {
    auto hero = SpawnHero(0.0f, {}, false);
    hero->GetSkillProcessor()->AddPassiveSkill(3001, true, {});
    auto list = CharacterUtility::CreateHUDIconGroup(hero->ID);
    CharacterUtility::RefreshHUDIconList(hero->ID);
    ASSERT_EQ(list->Count(), 1);
    CharacterManager::Instance().DestroyCharacter(hero->ID);
    // The character is looked up only after a step, so the destruction has had a tick to finish.
    // The test's own pointer keeps hero->ID readable.
    world().Step(0.1f);
    ASSERT_EQ(CharacterManager::Instance().GetCharacter(hero->ID), nullptr);
    CharacterUtility::RefreshHUDIconList(hero->ID);
    // A refresh for a missing character empties the list and does not leave the last icons
    // standing.
    EXPECT_EQ(list->Count(), 0);

    CharacterUtility::DestroyHUDIconGroup(hero->ID);
    // The test still holds the old list, so a new one cannot land at the same address and the
    // comparison means something.
    EXPECT_NE(CharacterUtility::CreateHUDIconGroup(hero->ID), list) << "a new group after the old one was forgotten";
    CharacterUtility::RefreshHUDIconList(12345);  // no group: nothing happens
}

}  // namespace
