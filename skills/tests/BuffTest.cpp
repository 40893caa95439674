// Buffs, their dummy sources and the buff processor on real characters, over the "buffs" fixture.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/EventManager.h"
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "combattest/CombatFixture.h"
#include "combattest/Fighters.h"
#include "platform/Exception.h"
#include "protocol/battle.pb.h"
#include "presentation/gfx/GfxManager.h"
#include "skills/Buff.h"
#include "skills/BuffDummyActor.h"
#include "skills/BuffProcessor.h"
#include "skills/SkillActorWrapper.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"
#include "testsupport/Watchdog.h"

using namespace Client::Skill;
using Client::EventType;
using Client::Character::Character;

namespace {

// Exercises buffs on a real hero and a real monster. A test adds a buff by its fixture id through
// a character's BuffProcessor, advances time by ticking that processor alone or by stepping the
// whole world, and reads the result from hp, attributes, status flags, events and visual effects.
// The records go in before the two characters are spawned, and both characters are new for each
// test. A finished buff stays listed until its processor's next tick, so the tests tell running
// buffs from listed ones.
class BuffTest : public CombatTest::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        world().InstallFixture("buffs");
        // Zero attack keeps the caster's own strength out of the damage, so a test can expect
        // small exact losses such as 1 and then 11.
        hero = CombatTest::SpawnHero(0.0f, {.attack = 0.0f});
        slime = CombatTest::SpawnMonster(2.0f);
    }
    BuffProcessor& heroBuffs() { return *hero->GetBuffProcessor(); }
    BuffProcessor& slimeBuffs() { return *slime->GetBuffProcessor(); }
    // Skips finished buffs because they stay listed until the next tick: after a replacement the
    // list can hold two buffs with the same id, and the running one is wanted. Gives nullptr when
    // none is running.
    std::shared_ptr<Buff> Find(BuffProcessor& p, int id) {
        for (const auto& b : p.GetAllBuffs()) {
            if (b->GetID() == id && b->IsStarted()) return b;
        }
        return nullptr;
    }
    // Measured from the 1000 hp the slime is spawned with, so it adds up over the whole test; a
    // test that compares later losses must include the earlier ones.
    float SlimeLoss() const { return 1000.0f - slime->characterData.Hp->Value(); }
    std::shared_ptr<Character> hero;
    std::shared_ptr<Character> slime;
};

}  // namespace

TEST_F(BuffTest, ABuffReleasesItsListAtItsTimesAndNotAtItsEnd) {
    // The entry at 0 s is released inside AddBuff, which is why 1 hp is gone before any tick.
    ASSERT_TRUE(heroBuffs().AddBuff(101, hero.get(), 3.0f));
    EXPECT_EQ(SlimeLoss(), 1.0f);
    // A tick releases the entries due at the time it starts from, not the time it reaches. This
    // one runs from 0 to 0.75 s and the next from 0.75 to 1.5 s, so the entry at 1 s is still held
    // back after the clock has passed it.
    heroBuffs().Tick(0.75f);
    EXPECT_EQ(SlimeLoss(), 1.0f);
    heroBuffs().Tick(0.75f);  // the tick starting at 0.75 s
    EXPECT_EQ(SlimeLoss(), 1.0f);
    heroBuffs().Tick(1.5f);  // starts at 1.5 s: the 1 s entry; reaches the end
    // 11 is the 1 from the start plus 10 from the entry at 1 s. The buff reached its 3 s in this
    // same tick, and the sum stays at 11 afterwards, so the end released nothing more.
    EXPECT_EQ(SlimeLoss(), 11.0f);
    EXPECT_FALSE(heroBuffs().HasBuff(101));
    ASSERT_EQ(heroBuffs().GetAllBuffs().size(), 1u);  // finished, listed until the next tick
    // A tick of no length is enough to drop finished buffs from the list; no time has to pass.
    heroBuffs().Tick(0.0f);
    EXPECT_TRUE(heroBuffs().GetAllBuffs().empty());
    EXPECT_EQ(SlimeLoss(), 11.0f);
}

