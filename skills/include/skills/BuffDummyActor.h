#pragma once
// The stand-in source of a buff's effects: a snapshot of the source's camp, type, attributes and
// buff ids taken when the buff is applied, so the effects keep the source's numbers after it is
// gone. Position, rotation and radius are read from the source while it exists.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Pool.h"
#include "engine/Singleton.h"
#include "engine/SlotDictionary.h"
#include "skills/CharacterAttributeCache.h"
#include "skills/ISkillActor.h"
#include "skills/SkillActorWrapper.h"

namespace Client::Skill {

class BuffDummyActor : public ISkillActor {
public:
    std::shared_ptr<ISkillActor> GetRootActor() override { return _ownerRootActor.SkillActor(); }
    std::int64_t GetID() override { return ID; }
    float GetVariableValue(AttributeType attrType) override { return _attrCache.GetVariableValue(attrType); }
    CampType GetCampType() override { return _campType; }
    Platform::Vector3 GetActorPosition() override;
    Platform::Quaternion GetActorRotation() override;
    float GetActorRadius() override;
    float GetActorHeight() override { return 0.0f; }
    void OnSkillCast(SkillBase*) override {}
    EffectProcessor* GetEffectProcessor() override { return nullptr; }
    void OnReceiveEffect(Effect*) override {}
    bool IsSkillInvisible() override { return true; }
    bool IsActive() override { return !IsDead && !IsDisposed; }
    BuffProcessor* GetBuffProcessor() override { return nullptr; }
    StatusProcessor* GetStatusProcessor() override { return nullptr; }
    CharacterType GetCharacterType() override { return _characterType; }
    const std::vector<int>& GetBuffIDs() override { return _attrCache.GetBuffIDs(); }
    // A dummy plays no sound: throws Platform::NotImplementedException.
    void PlayAudio(const std::string& sfxName) override;

    void Init() {
        IsDisposed = false;
        IsDead = false;
    }
    void Reset(ISkillActor* skillActor) { _CloneFrom(skillActor); }
    void _CloneFrom(ISkillActor* skillActor);
    void Tick(float) {}
    void Finish();
    void Destroy();
    bool IsAlived() { return IsActive(); }

    std::int64_t ID = 0;
    bool IsDisposed = false;
    bool IsDead = false;

private:
    CampType _campType = CampType::Self;
    CharacterType _characterType = CharacterType::None;
    CharacterAttributeCache _attrCache;
    SkillActorWrapper _ownerActor;
    SkillActorWrapper _ownerRootActor;
};

class BuffDummyActorPool : public VantorEngine::Pool<std::shared_ptr<BuffDummyActor>> {
public:
    BuffDummyActorPool() : Pool(20) {}

protected:
    void DestroyItem(std::shared_ptr<BuffDummyActor>& dummy) override { dummy->Destroy(); }
    std::shared_ptr<BuffDummyActor> CreateItem() override { return std::make_shared<BuffDummyActor>(); }
};

class BuffDummyActorManager : public VantorEngine::Singleton<BuffDummyActorManager> {
public:
    std::shared_ptr<BuffDummyActor> Spawn();
    // The mapped dummy of the id, disposed or not, until the tick after its disposal.
    std::shared_ptr<BuffDummyActor> GetBuffDummyActor(std::int64_t actorID);
    void Tick(float delta);
    void _Recycle(const std::shared_ptr<BuffDummyActor>& actor);
    int Count() const { return _buffDummyActorMap.Count(); }
    BuffDummyActorPool& Pool() { return _pool; }
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<BuffDummyActorManager>;
    BuffDummyActorManager() = default;

    friend class BuffDummyActor;
    // Called by a dummy as it is disposed: only those can be due at the next tick.
    void _OnDisposed(const BuffDummyActor& dummy) { _disposedSinceTick.emplace_back(dummy.ID, &dummy); }

    BuffDummyActorPool _pool;
    VantorEngine::SlotDictionary<std::int64_t, std::shared_ptr<BuffDummyActor>> _buffDummyActorMap;
    std::vector<std::shared_ptr<BuffDummyActor>> _needRemoveList;
    // Id and address only: a dummy dropped by the pool since must not be reached through it.
    std::vector<std::pair<std::int64_t, const BuffDummyActor*>> _disposedSinceTick;
    std::vector<std::pair<int, std::shared_ptr<BuffDummyActor>>> _dueBySlot;
};

}  // namespace Client::Skill
