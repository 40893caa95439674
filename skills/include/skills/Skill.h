/*
 * Holds a cast as a list of SkillBlock objects owned by one Skill, with an index for the current
 * block. Skill does not derive from SkillBase, so its cooldown timer, effect list and methods of
 * similar name are separate from those inside each block. Blocks refer back to their skill through
 * a plain pointer.
 */
#pragma once
// An active skill: a chain of blocks started by a cast. The perfect flag of the cast is kept
// for every block and every effect the chain releases; the skill's own cooldown runs beside
// the blocks' cooldowns.
#include <memory>
#include <vector>

#include "engine/Timer.h"
#include "skills/CastSkillResult.h"
#include "skills/SkillBase.h"
#include "skills/TriggerCondition.h"

namespace StaticData {
struct EffectTemplate;
struct SkillTemplate;
}  // namespace StaticData

namespace Client::Character {
class Character;
}

namespace Client::Skill {

class ISkillActor;

class Skill : public IConditionContainer, public std::enable_shared_from_this<Skill> {
public:
    Skill(Character::Character* caster, std::shared_ptr<StaticData::SkillTemplate> data);
    ~Skill() override;
    // Blocks store the address of their skill, so a copied skill could not share or reuse them.
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    TriggerCondition* GetCondition(int index) override;
    virtual void AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                           ISkillActor* source, bool persistant, bool perfectHit);
    virtual void _RemoveCreatedEffect();

    void Init();
    float GetCDTime();
    void StartCD();
    void Tick(float deltaTime);
    // The pointer stays owned by the block list, so callers must neither delete it nor keep it
    // beyond the skill's life.
    SkillBlock* CurSkillBlock() const;
    bool CheckCost();
    // Reads the skill's timer alone; a block can still be cooling while this is false.
    bool IsCooling() const { return _cdTimer.IsNotExceed(); }
    float GetCoolingTotal() const { return _cdTimer.Total(); }
    float GetCoolingCurrent() const { return _cdTimer.Current(); }
    float GetCoolingRemain() const { return _cdTimer.Remain(); }
    bool CanInterruptBySkill(Skill* skill);
    CastSkillResult CheckCanCastSkill(Skill* effectingSkill);
    CastSkillResult CastSkill(bool perfectHit);
    CastSkillResult Cast(bool perfectHit, int blockIdx);
    void Finish();
    void Interrupt();
    void HoldUp();
    void OnEvent(int id);
    void RecoveryCooling(float time, float timeRatio);
    void RestoreSkillCooling(float cdCent);
    const std::vector<std::unique_ptr<SkillBlock>>& Blocks() const { return _skillBlocks; }
    int CurSkillBlockIdx() const { return _curSkillBlockIdx; }

    VantorEngine::Timer _cdTimer;
    bool Effecting = false;
    // Not owned, so the character must outlive every use the skill makes of it.
    Character::Character* Caster;
    bool PerfectHit = false;
    std::shared_ptr<StaticData::SkillTemplate> Template;

private:
    void _InitConditions();
    bool _CheckJumpCondition();

    int _curSkillBlockIdx = 0;
    // Members are destroyed in reverse order, so the blocks go while Template, Caster and the
    // cooldown timer still exist.
    std::vector<std::unique_ptr<SkillBlock>> _skillBlocks;
    std::vector<std::shared_ptr<TriggerCondition>> _conditions;
    // Shared pointers keep these characters alive for as long as they stay listed.
    std::vector<std::shared_ptr<Character::Character>> _tempReveivers;
    ConditionVisitor _visitor;
    std::vector<int> _createdEffectList;
};

}  // namespace Client::Skill