TEST_F(BuffTest, EndlessAndRefreshedTimes) {
    ASSERT_TRUE(heroBuffs().AddBuff(121, hero.get(), -1.0f));
    auto endless = Find(heroBuffs(), 121);
    EXPECT_EQ(endless->GetTotalTime(), -1.0f);
    EXPECT_EQ(endless->GetCurrTime(), 0.0f);
    // A total of -1 means endless, and a refresh to a finite time must not shorten it.
    endless->RefreshBuffToTime(4.0f);
    EXPECT_EQ(endless->GetTotalTime(), -1.0f);
    endless->Finish(false);
    // Sweeps out the finished buff, so the cases below start from an empty list.
    heroBuffs().Tick(0.0f);

    // `refresh` is the time given to the second add, `total` the total time expected after it. The
    // buff has run 3 of its 5 s by then, so 2 s are left: 4 is longer than that and becomes the
    // total, 1 is shorter and leaves the 5 alone, and -1 turns the buff endless.
    struct Case {
        float refresh;
        float total;
    };
    for (Case k : {Case{4.0f, 4.0f}, Case{1.0f, 5.0f}, Case{-1.0f, -1.0f}}) {
        SCOPED_TRACE(k.refresh);
        ASSERT_TRUE(heroBuffs().AddBuff(121, hero.get(), 5.0f));
        auto b = Find(heroBuffs(), 121);
        heroBuffs().Tick(3.0f);
        ASSERT_TRUE(heroBuffs().AddBuff(121, hero.get(), k.refresh));  // Refresh keeps the running one
        // Compares the objects, not just the ids: the second add must change the running buff
        // instead of putting a new one in its place.
        EXPECT_EQ(Find(heroBuffs(), 121), b);
        EXPECT_EQ(b->GetTotalTime(), k.total);
        b->Finish(false);
        heroBuffs().Tick(0.0f);
    }
}

TEST_F(BuffTest, StacksHoldOneStatusLayerEach) {
    ASSERT_TRUE(slimeBuffs().AddBuff(103, hero.get(), -1.0f));
    auto b = Find(slimeBuffs(), 103);
    // The add itself counts as the first stack, so two increases make three.
    b->OverlayIncrease(-1.0f);
    b->OverlayIncrease(-1.0f);
    EXPECT_EQ(b->OverlapNum, 3);
    ASSERT_EQ(b->GetCreateStatusList().size(), 3u);
    for (const auto& layer : b->GetCreateStatusList()) ASSERT_EQ(layer->size(), 2u);
    // Flags are counted, not switched: three layers hold CantMove three times, and the slime can
    // move again when the last hold is released.
    EXPECT_EQ(slime->GetStatusProcessor()->GetStatusFlagNum(FlagType::CantMove), 3);
    // Sampled while all three layers are in force. Finishing must take off 30, which is 10 for
    // each layer, and leaves alone what the attack had from elsewhere.
    const float attack = slime->characterData.Attack->Min()->Addition();
    b->Finish(false);
    b->Finish(false);  // once
    // The second Finish must find nothing left to undo; taking the layers off twice would lower
    // the attack by more than the 30 checked below.
    EXPECT_EQ(b->OverlapNum, 0);
    EXPECT_TRUE(b->GetCreateStatusList().empty());
    EXPECT_EQ(slime->GetStatusProcessor()->GetStatusFlagNum(FlagType::CantMove), 0);
    EXPECT_FLOAT_EQ(slime->characterData.Attack->Min()->Addition(), attack - 30.0f);

    ASSERT_TRUE(slimeBuffs().AddBuff(105, hero.get(), -1.0f));
    auto plain = Find(slimeBuffs(), 105);
    ASSERT_EQ(plain->GetCreateStatusList().size(), 1u);
    // A stack without statuses still takes its place in the list, as a null layer, so the list
    // keeps one entry per stack. Code that walks the layers has to check for null.
    EXPECT_EQ(plain->GetCreateStatusList()[0], nullptr);
    plain->TakeEffect();  // no deleteAfterTakeEffect
    EXPECT_TRUE(plain->IsStarted());
}

