// The effect base, the collectable effects, the processor's life cycle and the factory, over
// real characters from the "skills" fixture.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "combattest/EffectRecords.h"
#include "combattest/Fighters.h"
#include "engine/RecyclableManager.h"
#include "platform/Exception.h"
#include "skills/DamageEffect.h"
#include "skills/EffectProcessor.h"
#include "skills/EffectTypeTable.h"
#include "skills/SkillUtility.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using StaticData::DamageEffectTemplate;

namespace {

// Builds damage records in code and runs them through the hero's effect processor. AddEffect acts
// at once, Tick repeats or ends an effect and drops the ended ones, and the slime's hp loss tells
// how often it acted. With a ratio of 0 a hit costs just its `addtion`, 10 by default, and an
// effectCD of 0 lets the same receiver be hit on each pass. The probe effects skip the processor
// and are driven by hand through Reset, Start, Tick and Stop.
std::shared_ptr<DamageEffectTemplate> Hit(float effectTime, float intervalTime, float addtion = 10.0f) {
    auto t = std::make_shared<DamageEffectTemplate>();
    t->effectType = EffectType::Damage;
    t->areaType = EffectAreaType::Infinity;
    t->targetType = EffectTargetType::Enemy;
    t->characterType = CharacterType::All;
    t->effectTime = effectTime;
    t->intervalTime = intervalTime;
    t->addtion = addtion;
    t->ratio = 0.0f;
    t->effectCD = 0.0f;
    return t;
}

class EffectTest : public CombatTest::DuelFixture {
protected:
    EffectProcessor& processor() { return *hero->GetEffectProcessor(); }
};

// Records the hooks a collectable effect calls.
class ProbeEffect : public CollectableEffect {
public:
    void _OnActivate() override { ++activations; }
    void _OnDeactivate() override { ++deactivations; }
    void _OnTick(float) override { ++ticks; }
    int activations = 0;
    int deactivations = 0;
    int ticks = 0;
};

}  // namespace

TEST_F(EffectTest, IntervalAndEffectTimesDecideHowOftenAnEffectActs) {
    // The loss divided by 10 is the number of hits. With interval 0 that is one at the start and
    // four ticks, 50; the endless effect with 0.5 hits at 0, 0.5 and 1.0 s, 30.
    struct Case {
        float effectTime;
        float intervalTime;
        float lossAfterFourTicks;
        size_t runningAfter;
    };
    // Each hit takes 10: one at the start, then one per interval.
    const Case cases[] = {
        {1.0f, 0.0f, 50.0f, 0},    // every tick, ended by the fourth
        {1.0f, -1.0f, 10.0f, 0},   // never on interval
        {0.0f, 0.5f, 10.0f, 0},    // acts in AddEffect, gone after the first tick
        {-1.0f, 0.5f, 30.0f, 1},   // endless: every other tick
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "effectTime " << k.effectTime << " interval " << k.intervalTime);
        CombatTest::SetStats(*slime, {});
        // Keeps an effect left running by an earlier case from hitting in this one; the refilled
        // hp makes the losses start from zero.
        processor().StopAllEffect();
        processor().AddEffect(Hit(k.effectTime, k.intervalTime), nullptr, hero.get(), false, false);
        EXPECT_EQ(SlimeLoss(), 10.0f);
        for (int i = 0; i < 4; ++i) processor().Tick(0.25f);
        EXPECT_EQ(SlimeLoss(), k.lossAfterFourTicks);
        EXPECT_EQ(processor().TickingEffects().size(), k.runningAfter);
    }
}

TEST_F(EffectTest, ATimeZeroEffectIsRecycledInTheFirstTickAndAPersistentOneAfterItsStop) {
    processor().AddEffect(Hit(0.0f, -1.0f), nullptr, hero.get(), false, false);
    ASSERT_EQ(processor().TickingEffects().size(), 1u);
    processor().Tick(0.25f);
    EXPECT_TRUE(processor().TickingEffects().empty());
    // The dropped effect goes to the free list of its type, from which its object can be used
    // again.
    EXPECT_EQ(VantorEngine::RecyclableManager::Instance().FreeCount<DamageEffect>(), 1);

    // The persistent flag overrides the time of 0: the effect acts once on being added and then
    // every 0.25 s until it is stopped by its id.
    const int id = processor().AddEffect(Hit(0.0f, 0.25f), nullptr, hero.get(), true, false);
    for (int i = 0; i < 3; ++i) processor().Tick(0.25f);
    // 10 from the first effect, then 40 from this one: its start and three ticks.
    EXPECT_EQ(SlimeLoss(), 10.0f + 40.0f);
    processor().StopEffect(id + 1000);  // no such id: nothing changes
    processor().Tick(0.25f);
    EXPECT_EQ(SlimeLoss(), 60.0f);
    processor().StopEffect(id);
    EXPECT_EQ(processor().TickingEffects().size(), 1u);  // still linked until the next tick
    // The tick that unlinks a stopped effect must not let it act again, so the loss stays at 60.
    processor().Tick(0.25f);
    EXPECT_TRUE(processor().TickingEffects().empty());
    EXPECT_EQ(SlimeLoss(), 60.0f);
}

