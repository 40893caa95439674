#pragma once
// A sub-caster: a projectile or placed skill object that acts for a skill's caster after the
// effect that spawned it has ended. It carries a snapshot of its source, releases its own
// effects (timed create effects, interval, collision and finish effects) into its own
// processor, moves by its state machine and shows a model loaded by path. Pooled by the
// sub-caster manager; main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Timer.h"
#include "platform/AnimationCurve.h"
#include "platform/Math.h"
#include "platform/scene/GameObject.h"
#include "skills/CharacterAttributeCache.h"
#include "skills/ISkillActor.h"
#include "skills/SkillActorWrapper.h"

namespace StaticData {
struct EffectTemplate;
struct SubCasterEffectTemplate;
}  // namespace StaticData

namespace Client::Skill {

class SubCasterFSM;

class SubCaster : public ISkillActor {
public:
    using TemplatePtr = std::shared_ptr<StaticData::SubCasterEffectTemplate>;

    SubCaster();
    ~SubCaster() override;

    // ISkillActor.
    std::shared_ptr<ISkillActor> GetRootActor() override { return _rootActor.SkillActor(); }
    std::int64_t GetID() override { return ID; }
    float GetVariableValue(AttributeType attrType) override { return _attrCache.GetVariableValue(attrType); }
    CampType GetCampType() override { return _campType; }
    Platform::Vector3 GetActorPosition() override { return _position; }
    Platform::Quaternion GetActorRotation() override { return _rotation; }
    float GetActorRadius() override;
    float GetActorHeight() override { return GetActorRadius(); }
    void OnSkillCast(SkillBase*) override {}
    EffectProcessor* GetEffectProcessor() override { return _effectProcessor.get(); }
    void OnReceiveEffect(Effect*) override {}
    // An unbreakable sub-caster is passed over by target checks that honour invisibility.
    bool IsSkillInvisible() override;
    bool IsActive() override { return !IsDead && !IsDisposed; }
    BuffProcessor* GetBuffProcessor() override { return nullptr; }
    StatusProcessor* GetStatusProcessor() override { return nullptr; }
    CharacterType GetCharacterType() override { return _ownerCharacterType; }
    const std::vector<int>& GetBuffIDs() override { return _attrCache.GetBuffIDs(); }
    void PlayAudio(const std::string& sfxName) override;

    // `target` is not used: the target is chosen at Start.
    void Reset(ISkillActor* rootCaster, ISkillActor* parent, ISkillActor* source, ISkillActor* target,
               TemplatePtr subCasterTemplate, bool perfectHit);
    void Start();
    void Tick(float deltaTime);
    // Asks the memory for what a tick reads, in kTickPrefetchStages stages, each reading only
    // what the stage before has asked for: the own fields, the state machine and processor, the
    // current state and the effect list, the first effect. A hint only.
    static constexpr int kTickPrefetchStages = 4;
    void PrefetchTick(int stage) const;
    void Finish();
    bool Break(bool triggerCollideEffect, bool triggerFinishEffect);
    void Destroy();

    void SetPosition(const Platform::Vector3& pos);
    void SetRotation(const Platform::Quaternion& rot);
    void LookAt(const Platform::Vector3& target);

    std::shared_ptr<ISkillActor> GetSource() const { return _sourceActor.SkillActor(); }
    std::shared_ptr<ISkillActor> GetParent() const { return _parentActor.SkillActor(); }
    std::shared_ptr<ISkillActor> Target() const { return targetActor.SkillActor(); }
    void SetTarget(ISkillActor* target) { targetActor.Reset(target); }
    // Null without curve keys.
    const Platform::AnimationCurve* MoveCurve() const { return _hasMoveCurve ? &_moveCurve : nullptr; }
    const TemplatePtr& Template() const { return _template; }
    SubCasterFSM* FSM() const { return _fsm.get(); }
    bool IsAlived() { return IsActive(); }
    bool Breakable() const;
    // The scene object cloned from the model, while it lives.
    Platform::GameObject* gameObject() const { return _gameObject.get(); }
    void OnDrawGizmos() {}

    Platform::Vector3 PositionTarget;
    Platform::Vector3 DirectionTarget;
    bool PerfectHit = false;
    bool IsDisposed = false;
    bool IsDead = false;
    // Given by the manager at spawn, which finds the sub-caster by it until the recycle.
    std::int64_t ID = 0;

private:
    friend class SubCasterManager;
    // Set by the manager at spawn: spawned during its walk, and spawned by a sub-caster that was
    // itself spawned during it (that one waits for the next walk).
    bool _spawnedInWalk = false;
    bool _waitsForNextWalk = false;
    bool _unlistAfterWalk = false;
    // Next to the flags: what every frame's tick reads.
    VantorEngine::Timer _effectTimer;
    VantorEngine::Timer _intervalTimer;
    VantorEngine::Timer _collisionCDTimer;
    int _nextCheckEffectIndex = 0;
    std::unique_ptr<SubCasterFSM> _fsm;
    std::unique_ptr<EffectProcessor> _effectProcessor;
    TemplatePtr _template;
    Platform::Vector3 _position;
    std::vector<std::shared_ptr<StaticData::EffectTemplate>> createEffectDatas;

    void _LoadModel();
    void _OnModelLoaded(Platform::GameObject* clone);
    void _InitPosition();
    bool _DetectCollision();
    void _DoCollideEffect();
    void _FixOnTheGround();
    void _Release(const std::shared_ptr<StaticData::EffectTemplate>& effect);
    void _ReleaseAll(const std::optional<std::vector<std::shared_ptr<StaticData::EffectTemplate>>>& effects);

    CampType _campType = CampType::Self;
    CharacterType _ownerCharacterType = CharacterType::None;
    SkillActorWrapper targetActor;
    SkillActorWrapper _rootActor;
    SkillActorWrapper _parentActor;
    SkillActorWrapper _sourceActor;
    Platform::Quaternion _rotation = Platform::Quaternion::identity();
    Platform::GameObjectHandle _gameObject;
    CharacterAttributeCache _attrCache;
    Platform::AnimationCurve _moveCurve;
    bool _hasMoveCurve = false;
};

}  // namespace Client::Skill