TEST_F(BuffTest, RestoredLayersBelongToTheBuffAndGoWithIt) {
    // A saved layer stands for one stack and lists its statuses as a type number with loose int,
    // float and string data. In this test type 0 is an attribute change and type 1 a flag.
    Buff::SavedLayers saved;
    auto* layer = saved.Add();
    auto* a = layer->add_statusdata();
    a->set_statustype(0);
    a->add_intdata(static_cast<int>(AttributeType::Defence));
    // The first float is the amount: it shows up as 7 defence below.
    for (float f : {7.0f, 0.0f, 0.0f}) a->add_floatdata(f);
    a->add_stringdata("");
    auto* f = layer->add_statusdata();
    f->set_statustype(1);
    f->add_intdata(static_cast<int>(FlagType::CantBlink));
    auto* shortOne = layer->add_statusdata();  // an attribute without its numbers
    // With no int, float or string data this status cannot be rebuilt. It is logged and left out,
    // while the two complete ones in the same layer are still restored, hence the layer size of 2.
    shortOne->set_statustype(0);
    saved.Add();  // an empty layer
    // Buff 105 brings no statuses of its own, so whatever the slime shows afterwards comes from
    // the saved layers. The 2.0f is the time already run, read back through GetCurrTime below.
    ASSERT_TRUE(slimeBuffs().RestoreBuff(105, 10.0f, 2.0f, 2, &saved));
    auto b = Find(slimeBuffs(), 105);
    ASSERT_EQ(b->GetCreateStatusList().size(), 2u);
    EXPECT_EQ(b->GetCreateStatusList()[0]->size(), 2u);
    EXPECT_EQ(b->GetCreateStatusList()[1], nullptr);
    // The restored statuses must name the new buff as their owner, as they belong to it like those
    // it would have made itself and leave when it finishes.
    EXPECT_EQ(b->GetCreateStatusList()[0]->at(0)->OwnerBuff(), b.get());
    EXPECT_FLOAT_EQ(slime->characterData.Defence->Value(), 7.0f);
    EXPECT_TRUE(slime->GetStatusFlag(FlagType::CantBlink));
    EXPECT_TRUE(world().Log().Contains("buff 105: a saved status of type 0 is incomplete and is skipped"));
    EXPECT_FLOAT_EQ(b->GetCurrTime(), 2.0f);
    b->Finish(false);
    EXPECT_FLOAT_EQ(slime->characterData.Defence->Value(), 0.0f);
    EXPECT_FALSE(slime->GetStatusFlag(FlagType::CantBlink));
}

TEST_F(BuffTest, TheDummyKeepsTheSourceAsItWasWhenTheBuffWasApplied) {
    // The source's attack of 120 is the whole damage of a hit here, so the slime's loss shows
    // whose numbers were used.
    auto source = CombatTest::SpawnMonster(4.0f, {.attack = 120.0f});
    ASSERT_TRUE(heroBuffs().AddBuff(108, source.get(), 5.0f));
    EXPECT_EQ(SlimeLoss(), 120.0f);
    auto b = Find(heroBuffs(), 108);
    auto dummy = b->SourceDummyActor;
    // Added to the source after buff 108 was applied. The dummy holds the state from that moment,
    // so its list of buff ids stays empty.
    source->GetBuffProcessor()->AddBuff(105, source.get(), -1.0f);
    EXPECT_TRUE(dummy->GetBuffIDs().empty());
    source->Suicide();
    // The source dies, is destroyed 2 s later and recycled in the tick after.
    world().Step(1.0f, 3);
    // 240 is two hits of 120. The second one lands after the source has died, so its attack can no
    // longer come from the source itself.
    EXPECT_EQ(SlimeLoss(), 240.0f);
    ASSERT_TRUE(b->IsStarted());
    // A dummy carries numbers but has no body: its position is zero, it has no root actor, and
    // playing audio on it throws.
    EXPECT_EQ(dummy->GetActorPosition(), Platform::Vector3{});
    EXPECT_EQ(dummy->GetRootActor(), nullptr);
    EXPECT_THROW(dummy->PlayAudio("hit"), Platform::NotImplementedException);

    const auto id = dummy->ID;
    b->Finish(false);
    // Finishing the buff disposes of the dummy, but its id still resolves until the manager ticks.
    // Whoever looks up an actor by id in between gets an inactive one and has to ask IsActive.
    auto resolved = SkillActorWrapper::GetSkillActor(id);
    ASSERT_NE(resolved, nullptr);
    EXPECT_FALSE(resolved->IsActive());
    BuffDummyActorManager::Instance().Tick(0.0f);
    EXPECT_EQ(SkillActorWrapper::GetSkillActor(id), nullptr);

    std::vector<std::shared_ptr<BuffDummyActor>> many;
    // One more than the pool keeps: of 21 returned dummies 20 stay for reuse.
    for (int i = 0; i < 21; ++i) many.push_back(BuffDummyActorManager::Instance().Spawn());
    for (auto& d : many) d->Finish();
    BuffDummyActorManager::Instance().Tick(0.0f);
    EXPECT_EQ(BuffDummyActorManager::Instance().Pool().Count(), 20);
}

