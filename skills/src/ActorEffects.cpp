/*
 * Carries out the actions of skill effects on characters, such as adding buffs, changing hit
 * points, stunning, moving and summoning. Most of them read their typed record from effectData,
 * gather receivers through Collection and act on those in order. An effect that must act again
 * later, or that hands itself to a character, keeps its receivers in _receivers, while the others
 * use a list local to the call. Reset has to run before an instance is used again, since it
 * empties _receivers and refreshes the typed records some effects cache.
 */
#include "skills/ActorEffects.h"

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/MonsterManager.h"
#include "engine/Console.h"
#include "engine/Evaluator.h"
#include "skills/ActorManagers.h"
#include "skills/BuffProcessor.h"
#include "skills/DamageInfo.h"
#include "skills/EffectProcessor.h"
#include "skills/PassiveSkill.h"
#include "skills/SkillMessages.h"
#include "skills/SkillProcessor.h"
#include "skills/StatusVisitor.h"
#include "skills/SubCaster.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

namespace {

namespace SD = StaticData;
using Client::Character::Character;

// Answers null both for missing data and for a record of another type, so a caller's single null
// test covers both. The pointer owns nothing and is good only while effectData holds the record.
template <class T>
const T* DataOf(const std::shared_ptr<SD::EffectTemplate>& data) {
    return dynamic_cast<const T*>(data.get());
}

// The pass most members share: the receivers the record selects, each acted on in order and
// told of the effect when the action answers true.
template <class Act>
void ActOnReceivers(Effect& effect, Effect::CharacterList& receivers, bool ignoreSkillInvisible, Act act) {
    // Whether a receiver is told depends on the answer of act: an action that returns false still
    // took place, but OnReceiveEffect is not called for it.
    effect.Collection(receivers, ignoreSkillInvisible);
    for (size_t i = 0; i < receivers.size(); ++i) {
        // The shared pointer is copied and the list is walked by index, because an action can run
        // code that changes the list or drops the character. A reference into the vector could
        // dangle there.
        const std::shared_ptr<Character> receiver = receivers[i];
        if (receiver && act(*receiver)) receiver->OnReceiveEffect(&effect);
    }
}

// Null when the actor is gone or is something other than a character, so callers must test the
// result before asking for a processor.
std::shared_ptr<Character> RootCharacter(const std::shared_ptr<ISkillActor>& actor) {
    return std::dynamic_pointer_cast<Character>(actor);
}

}  // namespace

// Receivers of an earlier use must not survive into the next one: several _OnStart methods fill
// _receivers without clearing it and rely on this.
void ReceiversEffect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                            std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    Effect::Reset(caster, receiver, source, std::move(data), persistant, perfectHit);
    _receivers.clear();
}

// AddBuff.
void AddBuffEffect::_AddBuff() {
    // A record of another type ends the call before any receiver is collected, so the effect then
    // does nothing.
    const auto* t = DataOf<SD::AddBuffEffectTemplate>(effectData);
    if (!t) return;
    _receivers.clear();
    // Held in a shared pointer for the whole pass, so the raw pointer given to each AddBuff stays
    // valid even if a new buff's first effects remove the source.
    std::shared_ptr<ISkillActor> source = Source();
    ActOnReceivers(*this, _receivers, false, [t, &source](Character& c) {
        if (BuffProcessor* p = c.GetBuffProcessor()) p->AddBuff(t->buffId, source.get(), t->buffTime);
        return false;
    });
}

// ChangeStatus.
void ChangeStatusEffect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                               std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    ReceiversEffect::Reset(caster, receiver, source, std::move(data), persistant, perfectHit);
    // Cast from the member effectData, since data has already been moved away by the call above.
    _template = std::dynamic_pointer_cast<SD::ChangeStatusEffectTemplate>(effectData);
}

