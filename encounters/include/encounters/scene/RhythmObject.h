#pragma once
// A loaded object that follows the music: its particle systems and animations (of the clone
// and everything below it) can be put at a given time. They are gathered when the template
// has loaded and dropped when it unloads.
#include <vector>

#include "assets/scene/ResourceObject.h"
#include "platform/animation/Animation.h"
#include "platform/render/ParticleSystem.h"

namespace VantorEngine {

class RhythmObject : public ResourceObject {
public:
    // Every particle system advances by `time` (from its start when `restart`), without its
    // children and without fixed steps.
    virtual void RhythmSimulate(float time, bool restart);
    // Every enabled looping state goes to `time`; then each animation is sampled.
    virtual void RhythmSample(float time);

    const std::vector<Platform::Handle<Platform::ParticleSystem>>& particleSystems() const { return _particleSystems; }
    const std::vector<Platform::Handle<Platform::Animation>>& animations() const { return _animations; }

protected:
    void OnResourceLoaded(Platform::GameObject* go) override;
    void OnResourceUnloaded(Platform::GameObject* go) override;

    std::vector<Platform::Handle<Platform::ParticleSystem>> _particleSystems;
    std::vector<Platform::Handle<Platform::Animation>> _animations;
};

}  // namespace VantorEngine
