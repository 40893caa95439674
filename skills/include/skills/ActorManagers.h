#pragma once
// Sub-casters, and the buff dummy actors' manager (with the dummies).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Pool.h"
#include "engine/Singleton.h"
#include "skills/BuffDummyActor.h"
#include "staticdata/Enums.h"

namespace Client::Skill {

class SubCaster;
class ISkillActor;

class SubCasterPool : public VantorEngine::Pool<std::shared_ptr<SubCaster>> {
public:
    SubCasterPool() : Pool(20) {}

protected:
    std::shared_ptr<SubCaster> CreateItem() override;
    void DestroyItem(std::shared_ptr<SubCaster>& subCaster) override;
};

// Spawns, finds, ticks and recycles the sub-casters, in order of spawning.
class SubCasterManager : public VantorEngine::Singleton<SubCasterManager> {
public:
    // A pooled sub-caster under a new id, listed last; the caller resets and starts it.
    std::shared_ptr<SubCaster> Spawn();
    // The listed sub-caster of the id, disposed or not, or null.
    std::shared_ptr<SubCaster> GetSubCaster(std::int64_t id) const;
    // A sub-caster spawned during the walk is ticked in the same walk, except one spawned by a
    // sub-caster that was itself spawned during it, which waits for the next walk; the disposed
    // ones go back to the pool after it.
    void Tick(float deltaTime);
    void DestroyAllSubCaster();
    const std::vector<std::shared_ptr<SubCaster>>& GetAllSubCaster() const { return _subCasters; }
    // The sub-casters of the area around the caster, appended to result.
    std::vector<std::shared_ptr<SubCaster>>& Collection(std::vector<std::shared_ptr<SubCaster>>& result,
                                                        ISkillActor* caster, EffectAreaType areaType, float radius,
                                                        float range, float height, EffectTargetType targetType,
                                                        CharacterType characterType);
    void OnDrawGizmos();
    void _Recycle(const std::shared_ptr<SubCaster>& subCaster);

    // No sub-caster listed or pooled.
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<SubCasterManager>;
    SubCasterManager() = default;
    // Unlists and pools the disposed sub-casters the walk collected.
    void _RecycleWalked();

    SubCasterPool _pool;
    // Contiguous, as every frame walks it; only the walk's end and _Recycle take elements out.
    std::vector<std::shared_ptr<SubCaster>> _subCasters;
    // The listed sub-caster of each id, so finding one does not walk the list.
    std::unordered_map<std::int64_t, std::shared_ptr<SubCaster>> _byId;
    std::vector<std::shared_ptr<SubCaster>> _toRemove;
    // Changes whenever the list is emptied, so a walk in progress knows its nodes are gone.
    std::uint64_t _generation = 0;
    // The sub-caster the walk is ticking, null outside it.
    SubCaster* _ticking = nullptr;
};

}  // namespace Client::Skill
