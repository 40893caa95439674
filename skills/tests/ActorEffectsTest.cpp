// The effects that act on actors, over real characters of the "skills" fixture.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "combattest/EffectRecords.h"
#include "skills/ActorEffects.h"
#include "skills/ActorManagers.h"
#include "skills/BuffProcessor.h"
#include "skills/Status.h"
#include "skills/StatusProcessor.h"
#include "skills/EffectProcessor.h"
#include "skills/Skill.h"
#include "skills/SkillProcessor.h"
#include "skills/SubCaster.h"
#include "staticdata/DataClasses.h"

using namespace Client::Skill;
using Client::Character::Character;
using CombatTest::Record;
using Platform::Vector3;

namespace {

// A hit worth one hit point, so the slime's loss reads directly as the number of hits that landed.
std::shared_ptr<StaticData::EffectTemplate> Hit() {
    auto t = Record<StaticData::DamageEffectTemplate>(EffectType::Damage, 0);
    t->addtion = 1;
    return t;
}

// Counts in reports how often the hero and the slime are told of an effect. The tests use the
// counts to tell effects that report to their receiver from those that act silently, and to see
// who was reached at all.
class ActorEffectsTest : public CombatTest::DuelFixture {
protected:
    // The base SetUp has to run first, because hero and slime are used right after it. Each
    // handler captures its own c by value and so counts under its own character.
    void SetUp() override {
        DuelFixture::SetUp();
        for (auto* c : {hero.get(), slime.get()})
            c->OnRecieveEffect.Add(Platform::Event<Effect*>::Handler([this, c](Effect*) { ++reports[c]; }));
    }
    EffectProcessor& processor() { return *hero->GetEffectProcessor(); }
    // Adds the effect through the hero's processor with no fixed receiver, leaving the effect to
    // find its own. A null source is replaced by the hero, so a test that needs an effect with no
    // source has to call AddEffect directly. The result is the id for StopEffect.
    int Add(const std::shared_ptr<StaticData::EffectTemplate>& t, ISkillActor* source = nullptr) {
        return processor().AddEffect(t, nullptr, source ? source : hero.get(), false, false);
    }
    // Reading with [] creates a missing entry as 0, so a character that was never told of an
    // effect compares equal to 0.
    std::map<Character*, int> reports;
};

}  // namespace

TEST_F(ActorEffectsTest, ManaAndImmunityActOnEachReceiverAndReport) {
    slime->characterData.Mp->SetValue(50);
    auto mp = Record<StaticData::ChangeMpEffectTemplate>(EffectType::ChangeMp, 0.5f);
    mp->ratio = 0.1f;
    mp->addtion = -5;
    mp->intervalTime = 0;
    // With MaxMp above 50 the step of 0.1 × MaxMp - 5 is positive, and two steps from 50 reach 40
    // + 0.2 × MaxMp, which is still below MaxMp. A cap at the maximum therefore cannot blur the
    // sums. For a MaxMp of 100 the value goes 50, 55, 60.
    const float maxMp = slime->GetVariableValue(AttributeType::MaxMp);
    ASSERT_GT(maxMp, 50.0f);
    const float step = maxMp * 0.1f - 5;
    Add(mp);
    EXPECT_FLOAT_EQ(slime->characterData.Mp->Value(), 50 + step);
    world().Step(0.25f);
    EXPECT_FLOAT_EQ(slime->characterData.Mp->Value(), 50 + 2 * step) << "once more on every tick's interval";
    EXPECT_EQ(reports[slime.get()], 2);
    EXPECT_EQ(reports[hero.get()], 0);

    // Targets Self and is added through the slime's own processor, so the slime is the one that
    // becomes immune, not the hero.
    auto immune = Record<StaticData::ImmuneNextDamageEffectTemplate>(EffectType::ImmuneNextDamage, 0,
                                                                     EffectTargetType::Self);
    immune->lastTime = 1;
    auto* slimeProcessor = slime->GetEffectProcessor();
    slimeProcessor->AddEffect(immune, nullptr, slime.get(), false, false);
    EXPECT_EQ(reports[slime.get()], 3);
    // The world does not step between the two hits, so the immunity cannot run out by time. The
    // first hit uses it up and the second takes its one point.
    Add(Hit());
    EXPECT_EQ(SlimeLoss(), 0.0f) << "the next hit is absorbed";
    Add(Hit());
    EXPECT_EQ(SlimeLoss(), 1.0f);
}