TEST_F(EffectTest, AddEffectWithoutRecordGivesMinusOneAndUnsupportedTypesThrowTheirName) {
    // A missing record is answered quietly with -1, while a type that has no effect class throws.
    EXPECT_EQ(processor().AddEffect(nullptr, nullptr, hero.get(), false, false), -1);
    struct Case {
        int type;
        const char* message;
    };
    // Types known to the table are reported by name; 40 is not in it and appears as its number.
    for (Case k : {Case{4, "Unsupported effect found:Trigger"}, Case{0, "Unsupported effect found:None"},
                   Case{40, "Unsupported effect found:40"}, Case{34, "Unsupported effect found:Count"}}) {
        auto t = Hit(0.0f, -1.0f);
        t->effectType = static_cast<EffectType>(k.type);
        try {
            processor().AddEffect(t, nullptr, hero.get(), false, false);
            ADD_FAILURE() << "no exception for " << k.type;
        } catch (const Platform::NotImplementedException& e) {
            EXPECT_EQ(e.Message(), k.message);
        }
    }
    // The exception leaves no half-made effect behind in the processor.
    EXPECT_TRUE(processor().TickingEffects().empty());
}

TEST_F(EffectTest, EveryEffectTypeOfTheTableHasItsClassAndEditorRecord) {
    for (const EffectTypeRow& row : EffectTypeRows()) {
        SCOPED_TRACE(row.name);
        const int v = static_cast<int>(row.value);
        auto t = SkillUtility::NewEffectTemplateForEditor(row.value);
        // These three are rows of the table without an effect class, the same ones that AddEffect
        // refuses by name, so they have no editor record either.
        if (v == 0 || v == 4 || v == 34) {
            EXPECT_EQ(t, nullptr);
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->effectType, row.value);
        EXPECT_EQ(static_cast<int>(t->characterType), -133);
        // Without an area the effect finds no receivers.
        t->areaType = EffectAreaType::None;
        auto e = SkillUtility::CreateEffect(t, hero.get(), nullptr, hero.get(), false, false);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Type(), row.value);
        // The table's `collectable` column repeats what the class hierarchy says, so the two must
        // be changed together.
        EXPECT_EQ(dynamic_cast<CollectableEffect*>(e.get()) != nullptr, row.collectable);
    }
    // Some types start with values of their own in the editor; these are spot checks on two of
    // them.
    auto d = std::dynamic_pointer_cast<DamageEffectTemplate>(SkillUtility::NewEffectTemplateForEditor(EffectType::Damage));
    EXPECT_EQ(d->stunTime, 0.5f);
    auto u = std::dynamic_pointer_cast<StaticData::UIDampEffectTemplate>(
        SkillUtility::NewEffectTemplateForEditor(EffectType::UIDamp));
    EXPECT_EQ(u->dampingFactor, 35.0f);
    EXPECT_EQ(u->dampingAmplitude, 100.0f);
    EXPECT_EQ(SkillUtility::NewEffectTemplateForEditor(static_cast<EffectType>(40)), nullptr);
}

TEST_F(EffectTest, UniqueIdsWrapToOneAfter2147483646) {
    Effect::SetUniqueIDGeneratorForTests(2147483646);
    // The last id before the wrap; the next one is 1. Ids therefore stay positive and cannot be
    // mistaken for the -1 of a refused add.
    EXPECT_EQ(processor().AddEffect(Hit(0.0f, -1.0f), nullptr, hero.get(), false, false), 2147483646);
    EXPECT_EQ(processor().AddEffect(Hit(0.0f, -1.0f), nullptr, hero.get(), false, false), 1);
}

TEST_F(EffectTest, ACollectableEffectActivatesOnlyWithReceivers) {
    auto found = Hit(0.5f, -1.0f);
    auto none = Hit(0.5f, -1.0f);
    none->areaType = EffectAreaType::None;
    auto instant = Hit(0.0f, -1.0f);

    // Nobody to act on: the effect is never activated, and its first tick already reports that it
    // is over.
    ProbeEffect lonely;
    lonely.Reset(hero.get(), nullptr, hero.get(), none, false, false);
    lonely.Start();
    EXPECT_EQ(lonely.activations, 0);
    EXPECT_FALSE(lonely.Tick(0.25f));

    // A time of 0 activates and deactivates within Start, so both hooks have run before any tick.
    ProbeEffect blink;
    blink.Reset(hero.get(), nullptr, hero.get(), instant, false, false);
    blink.Start();
    EXPECT_EQ(blink.activations, 1);
    EXPECT_EQ(blink.deactivations, 1);
    EXPECT_FALSE(blink.Tick(0.25f));

    ProbeEffect timed;
    timed.Reset(hero.get(), nullptr, hero.get(), found, false, false);
    timed.Start();
    EXPECT_EQ(timed.activations, 1);
    // True asks for further ticks. The effect has 0.25 s of its 0.5 left here, so what ends it is
    // the Stop below.
    EXPECT_TRUE(timed.Tick(0.25f));
    timed.Stop();
    timed.Stop();  // deactivates once
    EXPECT_EQ(timed.deactivations, 1);
    EXPECT_FALSE(timed.Tick(0.25f));
    // The tick after the stop returned false without calling the hook.
    EXPECT_EQ(timed.ticks, 1);
}

TEST_F(EffectTest, AConditionExpressionWithoutItsConditionsCollectsEveryone) {
    auto t = Hit(0.0f, -1.0f);
    // The record has an expression but no conditions for it to work on. It must then not filter
    // anyone out, and the slime takes its 10.
    t->conditionExpression = "0";
    processor().AddEffect(t, nullptr, hero.get(), false, false);
    EXPECT_EQ(SlimeLoss(), 10.0f);
}

TEST_F(EffectTest, AnEffectWhoseOwnerIsGoneActsOnNobody) {
    auto t = Hit(1.0f, 0.25f);
    processor().AddEffect(t, nullptr, hero.get(), false, false);
    // The 10 hp were lost in AddEffect. The pass at 0.25 s would make it 20, but by then the owner
    // is dead and nobody is hit.
    hero->Suicide();
    processor().Tick(0.25f);
    EXPECT_EQ(SlimeLoss(), 10.0f);
}