// The tick takes only the dummies disposed since the last one, yet in the table's order: the
// pool hands back the last of them first, whatever order they were disposed in.
TEST_F(BuffTest, DisposedDummiesLeaveAtTheNextTickInTheTablesOrder) {
    auto& manager = BuffDummyActorManager::Instance();
    ASSERT_EQ(manager.Count(), 0);
    const int pooled = manager.Pool().Count();
    ASSERT_LE(pooled, 17);
    auto a = manager.Spawn(), b = manager.Spawn(), c = manager.Spawn();
    const auto idA = a->ID, idB = b->ID, idC = c->ID;
    c->Finish();
    a->Finish();
    // Disposes of `c` a second time. It must go back to the pool once; a second entry would let
    // two later spawns share one dummy.
    c->Destroy();
    manager.Tick(0.0f);
    EXPECT_EQ(manager.GetBuffDummyActor(idA), nullptr);
    EXPECT_EQ(manager.GetBuffDummyActor(idC), nullptr);
    EXPECT_EQ(manager.GetBuffDummyActor(idB), b);
    EXPECT_EQ(manager.Pool().Count(), pooled + 2);
    // The pool gives out last what came in first. `c` comes out before `a`, so `a` went in first,
    // which is their order in the table and the reverse of the order in which they were disposed.
    EXPECT_EQ(manager.Spawn(), c);
    EXPECT_EQ(manager.Spawn(), a);

    // Disposed again after its reuse: it goes at the following tick, the live one stays.
    a->Destroy();
    manager.Tick(0.0f);
    EXPECT_EQ(manager.GetBuffDummyActor(a->ID), nullptr);
    EXPECT_EQ(manager.GetBuffDummyActor(c->ID), c);
    EXPECT_EQ(manager.GetBuffDummyActor(idB), b);
}

TEST_F(BuffTest, AddingChecksTimeResistanceGroupAndImmunity) {
    // A time of zero is refused, unlike -1, which asks for an endless buff.
    EXPECT_FALSE(slimeBuffs().AddBuff(105, hero.get(), 0.0f));
    auto& p = slimeBuffs();
    // The same 1 s stun is tried twice. A resistance of 1.9 refuses the buff altogether, while 0.9
    // still lets it in and the slime is stunned, so a high resistance alone does not block it.
    slime->characterData.ResistStun->Redefine(1.9f, 0, 1);
    EXPECT_FALSE(p.AddBuff(104, hero.get(), 1.0f));
    slime->characterData.ResistStun->Redefine(0.9f, 0, 1);
    EXPECT_TRUE(p.AddBuff(104, hero.get(), 1.0f));
    EXPECT_TRUE(slime->IsStun());

    // Three buffs that compete for one place: 111 is turned away while 110 runs, but 112 gets in
    // and pushes 110 out.
    ASSERT_TRUE(p.AddBuff(110, hero.get(), -1.0f));
    EXPECT_FALSE(p.AddBuff(111, hero.get(), -1.0f));
    ASSERT_TRUE(p.AddBuff(112, hero.get(), -1.0f));
    EXPECT_FALSE(p.HasBuff(110));
    EXPECT_TRUE(p.HasBuff(112));

    // Both 130 and 131 keep buff 9 out. The immunity has to be counted by source: with 130 gone,
    // 131 still blocks, and 9 is accepted after both have left.
    ASSERT_TRUE(p.AddBuff(130, hero.get(), -1.0f));
    ASSERT_TRUE(p.AddBuff(131, hero.get(), -1.0f));
    EXPECT_FALSE(p.AddBuff(9, hero.get(), -1.0f));
    p.RemoveBuff(130, false, false);
    EXPECT_FALSE(p.AddBuff(9, hero.get(), -1.0f));
    p.RemoveBuff(131, false, false);
    EXPECT_TRUE(p.AddBuff(9, hero.get(), -1.0f));
}

