// Skill blocks, skills and the skill processor, cast by a real hero on the "skills" fixture.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "skills/EffectProcessor.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using Client::Character::Character;
using CombatTest::SpawnHero;
using CombatTest::SpawnMonster;

namespace {

// Tests share one scene: a hero with zero attack and a slime two units away, both spawned over the
// "skills" data. A test casts through the hero, the processor, a skill or a block, moves time with
// world().Step or a direct Tick, and then reads results as lost hit points, block index, cooldown
// or cast result.
class SkillTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // The data is installed before the characters are spawned, so anything they look up while
        // being set up finds the "skills" templates.
        world().InstallFixture("skills");
        hero = SpawnHero(0.0f, {.attack = 0.0f});
        slime = SpawnMonster(2.0f);
    }
    // Measures from a fixed 1000, so it holds only while SpawnMonster's default hit points stay at
    // 1000. The loss is a running total over the test, not the loss since the last step.
    float SlimeLoss() const { return 1000.0f - slime->characterData.Hp->Value(); }
    // Works for a skill that was not cast yet, because GetSkill creates it on first request. An id
    // without a template gives null, and most callers dereference the result at once.
    Skill* Get(int id) { return hero->GetSkillProcessor()->GetSkill(id); }
    void SetCDReduction(float v) { hero->characterData.CDReduction->Redefine(v, 0.0f, 1.0f); }
    std::shared_ptr<Character> hero;
    std::shared_ptr<Character> slime;
};

}  // namespace

TEST_F(SkillTest, ABlockReleasesItsEntriesAtTheTimeReachedBeforeEachStep) {
    ASSERT_EQ(hero->CastSkill(1002, false), CastSkillResult::Success);
    EXPECT_EQ(SlimeLoss(), 1.0f);
    world().Step(0.25f);
    EXPECT_EQ(SlimeLoss(), 1.0f);
    // This step begins with 0.25 s on the block's timer and releases against that value, so the
    // entry worth 10 appears now and not in the step before. The same step carries the block to
    // its end, which is why Effecting is already false.
    world().Step(0.25f);
    EXPECT_EQ(SlimeLoss(), 11.0f);
    EXPECT_FALSE(Get(1002)->Effecting);
    world().Step(0.25f);
    EXPECT_EQ(SlimeLoss(), 11.0f);  // the entry at the block's end is never released
    EXPECT_TRUE(hero->IsIdle());
}

TEST_F(SkillTest, ANullListEntryIsReportedAtEveryWalk) {
    ASSERT_EQ(hero->CastSkill(1003, false), CastSkillResult::Success);
    world().Step(0.25f);
    const auto errors = world().Log().Messages();
    const std::string line = "Effect列表中有存在空值，请检查！effectListID = 5003";
    // The cast walks the list once at time zero and the step walks it again, hence two reports.
    // Another step before this line would change the count.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [&](const std::string& m) { return m.find(line) != std::string::npos; }), 2);
    EXPECT_EQ(SlimeLoss(), 1.0f);  // the entry before the empty one; the one after waits for 0.4 s
}

TEST_F(SkillTest, CooldownsShrinkWithCDReductionButNeverBelowZero) {
    struct Case {
        float reduction;
        float skillCD;
        float blockCD;
    };
    // The base cooldowns are 10 s for the skill and 1 s for its block: 0.3 leaves 10 * 0.7 = 7 and
    // 0.7. A reduction of 1.5 would give -5, and 0 is expected. The 0.25 case must stay last,
    // because the block steps below rely on its 0.75 s.
    for (Case k : {Case{0.3f, 7.0f, 0.7f}, Case{1.5f, 0.0f, 0.0f}, Case{0.25f, 7.5f, 0.75f}}) {
        SCOPED_TRACE(k.reduction);
        SetCDReduction(k.reduction);
        Skill* s = Get(1007);
        EXPECT_FLOAT_EQ(s->GetCDTime(), k.skillCD);
        EXPECT_FLOAT_EQ(s->Blocks()[0]->GetCDTime(), k.blockCD);
    }
    // Block cd 1 with 0.25: a block restarted within 0.75 s of its last start is refused.
    SkillBlock& block = *Get(1007)->Blocks()[0];
    // Casting the block directly keeps the skill's own 7.5 s cooldown out of the answer. The
    // second refusal test passes at 0.5 + 0.25 = 0.75 s, so a cooldown is over when its total is
    // reached, not only once it is passed.
    ASSERT_EQ(block.Cast(false), CastSkillResult::Success);
    block.Tick(0.5f);
    EXPECT_EQ(block.Cast(false), CastSkillResult::Cooling);
    block.Tick(0.25f);
    EXPECT_EQ(block.Cast(false), CastSkillResult::Success);
}

