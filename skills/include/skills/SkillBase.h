#pragma once
// A run of a timed effect list with a cooldown: the common part of skill blocks and passive
// skills. While a run lasts, the list's entries are released into the caster's effect
// processor as their start times come; the run ends when its effect time is over.
#include <map>
#include <memory>
#include <vector>

#include "engine/Timer.h"
#include "skills/CastSkillResult.h"
#include "skills/EffectContainer.h"
#include "staticdata/Enums.h"

namespace StaticData {
struct EffectTemplate;
struct SkillBlockTemplate;
}  // namespace StaticData

namespace Client::Skill {

struct SkillBaseData;
class ISkillActor;
class Skill;

class SkillBase {
public:
    SkillBase(ISkillActor* caster, std::shared_ptr<SkillBaseData> data);
    virtual ~SkillBase();
    SkillBase(const SkillBase&) = delete;
    SkillBase& operator=(const SkillBase&) = delete;

    virtual void Init();
    virtual void Start(bool perfectHit);
    virtual float GetCDTime();
    virtual void Finish();
    virtual CastSkillResult Cast(bool perfectHit);
    virtual void Tick(float deltaTime);
    virtual void _TickCD(float deltaTime) { _cdTimer.Increase(deltaTime); }
    virtual void _TickEffect(float deltaTime);
    virtual void _AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                            ISkillActor* source, bool persistant, bool perfectHit);
    virtual void _RemoveCreatedEffect();

    void Reset();
    bool CheckCost();
    CastSkillResult CheckCanCastSkill();
    bool IsCooling() const { return _cdTimer.IsNotExceed(); }
    float GetCoolingTotal() const { return _cdTimer.Total(); }
    float GetCoolingCurrent() const { return _cdTimer.Current(); }
    float GetCoolingRemain() const { return _cdTimer.Remain(); }
    void ForceCooling();
    void RecoveryCooling(float time, float timeRatio);
    void RestoreSkillCooling(float cdCent);

    bool PerfectHit = false;
    bool IsEffecting = false;
    VantorEngine::Timer _skillCastTimer;
    VantorEngine::Timer _cdTimer;
    VantorEngine::Timer _effectTimer;
    ISkillActor* Caster;

protected:
    EffectContainer _effectContainer;
    EffectContainer::EffectList _triggeredEffect;
    std::vector<int> _createdEffectList;

public:
    // Behind what every tick reads, which then spans fewer cache lines.
    // The nearest target when the run started, for the scripts.
    std::shared_ptr<ISkillActor> Receiver;
    std::shared_ptr<SkillBaseData> dataTemplate;
};

class SkillBlock : public SkillBase {
public:
    SkillBlock(ISkillActor* caster, std::shared_ptr<StaticData::SkillBlockTemplate> data, Skill* skill, int index);

    float GetCDTime() override;
    void Finish() override;
    CastSkillResult Cast(bool perfectHit) override;
    void Tick(float deltaTime) override;
    void _AddEffect(const std::shared_ptr<StaticData::EffectTemplate>& effectData, ISkillActor* receiver,
                    ISkillActor* source, bool persistant, bool perfectHit) override;

    void OnEvent(int id);
    void OnHoldUp();
    bool CanInterrupBySkill(Skill* skill);
    void Interrupt();

    int Index;
    Skill* Skill_;
    std::shared_ptr<StaticData::SkillBlockTemplate> Template;
    const std::map<int, int>& EventCount() const { return eventCount; }

private:
    void _DoFinish();
    bool _TryJumpBlock(int jumpIdx);
    void _PlayBlockGfx();

    float _overflowTime = 0.0f;
    std::map<int, int> eventCount;
    // Set while a Loop block re-casts itself, so that a re-cast that ends within the same step
    // waits for the next step instead of re-casting again.
    bool _recasting = false;
};

}  // namespace Client::Skill
