#pragma once
// Passive skills and the trigger inputs of the fight. A passive skill is a single run of the
// skill machinery that a trigger event starts when the event matches its record, its condition
// expression holds and its cooldown allows. It reacts only while someone holds it (the
// character's own list, buffs, scripts); it makes the None event when it becomes active and a
// Loop event every second while it stays active.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Timer.h"
#include "platform/Event.h"
#include "skills/SkillBase.h"
#include "skills/TriggerCondition.h"
#include "staticdata/Enums.h"

namespace StaticData {
struct PassiveSkillTemplate;
}

namespace Client::Character {
class Character;
}

namespace Client::Skill {

struct DamageInfo;
class ISkillActor;
class TriggerEvent;

class PassiveSkill : public SkillBase, public IConditionContainer, public std::enable_shared_from_this<PassiveSkill> {
public:
    using OnEffect = Platform::Delegate<void()>;
    static constexpr float DEFAULT_TIMER = 1.0f;

    PassiveSkill(ISkillActor* caster, std::shared_ptr<StaticData::PassiveSkillTemplate> data);

    void Init() override;
    void Tick(float deltaTime) override;
    void _AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                    ISkillActor* source, bool persistant, bool perfectHit) override;
    TriggerCondition* GetCondition(int index) override;

    void SetOnEffect(const OnEffect& onEffect);
    void AddRef();
    // Answers whether the skill is now unreferenced. The count may go below 0.
    bool DecRef();
    bool IsActive() const { return refNum > 0; }
    void InputTrigger(TriggerEvent* triggerEvent);
    void DoEffect();

    const std::shared_ptr<StaticData::PassiveSkillTemplate>& Template() const { return _template; }
    int RefNum() const { return refNum; }

private:
    void _InitConditions();
    bool _CheckConditions(TriggerEvent* triggerEvent);
    void _OnActive();
    void _OnDeactive();
    // Sends one pooled event of its own making to itself.
    template <class E>
    void _InputOwnEvent();

    // First: what every tick reads, nearest the base's fields.
    VantorEngine::Timer loopTriggerTimer{DEFAULT_TIMER};
    int refNum = 0;
    std::shared_ptr<StaticData::PassiveSkillTemplate> _template;
    std::vector<std::shared_ptr<TriggerCondition>> _conditions;
    std::vector<OnEffect> _onEffect;
};

// Each input fills one pooled event and hands it to the passive skills of one character.
class PassiveSkillUtility {
public:
    static void InputComboTrigger(Character::Character* character, int comboNum, ComboType comboType);
    static void InputPerfectTrigger(Character::Character* character);
    static void InputCastSkillTrigger(Character::Character* character, int skillId);
    static void InputDamageTrigger(Character::Character* character, std::int64_t otherID, const DamageInfo& damageInfo);
    static void InputBeforHurtTrigger(Character::Character* character, const DamageInfo& damageInfo);
    static void InputHurtTrigger(Character::Character* character, const DamageInfo& damageInfo);
    static void InputDeadTrigger(Character::Character* character, const DamageInfo& damageInfo);
    static void InputKillTrigger(Character::Character* character, std::int64_t otherID, const DamageInfo& damageInfo);
    static void InputHealTrigger(Character::Character* character, std::int64_t otherID, float healNum);
};

}  // namespace Client::Skill
