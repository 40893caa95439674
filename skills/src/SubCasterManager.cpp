#include <cstddef>
#include <vector>

#include "characters/ObjectIDGenerator.h"
#include "platform/Prefetch.h"
#include "skills/ActorManagers.h"
#include "skills/SkillCollector.h"
#include "skills/SubCaster.h"

namespace Client::Skill {

std::shared_ptr<SubCaster> SubCasterPool::CreateItem() { return std::make_shared<SubCaster>(); }

void SubCasterPool::DestroyItem(std::shared_ptr<SubCaster>& subCaster) { subCaster->Destroy(); }

std::shared_ptr<SubCaster> SubCasterManager::Spawn() {
    std::shared_ptr<SubCaster> subCaster = _pool.Use();
    subCaster->ID = ObjectIDGenerator::GenerateUnusedID(ObjectIDGenerator::ObjectType::SubCaster,
                                                        [this](std::int64_t id) { return GetSubCaster(id) != nullptr; });
    subCaster->_unlistAfterWalk = false;
    subCaster->_spawnedInWalk = _ticking != nullptr;
    // A sub-caster that ends within the frame and spawns one that does the same would chain for
    // ever at frames longer than their life: the third link waits for the next walk.
    subCaster->_waitsForNextWalk = _ticking && _ticking->_spawnedInWalk;
    _subCasters.push_back(subCaster);
    _byId[subCaster->ID] = subCaster;
    return subCaster;
}

std::shared_ptr<SubCaster> SubCasterManager::GetSubCaster(std::int64_t id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

void SubCasterManager::Tick(float deltaTime) {
    const std::uint64_t generation = _generation;
    struct WalkEnd {
        SubCasterManager& m;
        // On every way out, a throw too: the frame's entry point catches it and the game goes on.
        ~WalkEnd() {
            m._ticking = nullptr;
            for (const auto& s : m._subCasters) s->_spawnedInWalk = s->_waitsForNextWalk = false;
        }
    } walkEnd{*this};
    // By index: the sub-casters spawned during the walk are appended and reached by it.
    for (size_t i = 0; i < _subCasters.size(); ++i) {
        // Each tick follows the sub-caster's own objects one through another, far from the next
        // one's.
        Platform::PrefetchAhead<SubCaster::kTickPrefetchStages, &SubCaster::PrefetchTick>(_subCasters, i);
        // Held: the element's slot may move while it ticks.
        std::shared_ptr<SubCaster> subCaster = _subCasters[i];
        if (!subCaster->_waitsForNextWalk) {
            _ticking = subCaster.get();
            subCaster->Tick(deltaTime);
            _ticking = nullptr;
        }
        // Everything was destroyed and unlisted meanwhile: the walk is over.
        if (generation != _generation) return;
        // Once: a walk cut short by a throw left its collected ones listed.
        if (subCaster->IsDisposed && !subCaster->_unlistAfterWalk) {
            subCaster->_unlistAfterWalk = true;
            _toRemove.push_back(subCaster);
        }
    }
    _RecycleWalked();
}

void SubCasterManager::_RecycleWalked() {
    if (_toRemove.empty()) return;
    // One pass closes every gap.
    std::erase_if(_subCasters, [](const std::shared_ptr<SubCaster>& s) { return s->_unlistAfterWalk; });
    for (const auto& subCaster : _toRemove) {
        subCaster->_unlistAfterWalk = false;
        if (const auto found = _byId.find(subCaster->ID); found != _byId.end() && found->second == subCaster) {
            _byId.erase(found);
        }
        _pool.Recycle(subCaster);
    }
    _toRemove.clear();
}

void SubCasterManager::DestroyAllSubCaster() {
    ++_generation;
    // Taken out first: a destroy may reach back into the manager.
    std::vector<std::shared_ptr<SubCaster>> listed;
    listed.swap(_subCasters);
    _byId.clear();
    _toRemove.clear();
    for (const auto& subCaster : listed) {
        subCaster->Destroy();
        _pool.Recycle(subCaster);
    }
}

std::vector<std::shared_ptr<SubCaster>>& SubCasterManager::Collection(std::vector<std::shared_ptr<SubCaster>>& result,
                                                                      ISkillActor* caster, EffectAreaType areaType,
                                                                      float radius, float range, float height,
                                                                      EffectTargetType targetType,
                                                                      CharacterType characterType) {
    return SkillCollector::Collection<SubCaster>(_subCasters, result, caster, areaType, radius, range, height,
                                                 targetType, false, characterType);
}

void SubCasterManager::OnDrawGizmos() {
    for (const auto& subCaster : _subCasters) subCaster->OnDrawGizmos();
}

void SubCasterManager::_Recycle(const std::shared_ptr<SubCaster>& subCaster) {
    const auto found = subCaster ? _byId.find(subCaster->ID) : _byId.end();
    if (found != _byId.end() && found->second == subCaster) {
        std::erase(_subCasters, subCaster);
        _byId.erase(found);
    }
    _pool.Recycle(subCaster);
}

void SubCasterManager::ResetForTests() {
    ++_generation;
    _subCasters.clear();
    _byId.clear();
    _toRemove.clear();
    _pool.Destroy();
}

}  // namespace Client::Skill
