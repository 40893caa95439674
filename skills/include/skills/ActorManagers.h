#pragma once
// Sub-casters and buff dummy actors. Until skills land there are none to tick, find or recycle.
#include <cstdint>
#include <memory>

#include "engine/Singleton.h"

namespace Client::Skill {

class SubCaster;
class BuffDummyActor;

class SubCasterManager : public VantorEngine::Singleton<SubCasterManager> {
public:
    void Tick(float deltaTime) {}
    void OnDrawGizmos() {}
    // The listed sub-caster of the id; none are listed yet.
    std::shared_ptr<SubCaster> GetSubCaster(std::int64_t id) { return nullptr; }
    // Destroys every live sub-caster; none live yet.
    void DestroyAllSubCaster() {}

private:
    friend class VantorEngine::Singleton<SubCasterManager>;
    SubCasterManager() = default;
};

class BuffDummyActorManager : public VantorEngine::Singleton<BuffDummyActorManager> {
public:
    void Tick(float delta) {}
    // The mapped dummy of the id; none are mapped yet.
    std::shared_ptr<BuffDummyActor> GetBuffDummyActor(std::int64_t actorID) { return nullptr; }

private:
    friend class VantorEngine::Singleton<BuffDummyActorManager>;
    BuffDummyActorManager() = default;
};

}  // namespace Client::Skill