// Follows the tint through the three ways it can end: running its time, being stopped, and a reset
// of the processor.
TEST_F(ActorEffectsTest, OverlayColorRestoresExactlyTheTintedModels) {
    const Platform::Color red(1, 0, 0, 1);
    auto tint = Record<StaticData::OverlayColorEffectTemplate>(EffectType::OverlayColor, 0.5f);
    tint->color = red;
    Add(tint);
    EXPECT_EQ(slime->Model->OverlayColor(), red);
    EXPECT_EQ(hero->Model->OverlayColor(), Client::Character::CharacterModel::DefaultMatColor);
    EXPECT_EQ(reports[slime.get()], 1);
    // Two steps of 0.25 make up the 0.5 that the effect lasts.
    world().Step(0.25f, 2);
    EXPECT_EQ(slime->Model->OverlayColor(), Client::Character::CharacterModel::DefaultMatColor) << "at finish";

    // Stopped early it restores too; the hero, tinted meanwhile by someone else and never by this
    // effect, keeps its colour.
    const int id = Add(tint);
    const Platform::Color blue(0, 0, 1, 1);
    // The hero gets a colour that is neither the tint nor the default. If stopping the effect
    // restored every model instead of the tinted ones, blue would be lost and the last check would
    // catch it.
    hero->Model->SetOverlayColor(blue);
    processor().StopEffect(id);
    EXPECT_EQ(slime->Model->OverlayColor(), Client::Character::CharacterModel::DefaultMatColor);
    EXPECT_EQ(hero->Model->OverlayColor(), blue);

    // The processor's reset does not finish: the tint stays.
    Add(tint);
    processor().Reset();
    EXPECT_EQ(slime->Model->OverlayColor(), red);
}

TEST_F(ActorEffectsTest, TurnaroundAndCooldownRecovery) {
    const Platform::Quaternion first = slime->GetRotation();
    auto turn = Record<StaticData::TurnaroundEffectTemplate>(EffectType::Turnaround, 0);
    Add(turn);
    // Facing vectors are compared instead of the quaternions, because q and -q describe the same
    // rotation: after two half turns the facing is back while the components may have changed
    // sign.
    EXPECT_NE(slime->GetRotation() * Vector3(0, 0, 1), first * Vector3(0, 0, 1));
    EXPECT_EQ(slime->GetRotation() * Vector3(0, 0, 1), -(first * Vector3(0, 0, 1)));
    Add(turn);
    EXPECT_EQ(slime->GetRotation() * Vector3(0, 0, 1), first * Vector3(0, 0, 1)) << "two half turns";
    EXPECT_EQ(reports[slime.get()], 0);

    // A refused cast starts the cooldown; the recovery reaches the hero even though its
    // condition expression admits nobody.
    hero->characterData.Mp->SetValue(0);
    Skill* skill = hero->GetSkillProcessor()->GetSkill(1005);
    ASSERT_NE(skill, nullptr);
    skill->CastSkill(false);
    ASSERT_TRUE(skill->IsCooling());
    // Read just before the recovery is added, with no world step in between, so the difference
    // found afterwards comes from the effect alone. From 3 seconds left it would go to 2.5.
    const float remain = skill->GetCoolingRemain();
    auto recover = Record<StaticData::RecoveryCoolingEffectTemplate>(EffectType::RecoveryCooling, 0,
                                                                     EffectTargetType::Self);
    // A flat half second: with timeRatio at 0 no share of the cooldown is added to it, which keeps
    // the expected value exact.
    recover->time = 0.5f;
    recover->timeRatio = 0;
    // "0" names the record's first condition, one that never holds.
    auto never = std::make_shared<StaticData::ProbabilityTriggerConditionTemplate>();
    never->conditionType = TriggerConditionType::Probability;
    never->probability = 0;
    recover->triggerConditions = std::vector<std::shared_ptr<StaticData::TriggerConditionTemplate>>{never};
    recover->conditionExpression = "0";
    Add(recover);
    EXPECT_FLOAT_EQ(skill->GetCoolingRemain(), remain - 0.5f);
    EXPECT_EQ(reports[hero.get()], 1) << "once, though listed by both searches' rules";
    recover->conditionExpression = "";
    Add(recover);
    EXPECT_EQ(reports[hero.get()], 2);
}

