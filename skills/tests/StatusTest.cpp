// Statuses and the status processor on a real monster, over the "buffs" fixture.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "engine/RecyclableManager.h"
#include "protocol/battle.pb.h"
#include "skills/Buff.h"
#include "skills/BuffProcessor.h"
#include "skills/SkillUtility.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"

using namespace Client::Skill;
using Client::Character::Character;

namespace {

// Each test puts statuses on the slime, directly, through the character or through a buff, and
// moves time by ticking a status processor. The hero serves as buff source; his attack of 120 is
// the number the expression test expects.
class StatusTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("buffs");
        hero = CombatTest::SpawnHero(0.0f, {.attack = 120.0f});
        slime = CombatTest::SpawnMonster(2.0f);
    }
    // Makes a stun that belongs to no processor yet; the caller adds it with AddStatus. The static
    // cast is not checked at run time, so it depends on CreateStatus returning a StunStatus for
    // StatusType::Stun.
    std::shared_ptr<StunStatus> Stun(StunLevel level) {
        auto s = std::static_pointer_cast<StunStatus>(SkillUtility::CreateStatus(StatusType::Stun, nullptr));
        s->Reset(level, 0);
        return s;
    }
    std::shared_ptr<Character> hero;
    std::shared_ptr<Character> slime;
};

}  // namespace

TEST_F(StatusTest, TheNewestStunActsAndHandsBackToTheOlderOne) {
    StatusProcessor& p = *slime->GetStatusProcessor();
    auto high = Stun(StunLevel::High);
    auto middle = Stun(StunLevel::Middle);
    ASSERT_TRUE(p.AddStatus(high, 3.0f, 0.0f));
    EXPECT_TRUE(slime->IsStun());
    ASSERT_TRUE(p.AddStatus(middle, 1.0f, 0.0f));
    EXPECT_FALSE(high->IsActive());
    EXPECT_TRUE(middle->IsActive());
    EXPECT_TRUE(slime->IsStun());
    p.Tick(1.0f);
    EXPECT_TRUE(high->IsActive());
    EXPECT_FALSE(middle->IsStarted());
    EXPECT_TRUE(slime->IsStun());
    // The older stun's time went on while the newer one acted: 1 s there plus 2 s here use up its
    // 3 s.
    p.Tick(2.0f);
    EXPECT_FALSE(high->IsStarted());
    // A step of zero length lets the character act on the ended stun; the idle state is checked
    // only after it.
    world().Step(0.0f);
    EXPECT_TRUE(slime->IsIdle());

    // A duration of zero is refused, while -1 means without end and outlasts even a tick of 1000
    // s.
    EXPECT_FALSE(p.AddStatus(Stun(StunLevel::High), 0.0f, 0.0f));
    auto endless = Stun(StunLevel::High);
    ASSERT_TRUE(p.AddStatus(endless, -1.0f, 0.0f));
    p.Tick(1000.0f);
    EXPECT_TRUE(endless->IsStarted());
}

TEST_F(StatusTest, FlagCountersStayOnWhileAnyFlagStatusLives) {
    // A separate processor on the slime, so the callbacks can be set without replacing those of
    // the slime's own one.
    StatusProcessor p(slime.get());
    std::vector<int> counts;
    std::vector<bool> changes;
    p.OnStatusFlagNumChanged = [&](FlagType, int, int now) { counts.push_back(now); };
    p.OnStatusFlagChanged = [&](FlagType, bool on) { changes.push_back(on); };
    auto flag = [](float) {
        auto f = std::static_pointer_cast<FlagStatus>(SkillUtility::CreateStatus(StatusType::Flag, nullptr));
        f->Reset(FlagType::CantMove);
        return f;
    };
    ASSERT_TRUE(p.AddStatus(flag(1), 1.0f, 0.0f));
    ASSERT_TRUE(p.AddStatus(flag(2), 2.0f, 0.0f));
    EXPECT_EQ(changes, std::vector<bool>{true});
    p.Tick(1.0f);
    EXPECT_TRUE(p.GetStatusFlag(FlagType::CantMove));
    p.Tick(1.0f);
    // Each status moves the counter, 1 and 2 when added, 1 and 0 as they expire. The on/off
    // callback reports only the changes between zero and one.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // Through the character: a move is refused while the flag is on.
    ASSERT_NE(slime->AddFlagStatus(FlagType::CantMove, 1.0f, 0.0f, false), nullptr);
    EXPECT_FALSE(slime->FSMMove({1, 0, 0}));
    EXPECT_TRUE(slime->IsIdle());
}