TEST_F(BuffTest, TheOverlapRuleDecidesWhatASecondAddDoes) {
    auto& p = heroBuffs();
    // `replaced` tells whether the second add leaves a buff with a new unique id, `logged` whether
    // it writes the overlay message. The three ids stand for three different overlap rules.
    struct Case {
        int id;
        bool replaced;
        bool logged;
    };
    for (Case k : {Case{120, true, false}, Case{122, false, false}, Case{123, false, true}}) {
        SCOPED_TRACE(k.id);
        // Without this a message from an earlier case would still be in the log that this case
        // searches.
        world().Log().Clear();
        ASSERT_TRUE(p.AddBuff(k.id, hero.get(), 5.0f));
        auto first = Find(p, k.id);
        const int uniqueID = first->GetUniqueID();
        // True does not mean that a new buff exists: 122 and 123 also return it while the first
        // buff runs on unchanged.
        EXPECT_TRUE(p.AddBuff(k.id, hero.get(), 5.0f));
        auto now = Find(p, k.id);
        EXPECT_EQ(now->GetUniqueID() != uniqueID, k.replaced);
        EXPECT_EQ(now->OverlapNum, 1);
        EXPECT_EQ(world().Log().Contains("buff need overlay id = " + std::to_string(k.id)), k.logged);
    }
    // Three first adds plus the one replacement of 120. A second add that keeps the running buff
    // raises no event.
    EXPECT_EQ(world().Count(EventType::Character_AddBuff), 4u);
}

TEST_F(BuffTest, RemovalByCategoryDeathAndGfxGroups) {
    auto& p = slimeBuffs();
    for (int id : {140, 141, 142}) ASSERT_TRUE(p.AddBuff(id, hero.get(), -1.0f));
    EXPECT_FALSE(p.HasBuff(BuffCategory::Buff));
    EXPECT_TRUE(p.HasBuff(static_cast<BuffCategory>(18)));
    // With true the call takes 140 and spares 141; the same call with false below takes 141 as
    // well. Buff 142 survives both.
    p.RemoveBuff(static_cast<BuffCategory>(5), true, false);
    EXPECT_FALSE(p.HasBuff(140));
    EXPECT_TRUE(p.HasBuff(141));
    p.RemoveBuff(static_cast<BuffCategory>(5), false, false);
    EXPECT_FALSE(p.HasBuff(141));
    EXPECT_TRUE(p.HasBuff(142));

    // 150 and 151 share gfx group 3, which counts its buffs: 2, then 1, and with the last one the
    // group itself disappears.
    ASSERT_TRUE(p.AddBuff(150, hero.get(), -1.0f));
    ASSERT_TRUE(p.AddBuff(151, hero.get(), -1.0f));
    ASSERT_NE(p.FindGfxGroup(3), nullptr);
    EXPECT_EQ(p.FindGfxGroup(3)->refNum, 2);
    p.RemoveBuff(150, false, false);
    EXPECT_EQ(p.FindGfxGroup(3)->refNum, 1);
    p.RemoveBuff(151, false, false);
    EXPECT_EQ(p.FindGfxGroup(3), nullptr);

    ASSERT_TRUE(heroBuffs().AddBuff(105, hero.get(), -1.0f));
    hero->Suicide();
    EXPECT_TRUE(heroBuffs().HasBuff(105));  // the player keeps its buffs
    slime->Suicide();
    // The list is empty without a tick in between, so a monster's death clears its buffs at once
    // instead of leaving finished ones listed.
    EXPECT_TRUE(p.GetAllBuffs().empty());

    // The largest int is never handed out: after 2147483646 the ids start again at 1, so they stay
    // positive.
    BuffProcessor::SetUniqueIDGenerator(2147483646);
    EXPECT_EQ(BuffProcessor::GenerateUniqueID(), 2147483646);
    EXPECT_EQ(BuffProcessor::GenerateUniqueID(), 1);
}

