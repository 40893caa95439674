#pragma once
// A character's active skills (made on first use from their records) and passive skills: ticks
// them, hands on skill events, trigger events and the release of the held input, and recovers
// or restores cooldowns.
#include <memory>
#include <vector>

#include "engine/SlotDictionary.h"
#include "skills/PassiveSkill.h"

namespace Client::Character {
class Character;
}

namespace Client::Skill {

class Skill;
class TriggerEvent;

class SkillProcessor {
public:
    explicit SkillProcessor(Character::Character* owner);
    ~SkillProcessor();
    SkillProcessor(const SkillProcessor&) = delete;
    SkillProcessor& operator=(const SkillProcessor&) = delete;

    // The stored skill, or one made from its record; null without a record.
    Skill* GetSkill(int skillId);
    std::shared_ptr<Skill> GetSkillShared(int skillId);
    PassiveSkill* CreatePassiveSkill(int skillId, const PassiveSkill::OnEffect& onEffect);
    void AddPassiveSkill(int skillID, bool active, const PassiveSkill::OnEffect& onEffect);
    bool RemovePassiveSkill(int skillId);
    bool HasPassiveSkill(int passiveSkillID) const { return _passiveSkillDic.Find(passiveSkillID) != nullptr; }
    void RefreshPassiveSkill();
    void Reset();
    void ClearSkill() { _skillDic.Clear(); }
    void ClearPassiveSkill() { _passiveSkillDic.Clear(); }
    std::vector<Skill*> GetAllSkills() const;
    std::vector<PassiveSkill*> GetAllPassiveSkills() const;
    const std::vector<int>& GetAllPassiveSkillIDs();
    void RecoverSkillCooling(float time, float timeRatio);
    void RestoreSkillCooling(int skillID, float cdCent);
    void RestorePassiveSkillCooling(int passiveSkillID, float cdCnet);
    void Tick(float deltaTime);
    // Asks the memory for what Tick reads: stage 0 the slot arrays, stage 1 the skills. A hint.
    void Prefetch(int stage) const;
    void InputTrigger(TriggerEvent* triggerEvent, int ignorePassiveID);
    void InputSkillEvent(int id);
    void OnHoldUp();

    Character::Character* SkillOwner;

private:
    std::shared_ptr<Skill> _CreateSkill(int skillId);
    std::shared_ptr<PassiveSkill> _MakePassiveSkill(int skillId);

    VantorEngine::SlotDictionary<int, std::shared_ptr<Skill>> _skillDic;
    VantorEngine::SlotDictionary<int, std::shared_ptr<PassiveSkill>> _passiveSkillDic;
    std::vector<int> _pasiveSkillIDList;
};

}  // namespace Client::Skill