TEST_F(StatusTest, AnAttributeStatusAddsAtItsStartAndTakesBackAtItsFinish) {
    auto& min = *slime->characterData.Attack->Min();
    const float addition = min.Addition();
    const float ratio = min.Ratio();
    auto a = slime->AddAttributeStatus(AttributeType::Attack, 10.0f, 0.2f, 1.0f, "", 0.0f, 0.0f, false);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(min.Addition(), addition + 10.0f);
    EXPECT_FLOAT_EQ(min.Ratio(), ratio + 0.2f);
    EXPECT_FLOAT_EQ(slime->characterData.Attack->Max()->Addition(), addition + 10.0f);
    // The second status has no end and is removed by hand, the first expires by time. Both ways
    // must take back just their own share, or the sums would not return to the starting values.
    auto b = slime->AddAttributeStatus(AttributeType::Attack, 3.0f, 0.5f, -1.0f, "", 0.0f, 0.0f, false);
    EXPECT_TRUE(slime->RemoveStatus(b));
    slime->GetStatusProcessor()->Tick(1.0f);
    EXPECT_FLOAT_EQ(min.Addition(), addition);
    EXPECT_FLOAT_EQ(min.Ratio(), ratio);
}

TEST_F(StatusTest, StatusExpressionsReadTheBuffSourceOrReportTheirFault) {
    // A buff of the hero (attack 120) gives the slime Defence 5 + My.Attack.
    ASSERT_TRUE(slime->GetBuffProcessor()->AddBuff(106, hero.get(), -1.0f));
    EXPECT_FLOAT_EQ(slime->characterData.Defence->Value(), 125.0f);

    struct Case {
        const char* expression;
        const char* log;
    };
    // Each expression fails at a different point: "My" without a buff source, no owner part, an
    // unknown owner, an unknown attribute. In every case the expression adds nothing and the plain
    // 2 still counts.
    for (Case k : {Case{"My.Attack", "GetToken：未找到目标角色 "}, Case{"Attack", "GetToken：错误的条件Token "},
                   Case{"Your.Attack", "GetToken：错误的所有者 "}, Case{"My.Speed", "GetToken：错误的属性名 "}}) {
        SCOPED_TRACE(k.expression);
        // Cleared for each case, so that the message found belongs to this expression.
        world().Log().Clear();
        const float before = slime->characterData.HealingRate->Value();
        auto s = slime->AddAttributeStatus(AttributeType::HealingRate, 2.0f, 0.0f, -1.0f, k.expression, 0.0f, 0.0f, false);
        EXPECT_FLOAT_EQ(slime->characterData.HealingRate->Value(), before + 2.0f);
        EXPECT_TRUE(world().Log().Contains(k.log));
        slime->RemoveStatus(s);
    }
}

TEST_F(StatusTest, FlagLookupsSavesAndRestoredTimes) {
    auto first = slime->AddFlagStatus(FlagType::ImmuneDamage, -1.0f, 0.0f, false);
    auto second = slime->AddFlagStatus(FlagType::ImmuneDamage, -1.0f, 0.0f, false);
    EXPECT_EQ(slime->GetStatusProcessor()->GetLastStatusByFlag(FlagType::ImmuneDamage), second);
    EXPECT_EQ(slime->GetStatusProcessor()->GetLastStatusByFlag(FlagType::CantBlink), nullptr);

    RoleBattleStatusData d;
    first->Serialize(d);
    EXPECT_EQ(d.statustype(), 1);
    EXPECT_EQ(d.statustime(), -1.0f);
    EXPECT_EQ(d.statuscurrtime(), 0.0f);
    ASSERT_EQ(d.intdata_size(), 1);
    // The status saves its flag as a number, so changing the values of FlagType would change what
    // stored data means.
    EXPECT_EQ(d.intdata(0), 0);

    // Two of two seconds are already used. Such a status is still accepted and ends at the next
    // tick, even one of zero length, taking its flag with it.
    auto used = slime->AddFlagStatus(FlagType::CantBlink, 2.0f, 2.0f, false);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->GetCurrTime(), 2.0f);
    slime->GetStatusProcessor()->Tick(0.0f);
    EXPECT_FALSE(used->IsStarted());
    EXPECT_FALSE(slime->GetStatusFlag(FlagType::CantBlink));
}