TEST_F(ActorEffectsTest, SubCasterEffectsSpawnAndBreak) {
    auto spawn = Record<StaticData::SubCasterEffectTemplate>(EffectType::SubCaster, 0);
    spawn->effectTime = 5;
    spawn->selfRadius = 0.5f;
    spawn->breakable = true;
    spawn->collisionCD = -1;
    // Without a source nothing is spawned.
    processor().AddEffect(spawn, nullptr, nullptr, false, false);
    // The logged text says that the parent source of the sub-object is null and that spawning
    // failed. Checking it together with the empty list shows that the effect was refused for this
    // reason.
    EXPECT_TRUE(world().Log().Contains("子物体父源为空，生成失败"));
    EXPECT_TRUE(SubCasterManager::Instance().GetAllSubCaster().empty());

    // The slime's sub-casters: one at the slime, one flying in towards the hero from afar.
    spawn->position = {2, 0, 0};
    slime->GetEffectProcessor()->AddEffect(spawn, nullptr, slime.get(), false, false);
    // The newest sub-caster is taken from the end of the list. The ASSERT_NE further down makes
    // sure that the second spawn really added another one.
    auto near = SubCasterManager::Instance().GetAllSubCaster().back();
    auto far = Record<StaticData::SubCasterEffectTemplate>(EffectType::SubCaster, 5);
    *far = *spawn;
    far->position = {8, 0, 0};
    far->trackType = TrackType::Direction;
    far->directionTarget = {-1, 0, 0};
    far->moveSpeed = 8;
    slime->GetEffectProcessor()->AddEffect(far, nullptr, slime.get(), false, false);
    auto incoming = SubCasterManager::Instance().GetAllSubCaster().back();
    ASSERT_NE(near, incoming);

    // Breaks what lies within 5 of the centre, counted to the edge of a sub-caster: with
    // selfRadius 0.5 the limit is 5.5. The one at x 2 goes at once, while the one at x 8 is still
    // outside. The effect lasts 1, longer than the four steps of 0.125 that follow, so it is still
    // searching when the second one arrives.
    auto brk = Record<StaticData::BreakSubCasterEffectTemplate>(EffectType::BreakSubCaster, 1);
    brk->areaType = EffectAreaType::SphereAbs;
    brk->radius = 5;
    brk->effectsOnBreak = std::vector<std::shared_ptr<StaticData::EffectTemplate>>{Hit()};
    // The hero's endless block hits once per event 7.
    brk->skillEventIdOnBreak = 7;
    // The cast has to succeed before the break effect is added, since event 7 needs a running
    // block to act on.
    ASSERT_EQ(hero->CastSkill(1008, false), CastSkillResult::Success);
    Add(brk);
    EXPECT_TRUE(near->IsDisposed);
    EXPECT_FALSE(incoming->IsDisposed);
    // One point comes from the block's answer to event 7 and one from the Hit in effectsOnBreak.
    EXPECT_EQ(SlimeLoss(), 2.0f) << "the skill event and the follow-up effects of a pass that broke something";
    world().Step(0.125f);
    EXPECT_EQ(SlimeLoss(), 2.0f) << "nothing in the area: no follow-up";
    // One unit a tick from x 8 (7 after the first): inside (x below 5.5) at x 5, broken in the
    // next pass, the first that sees it there.
    world().Step(0.125f, 2);
    // The sub-caster goes from 7 to 6 and then 5. At 6 it is still beyond 5.5, and it gets to 5
    // after the last search of these two steps, so it is inside but not yet broken.
    EXPECT_FALSE(incoming->IsDisposed);
    EXPECT_FLOAT_EQ(incoming->GetActorPosition().x, 5.0f);
    EXPECT_EQ(SlimeLoss(), 2.0f);
    world().Step(0.125f);
    EXPECT_TRUE(incoming->IsDisposed);
    EXPECT_EQ(SlimeLoss(), 4.0f);
}