TEST_F(BuffTest, VisualEffectsShowOnTheOwnersModelWhileTheyShould) {
    auto& gfxs = Client::GfxManager::Instance();
    // Collects every active effect, not just the slime's, so the exact comparisons below also
    // prove that nothing else is showing.
    auto paths = [&] {
        std::vector<std::string> out;
        for (const auto& g : gfxs.ActiveGfxs()) out.push_back(g->ResourcePath());
        return out;
    };
    auto glows = [&] {
        const auto all = paths();
        return std::count(all.begin(), all.end(), "fx/glow");
    };
    auto& p = slimeBuffs();
    ASSERT_TRUE(p.AddBuff(160, hero.get(), 2.0f));
    EXPECT_EQ(paths(), (std::vector<std::string>{"fx/aura"})) << "an entry without a path shows nothing";
    ASSERT_EQ(gfxs.ActiveGfxs().size(), 1u);
    // The cast turns the model into the interface pointer that the gfx holds, so the two addresses
    // can be compared.
    EXPECT_EQ(gfxs.ActiveGfxs()[0]->Character(), static_cast<Client::IGfxActor*>(slime->Model.get()));
    // Lists the effects the buff has to stop when it finishes. The entry without a path started
    // nothing and so is not in it.
    EXPECT_EQ(Find(p, 160)->NeedFinishStopGfx().size(), 1u);
    p.RemoveBuff(160, false, false);
    EXPECT_EQ(paths(), (std::vector<std::string>{"fx/burst"})) << "the start effect ends, the finish effect plays";

    // A start effect that runs out before its buff is handed back at the buff's next tick.
    ASSERT_TRUE(p.AddBuff(161, hero.get(), 5.0f));
    EXPECT_EQ(Find(p, 161)->NeedFinishStopGfx().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        // The gfx manager is ticked by hand before the world. An effect that runs out in this
        // frame is then already over when the buff looks at it. The 0.75 s of the loop stay well
        // within the buff's 5 s, so the buff is still running when its list is checked.
        gfxs.Tick(0.25f);
        world().Step(0.25f);
    }
    EXPECT_TRUE(Find(p, 161)->NeedFinishStopGfx().empty());
    for (const auto& path : paths()) EXPECT_NE(path, "fx/flash");

    // A gfx group's effects live from its first buff's start to its last buff's finish.
    ASSERT_TRUE(p.AddBuff(150, hero.get(), -1.0f));
    ASSERT_TRUE(p.AddBuff(151, hero.get(), -1.0f));
    // Two buffs, one glow: the second buff joins the group's effect instead of starting another.
    EXPECT_EQ(glows(), 1);
    p.RemoveBuff(150, false, false);
    EXPECT_EQ(glows(), 1);
    p.RemoveBuff(151, false, false);
    EXPECT_EQ(glows(), 0);
}

