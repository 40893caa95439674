#pragma once
// The designer's side of a scene module template: its ground variants and its rhythm groups
// (animations, particle systems and a renderer root driven together by music time), with the
// groups looked up by key once the component wakes.
#include <map>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneRef.h"

namespace ClientArt {

// The ground pieces of the module's variants; only the scripts read them.
struct CrossGround {
    Platform::SceneRef<Platform::GameObject> None;
    Platform::SceneRef<Platform::GameObject> Up;
    Platform::SceneRef<Platform::GameObject> Down;
    Platform::SceneRef<Platform::GameObject> UpDown;
};

struct RhythmGroup {
    bool IsEnabled = true;
    std::string Key;
    std::vector<Platform::SceneRef<Platform::Animation>> Animations;
    std::vector<Platform::SceneRef<Platform::ParticleSystem>> ParticleSystems;
    Platform::SceneRef<Platform::GameObject> RendererRoot;
};

class SceneModuleManifest : public Platform::Component {
public:
    SceneModuleManifest() = default;
    // The records are copied; the key map is built again when the copy wakes.
    SceneModuleManifest(const SceneModuleManifest& other)
        : Component(other), CrossGround(other.CrossGround), RhythmGroups(other.RhythmGroups) {}

    ClientArt::CrossGround CrossGround;
    std::vector<RhythmGroup> RhythmGroups;

    // Resolves the references below the component and builds the key map; of two groups with
    // one key the first is kept and a designer error names the key.
    void Awake() override;
    void RemapReferences(const Platform::CloneMap& map) override;

    // The group of that key, or null.
    const RhythmGroup* GetRhythmGroup(const std::string& key) const;

private:
    // Key -> index in RhythmGroups.
    std::map<std::string, size_t> _groupMap;
};

}  // namespace ClientArt