TEST_F(ActorEffectsTest, HitPointsHealThroughTheHealingRateAfterTheHealTrigger) {
    // Half of the 1000 maximum leaves room for the heal of 180, so the result is not cut off at
    // the top.
    hero->characterData.Hp->SetValue(500);
    hero->characterData.HealingRate->Redefine(0, 0.2f, 0);
    ASSERT_FLOAT_EQ(hero->GetVariableValue(AttributeType::HealingRate), 0.2f);
    float hpAtTrigger = -1;
    // Two passive skills count the heal triggers. Both fire for a heal by a living healer, but
    // known stays where it is once the healer can no longer be found.
    int exact = 0, known = 0;
    hero->AddPassiveSkill(9101, Platform::Delegate<void()>([&] {
        ++exact;
        // Keeps the hit points as they stand when the trigger arrives. Still seeing 500 there
        // proves that the trigger runs ahead of the heal.
        hpAtTrigger = hero->characterData.Hp->Value();
    }));
    hero->AddPassiveSkill(9102, Platform::Delegate<void()>([&] { ++known; }));

    auto heal = Record<StaticData::ChangeHpEffectTemplate>(EffectType::ChangeHp, 0, EffectTargetType::Self);
    heal->ratio = 0.1f;
    heal->addtion = 50;
    Add(heal);
    EXPECT_FLOAT_EQ(hero->characterData.Hp->Value(), 680.0f) << "(1000 × 0.1 + 50) × 1.2";
    EXPECT_EQ(exact, 1);
    EXPECT_EQ(hpAtTrigger, 500.0f) << "the trigger comes before the change";
    EXPECT_EQ(known, 1);
    EXPECT_EQ(reports[hero.get()], 1);

    auto hurt = Record<StaticData::ChangeHpEffectTemplate>(EffectType::ChangeHp, 0, EffectTargetType::Self);
    // The loss is taken as it is: 680 - 200 = 480. Scaled by the healing rate it would have been
    // 240, leaving 440.
    hurt->addtion = -200;
    Add(hurt);
    EXPECT_FLOAT_EQ(hero->characterData.Hp->Value(), 480.0f) << "no healing rate on a loss";
    EXPECT_EQ(exact, 1);
    EXPECT_EQ(known, 1) << "no trigger";

    // The healer goes away while the effect runs: the trigger still comes, without a healer.
    auto healer = CombatTest::SpawnMonster(6.0f);
    // The same record is used again, now lasting 1 and acting on each tick, so that it is still
    // running when its healer is destroyed.
    heal->effectTime = 1;
    heal->intervalTime = 0;
    Add(heal, healer.get());
    EXPECT_EQ(known, 2);
    Client::Character::CharacterManager::Instance().DestroyCharacter(healer->GetID());
    world().Step(0.125f);
    // The counts are taken one step after the healer's removal, so the comparison covers a tick
    // that begins with the healer already gone.
    const int knownBefore = known, exactBefore = exact;
    world().Step(0.125f);
    EXPECT_EQ(exact, exactBefore + 1);
    EXPECT_EQ(known, knownBefore) << "healer -1 resolves to nobody";

    // The record of a change still names the gone source's root by the id its wrapper holds:
    // the slime killed by it is killed by that id.
    const std::int64_t goneId = healer->GetID();
    ASSERT_GT(goneId, 0);
    // Confirms that the manager no longer knows the id, so the killer named below cannot have come
    // from a lookup there.
    ASSERT_EQ(Client::Character::CharacterManager::Instance().GetCharacter(goneId), nullptr);
    // Takes 400 when it is added and again in each of three steps, up to 1600 in all, which has to
    // be enough to kill the slime.
    auto drain = Record<StaticData::ChangeHpEffectTemplate>(EffectType::ChangeHp, 1);
    drain->addtion = -400;
    drain->intervalTime = 0;
    Add(drain, healer.get());
    world().Step(0.125f, 3);
    const auto deaths = world().Events(Client::EventType::Character_Dead);
    ASSERT_EQ(deaths.size(), 1u);
    // any_cast wants the exact stored type, here a shared_ptr to DeadInfo, and throws bad_any_cast
    // for another one.
    const auto info = std::any_cast<std::shared_ptr<Client::Character::DeadInfo>>(deaths[0].payload);
    EXPECT_EQ(info->VictimId, slime->GetID());
    EXPECT_EQ(info->KillerId, goneId);
}

