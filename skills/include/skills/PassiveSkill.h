#pragma once
// Passive skills and the trigger inputs of the fight. A passive skill is a single run of the
// skill machinery that a trigger event starts. The trigger events, their checks and the
// conditions land with the trigger rules; until then a passive skill counts its references,
// keeps its callbacks and ticks its cooldown, no event ever starts it, and every trigger input
// below does nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "skills/SkillBase.h"
#include "skills/TriggerCondition.h"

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

class PassiveSkill : public SkillBase, public IConditionContainer {
public:
    using OnEffect = Platform::Delegate<void()>;

    PassiveSkill(ISkillActor* caster, std::shared_ptr<StaticData::PassiveSkillTemplate> data);

    TriggerCondition* GetCondition(int index) override { return nullptr; }
    void SetOnEffect(const OnEffect& onEffect);
    void AddRef();
    // Answers whether the skill is now unreferenced.
    bool DecRef();
    bool IsActive() const { return refNum > 0; }
    void InputTrigger(TriggerEvent* triggerEvent) {}

    const std::shared_ptr<StaticData::PassiveSkillTemplate>& Template() const { return _template; }
    int RefNum() const { return refNum; }

private:
    std::shared_ptr<StaticData::PassiveSkillTemplate> _template;
    int refNum = 0;
    std::vector<OnEffect> _onEffect;
};

class PassiveSkillUtility {
public:
    static void InputDamageTrigger(Character::Character* character, std::int64_t otherID, const DamageInfo& info) {}
    static void InputBeforHurtTrigger(Character::Character* character, const DamageInfo& info) {}
    static void InputHurtTrigger(Character::Character* character, const DamageInfo& info) {}
    static void InputDeadTrigger(Character::Character* character, const DamageInfo& info) {}
    static void InputKillTrigger(Character::Character* character, std::int64_t otherID, const DamageInfo& info) {}
    static void InputCastSkillTrigger(Character::Character* character, int skillId) {}
};

}  // namespace Client::Skill
