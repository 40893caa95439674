#pragma once
// Drives every rhythm group of a scene module by music time: looping animation states are put
// at the pass time, particle systems simulated to it and renderers given it as "_PassTime"
// (through their property overrides, so no material is copied).
#include <vector>

#include "encounters/scene/LiveInstances.h"
#include "encounters/scene/SceneModuleManifest.h"
#include "engine/Disposable.h"
#include "platform/render/Renderer.h"

namespace VantorEngine {
class Manifest;
}

namespace Client {

class ClusterRhythm : public VantorEngine::Disposable, public LiveInstances<ClusterRhythm> {
public:
    static constexpr const char* PassTimeProperty = "_PassTime";

    // Every group of the manifest, enabled or not.
    void SetRhythms(const ClientArt::SceneModuleManifest* manifest);
    // The rhythm cluster of an interface or scene manifest.
    void SetRhythms(const VantorEngine::Manifest* manifest);
    void Clear();
    int GetCount() const;
    void Reset(float passTime);
    void Tick(float deltaTime);

    float passTime() const { return _passTime; }

protected:
    void _DoDispose(bool) override { Clear(); }

private:
    void AddAnimation(Platform::Animation* animation);
    void AddParticleSystem(Platform::ParticleSystem* ps);
    void AddRenderers(Platform::GameObject* root);
    void SampleAnimations();
    void SetPassTime();

    std::vector<Platform::Handle<Platform::Animation>> _animations;
    std::vector<Platform::Handle<Platform::ParticleSystem>> _particleSystems;
    std::vector<Platform::Handle<Platform::Renderer>> _renderers;
    float _passTime = 0;
};

}  // namespace Client
