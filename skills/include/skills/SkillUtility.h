#pragma once
// The skills' static helpers: the effect factory and the editor's template factory, the
// condition factory and comparison, status creation, and the position fixes that keep
// characters on the move-step grid of the battle lane (x) and apart from each other.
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
}  // namespace Client::Skill

namespace Client::Character {
class Character;
}

namespace Client::Skill {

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

    // A new condition of the class the record's type names, holding the record; null for a
    // type without one (an expression that uses its index then reports it missing).
    static std::shared_ptr<TriggerCondition> CreateCondition(const std::shared_ptr<StaticData::TriggerConditionTemplate>& data);
    // num1 against num2; None and unknown operators answer false.
    static bool GetOperateResult(int num1, int num2, OperatorType opType);
    static bool GetOperateResult(float num1, float num2, OperatorType opType);
    // A pooled status of the record's kind, filled from it; null for a kind without a class.
    static std::shared_ptr<Status> CreateStatus(const std::shared_ptr<StaticData::StatusTemplate>& data);
    // The same for a kind; a record of another class leaves the status for the caller to fill.
    static std::shared_ptr<Status> CreateStatus(StatusType type, const std::shared_ptr<StaticData::StatusTemplate>& data);

    // The width of one step on x, and the ground plane.
    static constexpr float MoveStep = 2.0f;
    static constexpr float GroundHeight = 0.0f;
    static bool _IsOnMoveStep(float posX);
    // The host player to the nearest step at once (a half step goes to the even one).
    static void FixHostPlayerPosition();
    // After a forced move: the enemies around the host player, or the character against it.
    static void FixMonsterPosition(Character::Character* character);
    // The target to a free step beside the centre when it stands off the grid.
    static void FixPosition(Character::Character* center, Character::Character* target);
    static void _FixTargetPostion(Character::Character* center, Character::Character* target);
    static void _FixTargetPosByMoveStep(Character::Character* center, Character::Character* target);
};

}  // namespace Client::Skill
