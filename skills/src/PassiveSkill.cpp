/*
 * Runs passive skills, which start by themselves when a matching event arrives and not when
 * somebody casts them. The input functions of PassiveSkillUtility fill a pooled event and hand it
 * to the character's skill processor, while the skill makes its own events on activation and on
 * each loop period. InputTrigger is the gate for an event: it checks holders, cooldown, event type
 * and conditions in that order, and then DoEffect starts the run, plays the visual and calls the
 * registered callbacks. A count of holders, refNum, decides whether the skill is active, so AddRef
 * has to come before an event can have any effect.
 */
#include "skills/PassiveSkill.h"

#include "characters/Character.h"
#include "characters/CharacterModel.h"
#include "engine/Console.h"
#include "engine/Evaluator.h"
#include "engine/RecyclableManager.h"
#include "platform/Format.h"
#include "skills/EffectProcessor.h"
#include "skills/ISkillActor.h"
#include "skills/SkillMessages.h"
#include "skills/SkillProcessor.h"
#include "skills/SkillUtility.h"
#include "skills/TriggerEvent.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

PassiveSkill::PassiveSkill(ISkillActor* caster, std::shared_ptr<StaticData::PassiveSkillTemplate> data)
    : SkillBase(caster, data), _template(std::move(data)) {}

void PassiveSkill::Init() {
    SkillBase::Init();
    _InitConditions();
}

void PassiveSkill::_InitConditions() {
    // The list is filled once, so a second Init adds no duplicates. Conditions keep the template's
    // order, because GetCondition finds them by position.
    if (!_conditions.empty() || !_template || !_template->triggerConditions || _template->triggerConditions->empty()) return;
    for (const auto& c : *_template->triggerConditions) _conditions.push_back(SkillUtility::CreateCondition(c));
}

// A bad index and an empty slot are treated alike: both are logged with the skill's ID and name
// and give null, so callers have to test the result.
TriggerCondition* PassiveSkill::GetCondition(int index) {
    if (index >= 0 && index < static_cast<int>(_conditions.size()) && _conditions[static_cast<size_t>(index)]) {
        return _conditions[static_cast<size_t>(index)].get();
    }
    VantorEngine::Console::LogDesinerError(Platform::Format(Messages::PassiveBadConditionIndex, index,
                                                            _template ? _template->ID : 0,
                                                            _template ? _template->name.str() : std::string()));
    return nullptr;
}

void PassiveSkill::SetOnEffect(const OnEffect& onEffect) {
    if (onEffect) _onEffect.push_back(onEffect);
}

void PassiveSkill::AddRef() {
    // Only the step from 0 to 1 activates. The count is already 1 when _OnActive sends its event,
    // which matters because InputTrigger refuses events while nobody holds the skill.
    if (++refNum == 1) _OnActive();
}

// Returns true when no holder is left. With two holders the first call gives false and changes
// nothing else; the second deactivates the skill and gives true.
bool PassiveSkill::DecRef() {
    if (--refNum == 0) _OnDeactive();
    return refNum < 1;
}

template <class E>
void PassiveSkill::_InputOwnEvent() {
    // Without a caster there is no ID to put into the event, so nothing is sent.
    if (!Caster) return;
    auto& pools = VantorEngine::RecyclableManager::Instance();
    std::shared_ptr<E> e = pools.Reuse<E>();
    // The event names the caster as its own side and -1 as the other side, since nobody else takes
    // part.
    e->Reset(Caster->GetID(), -1);
    InputTrigger(e.get());
    // The event goes back to the pool as soon as InputTrigger returns, so code reached from there
    // must not keep the pointer.
    pools.Recycle(e);
}

void PassiveSkill::_OnActive() {
    loopTriggerTimer.Reset();
    _InputOwnEvent<NoneTriggerEvent>();
}

void PassiveSkill::_OnDeactive() {
    // The run is ended before the callbacks are dropped. They are not restored by a later AddRef
    // and have to be registered again through SetOnEffect.
    Finish();
    _onEffect.clear();
}

void PassiveSkill::Tick(float deltaTime) {
    if (refNum > 0 && loopTriggerTimer.Increase(deltaTime)) {
        // What the step brought beyond the second is dropped.
        loopTriggerTimer.Reset();
        _InputOwnEvent<LoopTriggerEvent>();
    }
    // Cooldown and running effects move on even without holders, so letting go and taking hold
    // again does not freeze the cooldown.
    _TickCD(deltaTime);
    _TickEffect(deltaTime);
}

void PassiveSkill::InputTrigger(TriggerEvent* triggerEvent) {
    // A cooldown still running swallows the event; it is not queued for later.
    if (refNum <= 0 || !_cdTimer.IsExceed() || !_template || !triggerEvent) return;
    if (!triggerEvent->CheckTrigger(_template->triggerEvent)) return;
    if (!_CheckConditions(triggerEvent)) return;
    DoEffect();
}