void ChangeStatusEffect::_OnStart() {
    // A copy of the shared pointer keeps the record alive through the pass, even if this effect is
    // reset while a receiver is being changed.
    const auto t = _template;
    if (!t) return;
    _receivers.clear();
    const std::int64_t myID = _sourceActor.SkillActorID;
    const std::string expression = t->additionExpression.str();
    // The expression is evaluated anew for each receiver, because the visitor is given both the
    // source's ID and the receiver's. With addition 10 and an expression worth 5 for one receiver
    // and 8 for another, they get 15 and 18, with the same ratio and effectTime.
    ActOnReceivers(*this, _receivers, false, [&](Character& c) {
        float extra = 0;
        if (!expression.empty()) {
            StatusVisitor visitor(myID, c.ID);
            // A failed expression answers the empty token, whose value is 0.
            extra = VantorEngine::Evaluator::Eval(expression, &visitor).floatValue();
        }
        c.AddAttributeStatus(t->type, t->addition + extra, t->ratio, t->effectTime, "", 0, 0, true);
        return false;
    });
}

// ChangeHp.
void ChangeHpEffect::_ChangeHp() {
    const auto* t = DataOf<SD::ChangeHpEffectTemplate>(effectData);
    if (!t) return;
    DamageInfo info;
    // The change is booked to the root source, so a hit point change made through an intermediate
    // actor still names the actor at the start of the chain.
    info.casterId = _rootSourceActor.SkillActorID;
    CharacterList receivers;
    ActOnReceivers(*this, receivers, t->ignoreSkillInvisible, [&](Character& c) {
        // A share of the receiver's own maximum plus a flat part. With MaxHp 1000, ratio 0.1 and
        // addtion 50 the heal is 150, and a HealingRate of 0.2 raises it to 180. A negative result
        // is a loss: it skips the rate and the trigger and goes to ChangeHp as it is.
        float heal = c.GetVariableValue(AttributeType::MaxHp) * t->ratio + t->addtion;
        if (heal > 0) {
            heal *= 1 + c.GetVariableValue(AttributeType::HealingRate);
            // The root source may no longer resolve; the trigger then gets -1 as the healer's ID
            // and the heal still goes on.
            std::shared_ptr<ISkillActor> healer = RootSource();
            // The trigger sees the heal before the hit points change.
            PassiveSkillUtility::InputHealTrigger(&c, healer ? healer->GetID() : -1, heal);
        }
        c.ChangeHp(heal, info);
        return true;
    });
}

// ChangeMp.
void ChangeMpEffect::_ChangeMp() {
    const auto* t = DataOf<SD::ChangeMpEffectTemplate>(effectData);
    if (!t) return;
    CharacterList receivers;
    ActOnReceivers(*this, receivers, false, [t](Character& c) {
        // Works like the hit point change but without a healing rate or trigger: MaxMp 200, ratio
        // 0.25 and addtion 10 give 60, and negative values drain.
        c.ChangeMp(c.GetVariableValue(AttributeType::MaxMp) * t->ratio + t->addtion);
        return true;
    });
}

// SubCaster.
void SubCasterEffect::_OnStart() {
    auto t = std::dynamic_pointer_cast<SD::SubCasterEffectTemplate>(effectData);
    std::shared_ptr<ISkillActor> source = Source();
    // Tested before the record, so a missing source is logged even when the record has the wrong
    // type.
    if (!source) {
        VantorEngine::Console::LogDesinerError(Messages::SubCasterNoSource);
        return;
    }
    if (!t) return;
    _subCaster = SubCasterManager::Instance().Spawn();
    // The spawned sub-caster is filled in before Start. It takes the root source as its caster and
    // the record by move, so t is empty from here on.
    _subCaster->Reset(RootSource().get(), Owner().get(), source.get(), nullptr, std::move(t), PerfectHit);
    _subCaster->Start();
}

void SubCasterEffect::Recycle() {
    // Let go before the base class recycles this effect, so a reused instance doesn't keep hold of
    // the sub-caster of its last use.
    _subCaster = nullptr;
    Effect::Recycle();
}

// BeatBack.
void BeatBackEffect::_OnStart() {
    ActOnReceivers(*this, _receivers, false, [this](Character& c) {
        // The character gets the effect itself and reads what it needs from it. False is returned,
        // so this pass doesn't call OnReceiveEffect.
        c.DoBeatBack(this);
        return false;
    });
}

// AutoMove.
void AutoMoveEffect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                           std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    ReceiversEffect::Reset(caster, receiver, source, std::move(data), persistant, perfectHit);
    // Kept as a typed member because DoAutoMove is handed this effect and not the record.
    _effectTemplate = std::dynamic_pointer_cast<SD::AutoMoveEffectTemplate>(effectData);
}

