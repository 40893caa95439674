#pragma once
// A scene's baked lighting: the light-map texture and the per-object light-map data loaded for
// a scene template, applied to the scene module objects as the scripts place them, with the
// scene's main-light settings.
#include <memory>
#include <string>
#include <vector>

#include "assets/resource/ResourceItem.h"
#include "assets/resource/ResourcePools.h"
#include "encounters/scene/LiveInstances.h"
#include "platform/assets/DataAsset.h"
#include "platform/math/Vector4.h"
#include "platform/scene/GameObject.h"

namespace StaticData {
struct LightMeta;
}

namespace Client::Scene {

// The light-map data asset the level tools write: per scene module object, the light-map
// settings of the mesh renderers below its "static_nodes/light", in hierarchy order.
struct NodeLightMapData {
    // Negative: the renderer keeps its own settings.
    int lightmapIndex = -1;
    Platform::Vector4 lightmapScaleOffset;
};

struct TemplateLightMapData {
    std::string name;
    std::vector<NodeLightMapData> datas;
};

class LightMapData final : public Platform::DataAsset {
public:
    static constexpr const char* TypeName = "LightMapData";
    using DataAsset::DataAsset;
    std::vector<TemplateLightMapData> datas;

    // Registers the asset's decoder (the entry object's start-up).
    static void RegisterDataCodec();
};

class SceneLight : public LiveInstances<SceneLight> {
public:
    static constexpr const char* LightNodePath = "static_nodes/light";

    SceneLight() = default;
    ~SceneLight();
    SceneLight(const SceneLight&) = delete;
    SceneLight& operator=(const SceneLight&) = delete;

    // A preloader to wait on: empty when the light is loaded already, when the scene template
    // or its light data is missing, or when either resource path is empty (then the light
    // counts as loaded at once); otherwise it holds the two loads. Asked again while they are in
    // flight it holds the same loads; other loads still held are released first.
    VantorEngine::ResourcePreloaderPtr Load(int id);
    void Unload();
    void Dispose() { Unload(); }
    bool IsLoaded() const { return _isLoaded; }

    // The game's main light takes the scene's direction, colour and intensity.
    void ApplyMainLight();
    // The light-map data of the object's name, then the scene's one light map.
    void ApplyLightMap(Platform::GameObject* go);

    const VantorEngine::ResourceItemPtr& lightMapItem() const { return _lightMapItem; }
    const VantorEngine::ResourceItemPtr& lightMapDataItem() const { return _lightMapDataItem; }

private:
    bool IsLoading() const;
    void OnItemLoaded();
    std::shared_ptr<StaticData::LightMeta> _lightData;
    VantorEngine::ResourceItemPtr _lightMapItem;
    VantorEngine::ResourceItemPtr _lightMapDataItem;
    bool _isLoaded = false;
    // Completions check it, so a light unloaded or freed while loading ignores its items.
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

// Static batching of a scene module's static meshes.
class SceneStaticBatchingTools {
public:
    static constexpr const char* StaticNodesName = "static_nodes";
    // Combines the child "static_nodes" of `root` and everything below it; nothing without one.
    static void StaticBatchingCombine(Platform::GameObject* root);
    // The "static_nodes" combined so far that still exist, in the order they were combined.
    static std::vector<Platform::GameObject*> Combined();
};

}  // namespace Client::Scene
