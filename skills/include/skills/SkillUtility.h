#pragma once
// The skills' static helpers: the effect factory and the editor's template factory, the
// condition factory, and the host player's position fix.
#include <memory>

#include "platform/Math.h"
#include "staticdata/Enums.h"

namespace StaticData {
struct EffectTemplate;
struct StatusTemplate;
struct TriggerConditionTemplate;
}  // namespace StaticData

namespace Client::Skill {

class Effect;
class ISkillActor;
class Status;
class TriggerCondition;

class SkillUtility {
public:
    // Trap | Npc: what the editor's new records leave out of their character mask.
    static constexpr int skillEditorDefaultNotSelectType = 132;
    static constexpr CharacterType skillEditorIgnoreType = CharacterType::Trap;

    // A pooled effect of the record's class, reset for this cast. Throws
    // Platform::NotImplementedException for a type without a class.
    static std::shared_ptr<Effect> CreateEffect(const std::shared_ptr<StaticData::EffectTemplate>& data,
                                                ISkillActor* producer, ISkillActor* target, ISkillActor* source,
                                                bool persistant, bool perfectHit);
    // A new record of the type's class with the editor's defaults; null for a type without one.
    static std::shared_ptr<StaticData::EffectTemplate> NewEffectTemplateForEditor(EffectType type);
    static Platform::Matrix4x4 GetLocalToWorldMatrix(ISkillActor* actor);

    // The condition classes come with the trigger rules; until then there is none to make, so
    // an expression that uses the index reports it missing and counts as false.
    static std::shared_ptr<TriggerCondition> CreateCondition(const std::shared_ptr<StaticData::TriggerConditionTemplate>& data);
    // A pooled status of the record's kind, filled from it; null for a kind without a class.
    static std::shared_ptr<Status> CreateStatus(const std::shared_ptr<StaticData::StatusTemplate>& data);
    // The same for a kind; a record of another class leaves the status for the caller to fill.
    static std::shared_ptr<Status> CreateStatus(StatusType type, const std::shared_ptr<StaticData::StatusTemplate>& data);
    // The move-step position fix of the host player comes with the forced moves.
    static void FixHostPlayerPosition() {}
};

}  // namespace Client::Skill
