#pragma once
// One short-lived, pooled object that carries out one effect record on behalf of an actor:
// created by SkillUtility::CreateEffect, started, ticked and recycled by the owner's
// EffectProcessor. CollectableEffect is the base of the effects that act once on a collected
// receiver set while their timer runs.
#include <memory>
#include <vector>

#include "engine/IRecyclable.h"
#include "engine/Timer.h"
#include "skills/SkillActorWrapper.h"
#include "skills/TriggerCondition.h"
#include "staticdata/Enums.h"

namespace StaticData {
struct EffectTemplate;
}

namespace Client::Character {
class Character;
}

namespace Client::Skill {

class ISkillActor;

class Effect : public VantorEngine::IRecyclable, public IConditionContainer {
public:
    using CharacterList = std::vector<std::shared_ptr<Character::Character>>;
    static constexpr int MaxUniqueID = 2147483647;

    Effect();
    ~Effect() override;

    // IRecyclable / IDisposable.
    void Recycle() override;
    void Dispose() override { Recycle(); }
    TriggerCondition* GetCondition(int index) override;

    virtual void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
                       std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit);
    // Answers whether the effect still runs.
    virtual bool Tick(float deltaTime);
    virtual void OnDrawGizmo() {}
    virtual void _OnStart() {}
    virtual void _OnTick(float deltaTime) {}
    virtual void _OnInterval() {}
    virtual void _OnFinished() {}
    virtual void _OnStop() {}

    void Start();
    void Finish();
    void Stop();
    int GetUniqueID() const { return _uniqueID; }
    // Appends the receivers the record's area, filters and condition expression select; the
    // list is not cleared first.
    CharacterList& Collection(CharacterList& receivers, bool ignoreSkillInvisible);

    EffectType Type() const;
    std::shared_ptr<ISkillActor> Owner() const { return _ownerActor.SkillActor(); }
    std::shared_ptr<ISkillActor> RootOwner() const { return _rootOwnerActor.SkillActor(); }
    std::shared_ptr<ISkillActor> Source() const { return _sourceActor.SkillActor(); }
    std::shared_ptr<ISkillActor> RootSource() const { return _rootSourceActor.SkillActor(); }
    void SetOwner(ISkillActor* a) { _ownerActor.Reset(a); }
    void SetRootOwner(ISkillActor* a) { _rootOwnerActor.Reset(a); }
    void SetSource(ISkillActor* a) { _sourceActor.Reset(a); }
    void SetRootSource(ISkillActor* a) { _rootSourceActor.Reset(a); }
    // Named by the caller of AddEffect; no effect class acts on it.
    std::shared_ptr<ISkillActor> SkillSelectReceiver() const { return _skillSelectReceiver.lock(); }
    const std::shared_ptr<StaticData::EffectTemplate>& EffectData() const { return effectData; }

    bool Effecting = false;
    bool Persistant = false;
    bool PerfectHit = false;

    // The id counter shared by every effect of every actor.
    static int UniqueIDGenerator() { return _uniqueIDGenerator; }
    static void SetUniqueIDGeneratorForTests(int value) { _uniqueIDGenerator = value; }
    static void ResetForTests() { _uniqueIDGenerator = 1; }

protected:
    // Beside the flags: every frame's tick reads them.
    VantorEngine::Timer _effectTimer;
    VantorEngine::Timer _intervalTimer;
    std::shared_ptr<StaticData::EffectTemplate> effectData;
    SkillActorWrapper _ownerActor;
    SkillActorWrapper _rootOwnerActor;
    SkillActorWrapper _sourceActor;
    SkillActorWrapper _rootSourceActor;
    std::weak_ptr<ISkillActor> _skillSelectReceiver;

private:
    // Built once per life from the record's trigger conditions; empty when it has none.
    std::vector<std::shared_ptr<TriggerCondition>> _conditions;
    bool _hasConditions = false;
    CharacterList _tempReveivers;
    ConditionVisitor _visitor;
    int _uniqueID = 0;
    static int _uniqueIDGenerator;
};

class CollectableEffect : public Effect {
public:
    void Recycle() override;
    void Reset(ISkillActor* caster, ISkillActor* receiver, ISkillActor* source,
               std::shared_ptr<StaticData::EffectTemplate> effectData, bool persistant, bool perfectHit) override;
    // Runs only the effect timer: the interval and persistence of plain effects do not apply.
    bool Tick(float deltaTime) override;
    void _OnStart() override { _Activate(); }
    void _OnFinished() override { _Deactivate(); }
    void _OnStop() override { _Deactivate(); }
    virtual void _OnActivate() {}
    virtual void _OnDeactivate() {}

    void ResetCollects();
    bool TryCollect();
    bool Collect();
    // Running: the effect timer is not exceeded.
    bool IsActive() const { return _effectTimer.IsNotExceed(); }
    void _Activate();
    void _Deactivate();

protected:
    bool _collected = false;
    CharacterList _receivers;
};

}  // namespace Client::Skill
