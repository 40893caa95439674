#pragma once
// Sub-casters, and the buff dummy actors' manager (with the dummies). Until sub-casters land there
// are none to tick, find or recycle.
#include <cstdint>
#include <memory>

#include "engine/Singleton.h"
#include "skills/BuffDummyActor.h"

namespace Client::Skill {

class SubCaster;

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

}  // namespace Client::Skill
