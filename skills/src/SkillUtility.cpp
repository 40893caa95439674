/*
 * Builds runtime effects, statuses and trigger conditions from their static data, and offers small
 * matrix and comparison helpers. Effects are chosen through a type table and statuses through a
 * switch; both are reused objects that are then filled by Reset. An unsupported effect type
 * throws, while an unsupported status type gives null.
 */
#include "skills/SkillUtility.h"

#include <string>

#include "platform/Exception.h"
#include "skills/Effect.h"
#include "skills/EffectTypeTable.h"
#include "skills/ISkillActor.h"
#include "engine/RecyclableManager.h"
#include "skills/SkillMessages.h"
#include "skills/Status.h"
#include "skills/TriggerConditions.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

// Data must not be null, since its type is read at once.
std::shared_ptr<Effect> SkillUtility::CreateEffect(const std::shared_ptr<StaticData::EffectTemplate>& data,
                                                   ISkillActor* producer, ISkillActor* target, ISkillActor* source,
                                                   bool persistant, bool perfectHit) {
    const int type = static_cast<int>(data->effectType);
    const EffectTypeRow* row = FindEffectTypeRow(type);
    // A type can be listed in the table without a reuse function; it is refused just like an
    // unlisted one. The message then carries its name, while an unlisted type is shown by number.
    if (!row || !row->reuse) {
        throw Platform::NotImplementedException(std::string(Messages::UnsupportedEffect) +
                                                (row ? std::string(row->name) : std::to_string(type)));
    }
    std::shared_ptr<Effect> effect = row->reuse();
    // A reused object may have served another effect, so Reset has to set its state before it is
    // handed out.
    effect->Reset(producer, target, source, data, persistant, perfectHit);
    return effect;
}

std::shared_ptr<StaticData::EffectTemplate> SkillUtility::NewEffectTemplateForEditor(EffectType type) {
    const EffectTypeRow* row = FindEffectTypeRow(static_cast<int>(type));
    if (!row || !row->newTemplate) return nullptr;
    std::shared_ptr<StaticData::EffectTemplate> t = row->newTemplate();
    // Inverting selects every bit except the excluded ones: an excluded value of 4 would clear
    // only the third bit.
    const auto mask = static_cast<CharacterType>(~skillEditorDefaultNotSelectType);
    // A cast to a type that does not fit gives null, so each block of defaults reaches only its
    // own kind of template.
    if (auto d = std::dynamic_pointer_cast<StaticData::DamageEffectTemplate>(t)) d->stunTime = 0.5f;
    if (auto s = std::dynamic_pointer_cast<StaticData::SubCasterEffectTemplate>(t)) s->collisionCharacterType = mask;
    if (auto m = std::dynamic_pointer_cast<StaticData::AutoMoveEffectTemplate>(t)) m->moveTargetCharacterType = mask;
    if (auto u = std::dynamic_pointer_cast<StaticData::UIDampEffectTemplate>(t)) {
        u->dampingFactor = 35.0f;
        u->dampingAmplitude = 100.0f;
        u->dampingFrequency = 1.0f;
        u->dampingDirection = {0.3f, 0.3f, 0.0f};
    }
    t->effectType = type;
    t->characterType = mask;
    return t;
}

// The scale is fixed at 1, so the matrix carries only the actor's position and rotation.
Platform::Matrix4x4 SkillUtility::GetLocalToWorldMatrix(ISkillActor* actor) {
    return Platform::Matrix4x4::TRS(actor->GetActorPosition(), actor->GetActorRotation(), {1.0f, 1.0f, 1.0f});
}

std::shared_ptr<Status> SkillUtility::CreateStatus(const std::shared_ptr<StaticData::StatusTemplate>& data) {
    return data ? CreateStatus(data->statusType, data) : nullptr;
}

// The type argument alone picks the class; data only supplies values. If data is null or of
// another template type, the status is returned as the pool gave it, without a Reset here.
std::shared_ptr<Status> SkillUtility::CreateStatus(StatusType type, const std::shared_ptr<StaticData::StatusTemplate>& data) {
    auto& pools = VantorEngine::RecyclableManager::Instance();
    switch (type) {
        case StatusType::Attribute: {
            auto s = pools.Reuse<AttributeStatus>();
            if (auto t = std::dynamic_pointer_cast<StaticData::AttributeStatusTemplate>(data)) {
                // The last argument, 0, marks the expression as not yet evaluated, so
                // AttributeStatus works it out on start.
                s->Reset(t->attrType, t->addition, t->ratio, t->additionExpression.str(), 0.0f);
            }
            return s;
        }
        case StatusType::Flag: {
            auto s = pools.Reuse<FlagStatus>();
            if (auto t = std::dynamic_pointer_cast<StaticData::FlagStatusTemplate>(data)) s->Reset(t->flagType);
            return s;
        }
        case StatusType::Stun: {
            auto s = pools.Reuse<StunStatus>();
            if (auto t = std::dynamic_pointer_cast<StaticData::StunStatusTemplate>(data)) s->Reset(t->stunLevel, t->gfxID);
            return s;
        }
        default:
            return nullptr;
    }
}

std::shared_ptr<TriggerCondition> SkillUtility::CreateCondition(const std::shared_ptr<StaticData::TriggerConditionTemplate>& data) {
    if (!data) return nullptr;
    std::shared_ptr<TriggerCondition> condition = MakeTriggerCondition(data->conditionType);
    // The template is attached after construction, so a condition's constructor cannot use it.
    if (condition) condition->template_ = data;
    return condition;
}

namespace {

// Equality is exact, with no tolerance for floats, and an unknown operator answers false.
template <class T>
bool Compare(T num1, T num2, OperatorType opType) {
    switch (opType) {
        case OperatorType::Greater: return num1 > num2;
        case OperatorType::Less: return num1 < num2;
        case OperatorType::Equal: return num1 == num2;
        case OperatorType::GreaterEqual: return num1 >= num2;
        case OperatorType::LessEqual: return num1 <= num2;
        default: return false;
    }
}

}  // namespace

bool SkillUtility::GetOperateResult(int num1, int num2, OperatorType opType) { return Compare(num1, num2, opType); }

bool SkillUtility::GetOperateResult(float num1, float num2, OperatorType opType) { return Compare(num1, num2, opType); }

}  // namespace Client::Skill