void AutoMoveEffect::_OnStart() {
    if (!_effectTemplate) return;
    bool moved = false;
    ActOnReceivers(*this, _receivers, false, [this, &moved](Character& c) {
        // The call stands left of the || on purpose: the other way round, the first success would
        // short-circuit and the remaining receivers would not be moved.
        moved = c.DoAutoMove(this) || moved;
        return false;
    });
    // The success event is sent at most once, however many receivers moved, and not at all when
    // none did.
    if (!moved) return;
    if (auto root = RootCharacter(RootSource()))
        if (SkillProcessor* p = root->GetSkillProcessor()) p->InputSkillEvent(_effectTemplate->skillEventIdOnSuccess);
}

// BreakSubCaster.
void BreakSubCasterEffect::_Break() {
    const auto* t = DataOf<SD::BreakSubCasterEffectTemplate>(effectData);
    std::shared_ptr<ISkillActor> owner = Owner();
    if (!t || !owner) return;
    // The matches are gathered into a list of shared pointers first, so breaking one can't disturb
    // the search or free another that is still to be handled.
    std::vector<std::shared_ptr<SubCaster>> subCasters;
    SubCasterManager::Instance().Collection(subCasters, owner.get(), t->areaType, t->radius, t->range, t->height,
                                            t->targetType, t->characterType);
    for (const auto& s : subCasters)
        if (s->Break(t->triggerCollideEffect, t->triggerFinishEffect)) s->OnReceiveEffect(this);
    // What follows depends on sub-casters having been found in the area. The event and the
    // follow-up effects come once for the whole set, not once per sub-caster.
    if (subCasters.empty()) return;
    if (t->skillEventIdOnBreak > 0) {
        if (auto root = std::dynamic_pointer_cast<Character>(RootSource())) {
            if (SkillProcessor* p = root->GetSkillProcessor()) p->InputSkillEvent(t->skillEventIdOnBreak);
        }
    }
    if (t->effectsOnBreak) {
        // Copied: the record may lose its last other holder while the effects act.
        const auto effects = *t->effectsOnBreak;
        // The processor is asked for again on each round, since an effect just added may change
        // the owner's state.
        for (const auto& e : effects)
            if (EffectProcessor* p = owner->GetEffectProcessor()) p->AddEffect(e, nullptr, Source().get(), false, PerfectHit);
    }
}

// CancelCollision.
void CancelCollisionEffect::_OnStart() {
    const auto* t = DataOf<SD::CancelCollisionEffectTemplate>(effectData);
    if (!t) return;
    CharacterList receivers;
    // Only a receiver that took the flag is told.
    ActOnReceivers(*this, receivers, false, [t](Character& c) {
        // The returned status serves as the answer: null means the flag was not added, and
        // OnReceiveEffect is skipped.
        return c.AddFlagStatus(FlagType::CancelCollision, t->cancelCollisionTime, 0, false) != nullptr;
    });
}

// Blink.
void BlinkEffect::_Blink() {
    const auto* t = DataOf<SD::BlinkEffectTemplate>(effectData);
    std::shared_ptr<ISkillActor> owner = Owner();
    if (!t || !owner) return;
    std::shared_ptr<ISkillActor> nearest = Client::Character::CharacterManager::Instance().GetNearestOne(
        owner.get(), t->areaType, t->radius, t->range, t->height, t->targetType, t->characterType,
        t->ignoreSkillInvisible);
    // With Target the nearest match is the anchor, and without a match nobody moves. With the
    // other settings the search result is ignored and the owner is the anchor.
    const std::shared_ptr<ISkillActor> anchor = t->posRelativeType == BlinkRelativeType::Target ? nearest : owner;
    if (!anchor) return;
    // Always the root owner blinks, never the receivers.
    auto root = RootCharacter(RootOwner());
    if (!root) return;
    // The offset is turned by the anchor's rotation, so it is meant in the anchor's own axes: (0,
    // 0, 2) lands two units along the anchor's z axis, whichever way it faces.
    root->Blink(anchor->GetActorPosition() + anchor->GetActorRotation() * t->positionOffset, t->fitBoosPos);
}