TEST_F(ActorEffectsTest, BuffsStatusesStunsAndFlags) {
    // A buff added on every tick; the overlap rule decides what each add does (this one
    // replaces the buff each time, announcing every new one).
    auto add = Record<StaticData::AddBuffEffectTemplate>(EffectType::AddBuff, 0.25f);
    add->buffId = 502;
    // The buff lasts far longer than the steps of this test, so its absence later on is due to the
    // removal and not to its time running out.
    add->buffTime = 10;
    add->intervalTime = 0;
    // The baseline, read before an effect has touched the slime. The checks further down compare
    // against it again after the buffs and the status have gone.
    const float attack = slime->GetVariableValue(AttributeType::Attack);
    Add(add);
    EXPECT_TRUE(slime->GetBuffProcessor()->HasBuff(502));
    world().Step(0.125f, 2);
    // One buff on the add and one in each of the two steps.
    EXPECT_EQ(world().Count(Client::EventType::Character_AddBuff), 3u);
    EXPECT_EQ(reports[slime.get()], 0) << "adding a buff is not reported";

    auto sharpen = Record<StaticData::AddBuffEffectTemplate>(EffectType::AddBuff, 0);
    sharpen->buffId = 501;
    sharpen->buffTime = 10;
    Add(sharpen);
    ASSERT_TRUE(slime->GetBuffProcessor()->HasBuff(501));
    // One effect uses both criteria: 501 goes by its id and 502 by its category, so 502 has to be
    // a debuff for the checks to hold.
    auto remove = Record<StaticData::RemoveBuffEffectTemplate>(EffectType::RemoveBuff, 0);
    remove->useBuffId = true;
    remove->buffId = 501;
    remove->usebuffCategory = true;
    remove->buffCategory = BuffCategory::Debuff;
    Add(remove);
    world().Step(0.125f, 3);
    EXPECT_FALSE(slime->GetBuffProcessor()->HasBuff(501));
    EXPECT_FALSE(slime->GetBuffProcessor()->HasBuff(502));

    // "My" is the source: the hero's attack goes on the slime for the effect's time, saved.
    auto status = Record<StaticData::ChangeStatusEffectTemplate>(EffectType::ChangeStatus, 0.25f);
    status->type = AttributeType::Attack;
    status->addition = 5;
    status->additionExpression = "My.Attack";
    // Taken from the hero to tell the source from the receiver. With 30 for the hero and 10 for
    // the slime the sum is 10 + 5 + 30 = 45, while reading the slime's own attack would give 25.
    const float heroAttack = hero->GetVariableValue(AttributeType::Attack);
    Add(status);
    EXPECT_FLOAT_EQ(slime->GetVariableValue(AttributeType::Attack), attack + 5 + heroAttack);
    bool saved = false;
    // Both the lists and their entries can be null, hence the two tests. It is enough that one
    // status is marked as saved.
    for (const auto& list : slime->GetStatusProcessor()->GetAllStatuses())
        if (list)
            for (const auto& s : *list) saved = saved || (s && s->GetIsSave());
    EXPECT_TRUE(saved);
    // Three steps make 0.375, past the 0.25 that the status effect lasts.
    world().Step(0.125f, 3);
    EXPECT_FLOAT_EQ(slime->GetVariableValue(AttributeType::Attack), attack) << "over with the effect's time";

    auto stun = Record<StaticData::StunEffectTemplate>(EffectType::Stun, 0);
    stun->stunTime = 1;
    stun->stunLevel = StunLevel::Middle;
    Add(stun);
    world().Step(0.125f);
    // The lists are indexed by status type, and the one for stuns is tested for null before it is
    // tested for content.
    const auto& stuns = slime->GetStatusProcessor()->GetAllStatuses()[static_cast<int>(StatusType::Stun)];
    EXPECT_TRUE(stuns && !stuns->empty());
    // On failure the message shows the slime's ResistStun, which helps to see whether resistance
    // played a part.
    EXPECT_TRUE(slime->IsStun()) << slime->GetVariableValue(AttributeType::ResistStun);
    EXPECT_EQ(reports[slime.get()], 0) << "a stun is not reported";

    // A flag of no time is refused: nothing reported.
    auto cancel = Record<StaticData::CancelCollisionEffectTemplate>(EffectType::CancelCollision, 0);
    cancel->cancelCollisionTime = 0;
    Add(cancel);
    EXPECT_FALSE(slime->GetStatusFlag(FlagType::CancelCollision));
    EXPECT_EQ(reports[slime.get()], 0);
    cancel->cancelCollisionTime = 1;
    Add(cancel);
    EXPECT_TRUE(slime->GetStatusFlag(FlagType::CancelCollision));
    EXPECT_EQ(reports[slime.get()], 1);
    // Cancelled collision makes the slime invisible to later searches.
    Add(cancel);
    EXPECT_EQ(reports[slime.get()], 1);
}