TEST_F(SkillTest, CdWhenFinishStartsTheCooldownWhenTheSkillEnds) {
    // Ten points are enough for 1004 but not for 1005 or 1006, which the second half needs to be
    // refused for MP.
    hero->characterData.Mp->SetValue(10.0f);
    ASSERT_EQ(hero->CastSkill(1004, false), CastSkillResult::Success);
    Skill* s = Get(1004);
    EXPECT_FALSE(s->IsCooling());
    EXPECT_EQ(s->CheckCanCastSkill(nullptr), CastSkillResult::Effecting);
    world().Step(0.25f, 2);
    EXPECT_FALSE(s->Effecting);
    EXPECT_TRUE(s->IsCooling());
    // The full 2 s remain right after the skill ended, so none of the finishing step's time is
    // charged to the new cooldown.
    EXPECT_FLOAT_EQ(s->GetCoolingRemain(), 2.0f);

    // A refused first block ends the skill and starts the cooldown too.
    Skill* dear = Get(1005);
    EXPECT_EQ(dear->CastSkill(false), CastSkillResult::MP);
    EXPECT_FALSE(dear->Effecting);
    EXPECT_TRUE(dear->IsCooling());
    // Without cdWhenFinish a refused block starts no cooldown.
    Skill* plain = Get(1006);
    EXPECT_EQ(plain->CastSkill(false), CastSkillResult::MP);
    EXPECT_FALSE(plain->Effecting);
    EXPECT_FALSE(plain->IsCooling());
    // The character hands the block's refusal on to its caller. MP rather than Cooling also
    // confirms that the refused cast before it left no cooldown behind.
    EXPECT_EQ(hero->CastSkill(1006, false), CastSkillResult::MP);
}

TEST_F(SkillTest, EventConfigsFireForTheFirstCountEventsAndMayJump) {
    ASSERT_EQ(hero->CastSkill(1008, false), CastSkillResult::Success);
    SkillProcessor& p = *hero->GetSkillProcessor();
    p.InputSkillEvent(0);
    // The config for event 7 fires twice at one point each, so three events cost the slime 2 and
    // not 3. Event 0, sent before, adds nothing to that sum.
    for (int i = 0; i < 3; ++i) p.InputSkillEvent(7);
    EXPECT_EQ(SlimeLoss(), 2.0f);
    EXPECT_EQ(Get(1008)->CurSkillBlockIdx(), 0);
    p.InputSkillEvent(8);
    EXPECT_EQ(Get(1008)->CurSkillBlockIdx(), 1);
    EXPECT_TRUE(Get(1008)->Effecting);
    // Another cast counts again from the start.
    hero->InterruptSkill();
    ASSERT_EQ(hero->CastSkill(1008, false), CastSkillResult::Success);
    // The loss goes from 2 to 3 only if the new cast cleared the event count; with the old count
    // kept, this event would be past the limit and the loss would stay at 2.
    p.InputSkillEvent(7);
    EXPECT_EQ(SlimeLoss(), 3.0f);
}

TEST_F(SkillTest, ASkillEventEffectReachesTheSkillsOfItsReceivers) {
    ASSERT_EQ(hero->CastSkill(1008, false), CastSkillResult::Success);
    // The signal effect sends event 8 to its caster, whose running block jumps on it.
    auto list = StaticData::TemplateManager::Instance().GetTemplate<StaticData::EffectListTemplate>(5005);
    ASSERT_TRUE(list && list->effects);
    // The hero is both the owner of the effect processor and the caster, so the event comes back
    // to the skill he is running.
    hero->GetEffectProcessor()->AddEffect((*list->effects)[0], nullptr, hero.get(), false, false);
    EXPECT_EQ(Get(1008)->CurSkillBlockIdx(), 1);
}

TEST_F(SkillTest, AJumpToTheOwnOrAnEarlierBlockFinishesTheSkill) {
    ASSERT_EQ(hero->CastSkill(1009, false), CastSkillResult::Success);
    world().Step(0.25f);
    EXPECT_EQ(Get(1009)->CurSkillBlockIdx(), 1);
    // Block 1 ends here with a jump that does not lead forward. Following it could repeat the
    // skill without end, so the skill finishes instead and its index goes back to 0; index 0 with
    // Effecting false means finished, not restarted.
    world().Step(0.25f);
    EXPECT_FALSE(Get(1009)->Effecting);
    EXPECT_EQ(Get(1009)->CurSkillBlockIdx(), 0);
}

TEST_F(SkillTest, AnInterruptWindowAdmitsSkillsWhoseTypeItHolds) {
    ASSERT_EQ(hero->CastSkill(1010, false), CastSkillResult::Success);
    Skill* jab = Get(1011);
    Skill* roll = Get(1012);
    struct Case {
        float at;
        CastSkillResult jab;
    };
    float now = 0.0f;
    for (Case k : {Case{0.1f, CastSkillResult::Effecting}, Case{0.2f, CastSkillResult::Success},
                   Case{0.4f, CastSkillResult::Success}, Case{0.41f, CastSkillResult::Effecting}}) {
        SCOPED_TRACE(k.at);
        // Tick takes a difference while the cases give absolute times, so the previous time is
        // subtracted. Both 0.2 and 0.4 admit the jab, so the window includes its two ends; 0.1 and
        // 0.41 fall outside. The roll is refused even inside, since the window does not hold its
        // type.
        Get(1010)->Tick(k.at - now);
        now = k.at;
        EXPECT_EQ(hero->CheckCanCastSkill(jab), k.jab);
        EXPECT_EQ(hero->CheckCanCastSkill(roll), CastSkillResult::Effecting);
    }
    // A skill without any window refuses every other skill, itself included.
    hero->InterruptSkill();
    ASSERT_EQ(hero->CastSkill(1011, false), CastSkillResult::Success);
    EXPECT_EQ(hero->CheckCanCastSkill(jab), CastSkillResult::Effecting);
    EXPECT_EQ(hero->CheckCanCastSkill(roll), CastSkillResult::Effecting);
}