// Stun.
void StunEffect::_OnStart() {
    const auto* t = DataOf<SD::StunEffectTemplate>(effectData);
    if (!t) return;
    CharacterList receivers;
    ActOnReceivers(*this, receivers, false, [t](Character& c) {
        c.AddStunStatus(t->stunTime, t->stunLevel, t->stunGfxID, 0, false);
        return false;
    });
}

// ImmuneNextDamage.
void ImmuneNextDamageEffect::_OnStart() {
    const auto* t = DataOf<SD::ImmuneNextDamageEffectTemplate>(effectData);
    if (!t) return;
    CharacterList receivers;
    ActOnReceivers(*this, receivers, false, [t](Character& c) {
        c.SetImmnueNextDamage(t->lastTime);
        return true;
    });
}

// OverlayColor.

void OverlayColorEffect::_OnStart() {
    const auto* t = DataOf<SD::OverlayColorEffectTemplate>(effectData);
    if (!t) return;
    // The receivers go into the member list because _OnFinished needs the same characters to take
    // the colour off again.
    ActOnReceivers(*this, _receivers, false, [t](Character& c) {
        if (c.Model) c.Model->SetOverlayColor(t->color);
        return true;
    });
}

// Walks the list kept since the start instead of collecting anew: a character that has left the
// area meanwhile still gets its default colour back.
void OverlayColorEffect::_OnFinished() {
    for (const auto& c : _receivers)
        if (c && c->Model) c->Model->SetDefaultMaterialColor();
}

// RecoveryCooling.
void RecoveryCoolingEffect::_OnStart() {
    const auto* t = DataOf<SD::RecoveryCoolingEffectTemplate>(effectData);
    std::shared_ptr<ISkillActor> owner = Owner();
    if (!t) return;
    CharacterList receivers;
    Collection(receivers, false);
    // Kept as the game has it: everyone the area admits recovers, whatever the condition
    // expression says; those that pass it come first.
    Client::Character::CharacterManager::Instance().Collection(receivers, owner.get(), t->areaType, t->radius, t->range,
                                                       t->height, t->targetType, t->characterType, false);
    for (size_t i = 0; i < receivers.size(); ++i) {
        const std::shared_ptr<Character> c = receivers[i];
        c->RecoverSkillCooling(t->time, t->timeRatio);
        c->OnReceiveEffect(this);
    }
}

// RemoveBuff.
void RemoveBuffEffect::_OnStart() {
    const auto* t = DataOf<SD::RemoveBuffEffectTemplate>(effectData);
    if (!t) return;
    CharacterList receivers;
    ActOnReceivers(*this, receivers, false, [t](Character& c) {
        BuffProcessor* p = c.GetBuffProcessor();
        if (!p) return false;
        // The two switches are independent: a record with both set removes by ID first and then by
        // category, and removeOne applies to each removal separately.
        if (t->useBuffId) p->RemoveBuff(t->buffId, t->removeOne, t->isDispel);
        if (t->usebuffCategory) p->RemoveBuff(t->buffCategory, t->removeOne, t->isDispel);
        return false;
    });
}

// Summon.
void SummonEffect::_OnStart() {
    // Owner and root owner are passed as IDs, so neither has to resolve to a live actor here.
    if (const auto* t = DataOf<SD::SummonEffectTemplate>(effectData))
        Client::Character::MonsterManager::Instance().SpawnSummonMonsters(*t, _ownerActor.SkillActorID,
                                                                          _rootOwnerActor.SkillActorID);
}

// Turnaround.
const Platform::Quaternion TurnaroundEffect::_turnQ = Platform::Quaternion::Euler(0, 180, 0);

// Collects by itself and doesn't call OnReceiveEffect. A character with a yaw of 30 degrees ends
// at 210.
void TurnaroundEffect::_Turn() {
    _receivers.clear();
    Collection(_receivers, false);
    for (size_t i = 0; i < _receivers.size(); ++i) {
        const std::shared_ptr<Character> c = _receivers[i];
        c->SetRotation(_turnQ * c->GetRotation());
    }
}

}  // namespace Client::Skill