TEST_F(ActorEffectsTest, BlinkMovesTheRootOwnerNextToItsAnchor) {
    auto blink = Record<StaticData::BlinkEffectTemplate>(EffectType::Blink, 0);
    blink->posRelativeType = BlinkRelativeType::Target;
    // Without an area the effect finds no target, so an anchor of type Target has nothing to stand
    // on and the hero stays put.
    blink->areaType = EffectAreaType::None;
    blink->positionOffset = {0, 0, 4};
    Add(blink);
    EXPECT_EQ(hero->GetActorPosition(), Vector3(0, 0, 0)) << "no target, no blink";

    blink->posRelativeType = BlinkRelativeType::Self;
    // Worked out before the effect is added, because the blink changes the position it starts
    // from. The offset is turned by the hero's rotation, so 4 along z means 4 ahead of the hero.
    // The assertion after it rules out a target equal to the start, which would pass without a
    // move.
    const Vector3 to = hero->GetActorPosition() + hero->GetActorRotation() * Vector3(0, 0, 4);
    ASSERT_NE(to, hero->GetActorPosition());
    Add(blink);
    EXPECT_EQ(hero->GetActorPosition(), to);
    EXPECT_EQ(slime->GetActorPosition(), Vector3(2, 0, 0)) << "never the receivers";
}

TEST_F(ActorEffectsTest, ForcedMovesAndTheirSkillEvents) {
    // The hero's endless block hits once per event 7.
    ASSERT_EQ(hero->CastSkill(1008, false), CastSkillResult::Success);
    // The target types combine as bits, so the hero and the slime are both receivers of one
    // effect. This is what lets the test tell one event per effect from one per receiver.
    auto move = Record<StaticData::AutoMoveEffectTemplate>(EffectType::AutoMove, 0.5f,
                                                           static_cast<EffectTargetType>(static_cast<int>(EffectTargetType::Self) | static_cast<int>(EffectTargetType::Enemy)));
    move->direction = {0, 0, 1};
    move->startSpeed = 4;
    move->skillEventIdOnSuccess = 7;
    Add(move);
    EXPECT_EQ(SlimeLoss(), 1.0f) << "two receivers moved, one event";
    world().Step(0.25f);
    EXPECT_LT(slime->GetActorPosition().x, 2.0f) << "moving along its own facing, towards -x";

    // Nobody can move: no event.
    slime->SetStatusFlag(FlagType::CantAutoMove, true);
    // Both characters are barred, because one receiver that could still move would count as a
    // success and might raise the event.
    hero->SetStatusFlag(FlagType::CantAutoMove, true);
    Add(move);
    EXPECT_EQ(SlimeLoss(), 1.0f);

    // A knock-back stuns its receiver and pushes it away from the owner.
    auto push = Record<StaticData::BeatBackEffectTemplate>(EffectType::BeatBack, 0.5f);
    push->startSpeed = 4;
    push->stunLevel = StunLevel::Middle;
    // Read after the forced move has already shifted the slime, so the comparison measures the
    // knock-back and not the way from the starting place. The slime still carries CantAutoMove,
    // and the push is expected to move it all the same.
    const float x = slime->GetActorPosition().x;
    // The earlier moves may have been reported, so the final check compares with this count and
    // not with zero.
    const int reported = reports[slime.get()];
    Add(push);
    // The stun is checked after the first step, while the push is still running. The three steps
    // that follow complete its 0.5.
    world().Step(0.125f);
    EXPECT_TRUE(slime->IsStun());
    world().Step(0.125f, 3);
    EXPECT_GT(slime->GetActorPosition().x, x) << "away from the hero";
    EXPECT_EQ(reports[slime.get()], reported) << "a knock-back is not reported";
}