TEST_F(SkillTest, CastingWhileCastingInterruptsTheRunningSkill) {
    ASSERT_EQ(hero->CastSkill(1010, false), CastSkillResult::Success);
    // 0.3 s lies inside the window from 0.2 to 0.4 s; outside it the next cast would be refused
    // and nothing would be interrupted.
    Get(1010)->Tick(0.3f);
    ASSERT_EQ(hero->CastSkill(1011, false), CastSkillResult::Success);
    EXPECT_FALSE(Get(1010)->Effecting);
    EXPECT_TRUE(Get(1011)->Effecting);
    EXPECT_EQ(hero->GetCurSkill(), Get(1011));
}

TEST_F(SkillTest, ABadBlockIndexIsReportedAndFails) {
    Skill* s = Get(1011);
    // An index outside the block list must fail before the skill is marked as running, or the hero
    // would be stuck in a cast without a block.
    EXPECT_EQ(s->Cast(false, 3), CastSkillResult::Failed);
    EXPECT_FALSE(s->Effecting);
    EXPECT_TRUE(world().Log().Contains("Error Block Index : Skill Id = 1011 , Block Index = 3"));
    EXPECT_EQ(hero->CastSkill(4242, false), CastSkillResult::Failed);
}

TEST_F(SkillTest, CooldownsAreRestoredAndRecovered) {
    SkillProcessor& p = *hero->GetSkillProcessor();
    // The second argument is the share of the cooldown already passed: 1013 has 8 s, a quarter is
    // 2 s, so 6 s remain. The negative share below is ignored and leaves the 6 s as they are.
    p.RestoreSkillCooling(1013, 0.25f);  // creates the skill first
    ASSERT_NE(Get(1013), nullptr);
    EXPECT_FLOAT_EQ(Get(1013)->GetCoolingRemain(), 6.0f);
    p.RestoreSkillCooling(1013, -1.0f);
    EXPECT_FLOAT_EQ(Get(1013)->GetCoolingRemain(), 6.0f);

    ASSERT_EQ(hero->CastSkill(1007, false), CastSkillResult::Success);
    EXPECT_TRUE(Get(1007)->Blocks()[0]->IsCooling());
    // With 0 and 1 as arguments the running cooldowns end completely, for the skill restored
    // without a cast as well as for the cast one and its block's separate timer.
    p.RecoverSkillCooling(0.0f, 1.0f);
    EXPECT_FALSE(Get(1013)->IsCooling());
    EXPECT_FALSE(Get(1007)->IsCooling());
    EXPECT_FALSE(Get(1007)->Blocks()[0]->IsCooling());
}

TEST_F(SkillTest, ChargeAndLoopBlocksFollowTheHeldInput) {
    // Released during the charge: the block ends and jumps to its charge block.
    ASSERT_EQ(hero->CastSkill(1014, false), CastSkillResult::Success);
    world().Step(0.25f);
    hero->SkillHoldUp(1014);
    EXPECT_EQ(Get(1014)->CurSkillBlockIdx(), 1);
    hero->InterruptSkill();
    // Released before the block began: at its end it jumps as a release would.
    ASSERT_EQ(hero->CastSkill(1014, false), CastSkillResult::Success);
    // Setting the flag does not notify the running block, unlike SkillHoldUp. The block therefore
    // runs its full time and sees the release only at its end.
    hero->IsSkillHoldUp = true;
    world().Step(0.25f, 2);
    EXPECT_EQ(Get(1014)->CurSkillBlockIdx(), 1);
    hero->InterruptSkill();

    // A loop block re-casts while held and ends once released.
    ASSERT_EQ(hero->CastSkill(1015, false), CastSkillResult::Success);
    world().Step(0.25f, 6);
    EXPECT_TRUE(Get(1015)->Effecting);
    hero->SkillHoldUp(1015);
    // The release does not cut the current round short; two more steps give that round time to
    // end, and no new one follows.
    world().Step(0.25f, 2);
    EXPECT_FALSE(Get(1015)->Effecting);
}

TEST_F(SkillTest, ACastPaysTheBlockCost) {
    // The last argument sets the current points to 60. The cast leaves 10, so the block costs 50,
    // which is why the same skill is refused with 10 points in the cooldown test.
    hero->characterData.Mp->Redefine(0.0f, 0.0f, 1.0f, 100.0f, 0.0f, 1.0f, 60.0f);
    EXPECT_EQ(hero->CastSkill(1006, false), CastSkillResult::Success);
    EXPECT_FLOAT_EQ(hero->characterData.Mp->Value(), 10.0f);
}