TEST_F(BuffTest, TheDamageIntakeStunsShieldsFeversAndRevivesThroughBuffsAndStatuses) {
    // A Middle stun hit of 0.5 s.
    Client::Skill::DamageInfo info;
    info.casterId = hero->ID;
    // The hit takes its attacker's numbers from this cache, filled once here and used again for
    // the later hits of the test.
    info.attributeCache.Cache(hero.get());
    info.template_ = std::make_shared<StaticData::DamageEffectTemplate>();
    info.template_->addtion = 1.0f;
    info.template_->stunLevel = StunLevel::Middle;
    info.template_->stunTime = 0.5f;
    info.template_->damageType = DamageType::Middle;
    EXPECT_TRUE(slime->Damage(info));
    EXPECT_TRUE(slime->IsStun());
    // Two steps of 0.25 s against a stun of 0.5 s: still stunned after the first, idle after the
    // second.
    world().Step(0.25f);
    EXPECT_TRUE(slime->IsStun());
    world().Step(0.25f);
    EXPECT_TRUE(slime->IsIdle());

    // A shield that goes with the hit it absorbs.
    ASSERT_TRUE(slimeBuffs().AddBuff(107, hero.get(), -1.0f));
    // Takes the stun out of the repeated hits, leaving hp and the shield as what they are judged
    // by.
    info.template_->stunTime = 0.0f;
    const float hp = slime->characterData.Hp->Value();
    // Damage returns false for an absorbed hit. The shield is used up by it, so the identical hit
    // after it goes through.
    EXPECT_FALSE(slime->Damage(info));
    EXPECT_EQ(slime->characterData.Hp->Value(), hp);
    EXPECT_FALSE(slimeBuffs().HasBuff(107));
    EXPECT_TRUE(slime->Damage(info));

    // Fever brings its buff and takes it away.
    auto& d = hero->characterData;
    d.Fever->Redefine(0, 0, 1, 100, 0, 1, 100);
    hero->CheckFeverStart();
    ASSERT_TRUE(hero->IsFevering);
    auto fever = Find(heroBuffs(), 102);
    ASSERT_NE(fever, nullptr);
    // The fever buff is endless because the fever value, not the buff's own clock, decides when it
    // ends.
    EXPECT_EQ(fever->GetTotalTime(), -1.0f);
    d.Fever->SetValue(0.0f);
    hero->HitLossFever();
    EXPECT_FALSE(heroBuffs().HasBuff(102));

    // A revive adds its record's buffs.
    hero->Suicide();
    world().Step(1.0f, 2);
    ASSERT_TRUE(hero->IsZombie());
    hero->TryRevive(true, 1);
    world().Step(0.25f);
    // This test has not added 105 to the hero before, so the buff can come from the revive alone.
    EXPECT_TRUE(heroBuffs().HasBuff(105));
}

// A buff added during the processor's walk is reached by the same walk, except one added by a buff
// that was itself added in the walk: that one waits for the next walk. The "renewing" buff of
// 0.2 s adds itself again when it ends; at a frame longer than that each renewal ended at once in
// the tick's walk, and at any frame in the walk of RemoveAllBuff (a death, a destroy): the walk
// never ended.
TEST_F(BuffTest, ABuffThatRenewsItselfAtItsEndEndsEveryWalk) {
    // At 1/60 s the six frames add up to 0.1 s, so the 0.2 s buff does not run out before
    // RemoveAllBuff. The other three lengths outlast it in a single frame.
    for (float frame : {1.0f / 60.0f, 0.25f, 1.0f / 3.0f, 1.0f}) {
        SCOPED_TRACE(frame);
        auto monster = CombatTest::SpawnMonster(6.0f);
        BuffProcessor& buffs = *monster->GetBuffProcessor();
        ASSERT_TRUE(buffs.AddBuff(170, hero.get(), 0.2f));
        // Its 10 s outlast the longest run of six 1 s frames, so it is still ticking when its time
        // is compared.
        ASSERT_TRUE(buffs.AddBuff(101, hero.get(), 10.0f));
        const std::shared_ptr<Buff> timed = Find(buffs, 101);
        const std::string what = "a buff that renews itself, frames of " + std::to_string(frame) + " s";
        // A walk that never ends cannot fail an expectation, so the watchdog covers it. The text
        // is a named string declared first because the watchdog receives a bare pointer to its
        // characters.
        TestSupport::Watchdog watchdog(10, what.c_str());
        for (int i = 0; i < 6; ++i) {
            world().Step(frame);
            EXPECT_NE(Find(buffs, 170), nullptr) << "frame " << i;
            // The one that ended, its renewal (ended too at a long frame), the next renewal and
            // the buff beside them.
            EXPECT_LE(buffs.GetAllBuffs().size(), 4u) << "frame " << i;
        }
        // The buff beside them was ticked once a frame.
        EXPECT_NEAR(timed->GetCurrTime(), 6 * frame, 1e-4f);
        // Finishing all reaches the first renewal; the second waits.
        buffs.RemoveAllBuff(false);
        EXPECT_FALSE(timed->IsStarted());
        int running = 0;
        for (const auto& b : buffs.GetAllBuffs()) running += b->IsStarted();
        // The one still running is the second renewal; the first was reached and finished by the
        // walk that created it.
        EXPECT_EQ(running, 1);
        // Destroying the monster walks its buffs once more while a self-renewing one is running,
        // still under the watchdog. The empty step then lets the world process the removal before
        // the next monster is spawned.
        monster->Destroy();
        world().Step(0.0f);
    }
}
