/*
 * Runs the life of a skill effect and picks the characters it acts on. Reset binds it to its
 * actors and template, Start opens it, Tick drives the hooks while Effecting is set, Finish or
 * Stop closes it, and Recycle drops its references for reuse. Collection gathers candidates by
 * area and can filter them by the template's condition expression. CollectableEffect has its own
 * cycle: it collects receivers once, keeps them until ResetCollects, and runs from _Activate to
 * _Deactivate on _effectTimer instead of Effecting.
 */
#include "skills/Effect.h"

#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "engine/Console.h"
#include "engine/Evaluator.h"
#include "platform/Format.h"
#include "skills/ISkillActor.h"
#include "skills/SkillMessages.h"
#include "skills/SkillUtility.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

int Effect::_uniqueIDGenerator = 1;

Effect::Effect() : _visitor(this, ConditionParameter{}) {}

Effect::~Effect() = default;

EffectType Effect::Type() const { return effectData ? effectData->effectType : EffectType::None; }

void Effect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                   std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    effectData = std::move(data);
    _ownerActor.Reset(caster);
    if (caster) _rootOwnerActor.Reset(caster->GetRootActor());
    _sourceActor.Reset(source);
    if (source) _rootSourceActor.Reset(source->GetRootActor());
    // Held weakly, so the effect does not keep its selected receiver alive.
    _skillSelectReceiver = receiver ? receiver->weak_from_this() : std::weak_ptr<ISkillActor>();
    _effectTimer.Redefine(effectData ? effectData->effectTime : 0.0f);
    _intervalTimer.Redefine(effectData ? effectData->intervalTime : 0.0f);
    Persistant = persistant;
    Effecting = false;
    PerfectHit = perfectHit;
    // Conditions are built once and kept over further resets until Recycle clears the flag.
    if (!_hasConditions && effectData && effectData->triggerConditions && !effectData->triggerConditions->empty()) {
        _conditions.clear();
        for (const auto& c : *effectData->triggerConditions) _conditions.push_back(SkillUtility::CreateCondition(c));
        _hasConditions = true;
    }
    // Ids run from 1 to MaxUniqueID - 1 and then start over; 0 marks a recycled effect.
    if (_uniqueIDGenerator == MaxUniqueID) _uniqueIDGenerator = 1;
    _uniqueID = _uniqueIDGenerator++;
}

void Effect::Recycle() {
    _ownerActor.Clear();
    _rootOwnerActor.Clear();
    _sourceActor.Clear();
    _rootSourceActor.Clear();
    _skillSelectReceiver.reset();
    effectData = nullptr;
    _conditions.clear();
    _hasConditions = false;
    _tempReveivers.clear();
    _uniqueID = 0;
}

TriggerCondition* Effect::GetCondition(int index) {
    if (index >= 0 && index < static_cast<int>(_conditions.size()) && _conditions[static_cast<size_t>(index)]) {
        return _conditions[static_cast<size_t>(index)].get();
    }
    const char* typeName = StaticData::EnumTraits<EffectType>::Info().NameOf(static_cast<int32_t>(Type()));
    VantorEngine::Console::LogDesinerError(Platform::Format(Messages::EffectBadConditionIndex, index,
                                                            typeName ? std::string(typeName) : std::to_string(static_cast<int>(Type()))));
    return nullptr;
}

// The hooks of a frame run before the duration is checked, so the last frame still gets _OnTick
// and, if due, _OnInterval ahead of _OnFinished. A Persistant effect is not ended by its timer and
// needs Finish or Stop.
bool Effect::Tick(float deltaTime) {
    if (Effecting) {
        _effectTimer.Increase(deltaTime);
        _OnTick(deltaTime);
        if (_intervalTimer.Increase(deltaTime)) {
            _OnInterval();
            _intervalTimer.Redefine(effectData ? effectData->intervalTime : 0.0f);
        }
        if (!Persistant && _effectTimer.IsExceed()) {
            _OnFinished();
            Effecting = false;
        }
    }
    return Effecting;
}

void Effect::Start() {
    Effecting = true;
    _OnStart();
}

void Effect::Finish() {
    _OnFinished();
    Effecting = false;
}

void Effect::Stop() {
    _OnStop();
    Effecting = false;
}

// Needs effectData to be set. Without both an expression and built conditions, the area result
// goes straight to receivers; otherwise each candidate is evaluated on its own, and only a Bool
// result that is true lets it through.
Effect::CharacterList& Effect::Collection(CharacterList& receivers, bool ignoreSkillInvisible) {
    const auto& d = *effectData;
    auto owner = Owner();
    auto& manager = Character::CharacterManager::Instance();
    const bool filtered = !d.conditionExpression.empty() && !_conditions.empty();
    if (!filtered) {
        manager.Collection(receivers, owner.get(), d.areaType, d.radius, d.range, d.height, d.targetType,
                           d.characterType, ignoreSkillInvisible);
        return receivers;
    }
    _tempReveivers.clear();
    manager.Collection(_tempReveivers, owner.get(), d.areaType, d.radius, d.range, d.height, d.targetType,
                       d.characterType, ignoreSkillInvisible);
    if (_tempReveivers.empty()) return receivers;
    _visitor.conditionParam.selfID = owner ? owner->GetID() : 0;
    for (const auto& candidate : _tempReveivers) {
        _visitor.conditionParam.otherID = candidate->ID;
        const auto result = VantorEngine::Evaluator::Eval(d.conditionExpression.str(), &_visitor);
        if (result.type == VantorEngine::TokenType::Bool && result.boolValue()) receivers.push_back(candidate);
    }
    // Drops the references, so the scratch list keeps no character alive between calls.
    _tempReveivers.clear();
    return receivers;
}

// Collectable effects.
void CollectableEffect::Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                              std::shared_ptr<StaticData::EffectTemplate> data, bool persistant, bool perfectHit) {
    Effect::Reset(caster, receiver, source, std::move(data), persistant, perfectHit);
    // Effect::Reset has just set up the timer; marking it elapsed leaves the duration to begin
    // with _Activate.
    _effectTimer.Exceed();
}

void CollectableEffect::Recycle() {
    ResetCollects();
    Effect::Recycle();
}

void CollectableEffect::ResetCollects() {
    if (!_collected) return;
    _receivers.clear();
    _collected = false;
}

bool CollectableEffect::TryCollect() { return _collected ? !_receivers.empty() : Collect(); }

bool CollectableEffect::Collect() {
    _receivers.clear();
    // Set even if nothing is found, so an empty result is remembered and TryCollect does not
    // search again before ResetCollects.
    _collected = true;
    Collection(_receivers, false);
    return !_receivers.empty();
}

void CollectableEffect::_Activate() {
    if (IsActive()) return;
    if (!TryCollect()) return;
    _effectTimer.Reset();
    _OnActivate();
    // A duration of zero is over at once, so activation and deactivation happen in the same call.
    if (_effectTimer.IsExceed()) _OnDeactivate();
}

void CollectableEffect::_Deactivate() {
    if (!IsActive()) return;
    _effectTimer.Exceed();
    _OnDeactivate();
}

bool CollectableEffect::Tick(float deltaTime) {
    if (!IsActive()) return false;
    // An endless record counts as running from its reset on without ever collecting; such an
    // effect never acts, so its hook is not called either.
    if (!_collected) return true;
    const bool exceeded = _effectTimer.Increase(deltaTime);
    _OnTick(deltaTime);
    if (exceeded) _OnDeactivate();
    // Asked again after the hook, so an effect that _OnDeactivate starts anew goes on running.
    return IsActive();
}

}  // namespace Client::Skill