// An empty expression always passes. Otherwise the result must be a true Bool: an expression that
// yields a number, for instance, counts as failed.
bool PassiveSkill::_CheckConditions(TriggerEvent* triggerEvent) {
    if (!_template || _template->conditionExpression.empty()) return true;
    if (!triggerEvent) return false;
    ConditionVisitor visitor(this, {triggerEvent->selfID, triggerEvent->otherID});
    const auto result = VantorEngine::Evaluator::Eval(_template->conditionExpression.str(), &visitor);
    return result.type == VantorEngine::TokenType::Bool && result.boolValue();
}

void PassiveSkill::DoEffect() {
    // Start also restarts the cooldown and adds the effects due at time 0, so those are in place
    // before the visual and the callbacks. It is called directly and not through Cast, so no
    // OnSkillCast is sent to the caster.
    Start(false);
    if (auto* c = dynamic_cast<Character::Character*>(Caster); c && c->Model && _template && _template->gfxId > 0) {
        c->Model->PlayGfx(_template->gfxId, GfxPlayMode::StopAll);
    }
    // A callback may drop the list (the last holder letting go), so the walk is over a copy.
    const std::vector<OnEffect> callbacks = _onEffect;
    for (const auto& callback : callbacks) callback();
}

void PassiveSkill::_AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                              ISkillActor* source, bool persistant, bool perfectHit) {
    // Not recorded: a passive run's effects outlive its finish.
    if (EffectProcessor* processor = Caster ? Caster->GetEffectProcessor() : nullptr) {
        processor->AddEffect(effectData, receiver, source, persistant, perfectHit);
    }
}

// Trigger inputs.
namespace {

// fill must run before the event is handed on, because the instance comes from a pool.
// ignorePassiveID is passed through to the processor; the callers here use -1 when they have no
// passive to name.
template <class E, class Fill>
void Send(Character::Character* character, int ignorePassiveID, Fill&& fill) {
    auto& pools = VantorEngine::RecyclableManager::Instance();
    std::shared_ptr<E> e = pools.Reuse<E>();
    fill(*e);
    character->GetSkillProcessor()->InputTrigger(e.get(), ignorePassiveID);
    pools.Recycle(e);
}

}  // namespace

void PassiveSkillUtility::InputComboTrigger(Character::Character* character, int comboNum, ComboType comboType) {
    if (!character) return;
    Send<ComboTriggerEvent>(character, -1, [&](auto& e) { e.Reset(character->ID, comboNum, comboType); });
}

void PassiveSkillUtility::InputPerfectTrigger(Character::Character* character) {
    if (!character) return;
    Send<PerfectTriggerEvent>(character, -1, [&](auto& e) { e.Reset(character->ID, -1); });
}

void PassiveSkillUtility::InputCastSkillTrigger(Character::Character* character, int skillId) {
    if (!character) return;
    Send<CastSkillTriggerEvent>(character, -1, [&](auto& e) { e.Reset(character->ID, skillId); });
}

void PassiveSkillUtility::InputDamageTrigger(Character::Character* character, std::int64_t otherID,
                                             const DamageInfo& damageInfo) {
    if (!character) return;
    // The event's own side is the caster named in the damage data, not the ID of the character
    // whose processor receives it.
    Send<DamageTriggerEvent>(character, -1, [&](auto& e) { e.Reset(damageInfo.casterId, otherID, damageInfo); });
}

void PassiveSkillUtility::InputBeforHurtTrigger(Character::Character* character, const DamageInfo& damageInfo) {
    if (!character) return;
    Send<BeforeHurtTriggerEvent>(character, -1, [&](auto& e) { e.Reset(character->ID, damageInfo.casterId, damageInfo); });
}

void PassiveSkillUtility::InputHurtTrigger(Character::Character* character, const DamageInfo& damageInfo) {
    if (!character) return;
    int ignore = -1;
    // Hits whose template sets notTriggerHitInvincible pass the configured passive's ID to be
    // ignored. If the config is missing, the ID stays -1 and the event goes out as usual.
    if (damageInfo.template_ && damageInfo.template_->notTriggerHitInvincible) {
        auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::GameConfig>(true);
        if (config) ignore = config->HitInvinciblePassiveID;
    }
    Send<HurtTriggerEvent>(character, ignore, [&](auto& e) { e.Reset(character->ID, damageInfo.casterId, damageInfo); });
}

void PassiveSkillUtility::InputDeadTrigger(Character::Character* character, const DamageInfo& damageInfo) {
    if (!character) return;
    Send<DeadTriggerEvent>(character, -1, [&](auto& e) { e.Reset(character->ID, damageInfo.casterId, damageInfo); });
}

void PassiveSkillUtility::InputKillTrigger(Character::Character* character, std::int64_t otherID,
                                           const DamageInfo& damageInfo) {
    if (!character) return;
    Send<KillTriggerEvent>(character, -1, [&](auto& e) { e.Reset(damageInfo.casterId, otherID, damageInfo); });
}

void PassiveSkillUtility::InputHealTrigger(Character::Character* character, std::int64_t otherID, float healNum) {
    if (!character) return;
    Send<HealTriggerEvent>(character, -1, [&](auto& e) { e.Reset(character->ID, otherID, healNum); });
}

}  // namespace Client::Skill
