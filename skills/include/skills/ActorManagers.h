#pragma once
// Sub-casters and buff dummy actors. Until skills land there are none to tick or recycle.
#include "engine/Singleton.h"

namespace Client::Skill {

class SubCasterManager : public VantorEngine::Singleton<SubCasterManager> {
public:
    void Tick(float deltaTime) {}
    void OnDrawGizmos() {}

private:
    friend class VantorEngine::Singleton<SubCasterManager>;
    SubCasterManager() = default;
};

class BuffDummyActorManager : public VantorEngine::Singleton<BuffDummyActorManager> {
public:
    void Tick(float delta) {}

private:
    friend class VantorEngine::Singleton<BuffDummyActorManager>;
    BuffDummyActorManager() = default;
};

}  // namespace Client::Skill
