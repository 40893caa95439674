/*
 * Loads a scene's light map texture and its per-renderer data, and applies them and the main
 * light's settings. Load finds the scene template and starts two resource loads; each completion
 * stores its item and recomputes _isLoaded, without which ApplyLightMap does nothing. A generation
 * counter ties completions to the load that started them, so results arriving after Unload or
 * destruction are dropped. The static batching tools at the end stand apart from this and keep one
 * program-wide list of combined nodes.
 */
#include "encounters/scene/SceneLight.h"

#include <algorithm>
#include <stdexcept>

#include "assets/ResourceTools.h"
#include "client/Game.h"
#include "platform/assets/JsonMath.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatchingUtility.h"
#include "platform/scene/Light.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client::Scene {

using nlohmann::json;

namespace {

// The result refers either into j or to a static empty list, so callers can loop over it without a
// copy as long as j lives.
const json& ListField(const json& j, const char* key) {
    static const json kEmpty = json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return kEmpty;
    if (!it->is_array()) throw std::invalid_argument(std::string("LightMapData: \"") + key + "\" is no list");
    return *it;
}

}  // namespace

void LightMapData::RegisterDataCodec() {
    // The key "datas" is used at two levels: the outer list has one entry per named object, the
    // inner one an entry per renderer. The order of the inner list must be kept, since
    // ApplyLightMap pairs entries with renderers by position.
    Platform::DataAssetCodec::Register(TypeName, [](const std::string& type, const json& fields) {
        auto asset = std::make_shared<LightMapData>(type, fields);
        for (const json& t : ListField(fields, "datas")) {
            if (!t.is_object()) throw std::invalid_argument("LightMapData: an object's entry is no JSON object");
            TemplateLightMapData entry;
            entry.name = Platform::JsonField(t, "name", std::string());
            for (const json& n : ListField(t, "datas")) {
                if (!n.is_object()) throw std::invalid_argument("LightMapData: a renderer's entry is no JSON object");
                NodeLightMapData node;
                node.lightmapIndex = Platform::JsonField(n, "lightmapIndex", node.lightmapIndex);
                node.lightmapScaleOffset = Platform::JsonField(n, "lightmapScaleOffset", node.lightmapScaleOffset);
                entry.datas.push_back(node);
            }
            asset->datas.push_back(std::move(entry));
        }
        return asset;
    });
}

SceneLight::~SceneLight() { Unload(); }

VantorEngine::ResourcePreloaderPtr SceneLight::Load(int id) {
    auto preloader = std::make_shared<VantorEngine::ResourcePreloader>();
    // While loaded, the id is not looked at: switching to another scene's light needs Unload
    // first. The returned preloader is never null, only empty when there is nothing to wait for.
    if (_isLoaded) return preloader;
    auto scene = StaticData::TemplateManager::Instance().GetTemplate<StaticData::SceneTemplate>(id);
    if (!scene || !scene->LightData) return preloader;
    // Compared before _lightData is replaced below; afterwards the paths would always match.
    const bool samePaths = _lightData &&
                           _lightData->lightMapResourcePath.str() == scene->LightData->lightMapResourcePath.str() &&
                           _lightData->lightMapDataResourcePath.str() == scene->LightData->lightMapDataResourcePath.str();
    _lightData = scene->LightData;
    if (_lightMapItem || _lightMapDataItem) {
        // Asked again while the same loads are in flight: wait on them. Anything else still
        // held (other paths, a failed load) is released before loading anew.
        if (samePaths && IsLoading()) {
            preloader->Add(_lightMapItem);
            preloader->Add(_lightMapDataItem);
            return preloader;
        }
        // This raises the generation, so it has to come before the completions below capture it.
        Unload();
    }
    const std::string mapPath = _lightData->lightMapResourcePath.str();
    const std::string dataPath = _lightData->lightMapDataResourcePath.str();
    // Both paths are needed. With either one empty the light counts as loaded but holds no items,
    // which is why ApplyLightMap still tests each item.
    if (mapPath.empty() || dataPath.empty()) {
        // Nothing to load.
        _isLoaded = true;
        return preloader;
    }
    // The weak pointer tells whether this object still exists, and the number whether the load is
    // still wanted. Both are checked before slot is touched, because slot refers to a member. If a
    // load captures 3 and Unload raises the counter to 4, its late completion sees 4 and returns.
    const std::weak_ptr<int> alive = _generation;
    const int generation = *_generation;
    auto completion = [this, alive, generation](VantorEngine::ResourceItemPtr& slot) {
        return [this, alive, generation, &slot](const VantorEngine::ResourceItemPtr& item) {
            auto token = alive.lock();
            if (!token || *token != generation) return;
            slot = item;
            OnItemLoaded();
        };
    };
    auto map = VantorEngine::ResourceTools::LoadResourceItem(mapPath, completion(_lightMapItem));
    auto data = VantorEngine::ResourceTools::LoadResourceItem(dataPath, completion(_lightMapDataItem));
    // A load that completed at once has stored its item already.
    if (!_lightMapItem) _lightMapItem = map;
    if (!_lightMapDataItem) _lightMapDataItem = data;
    preloader->Add(map);
    preloader->Add(data);
    return preloader;
}

// One item that is not useless is enough to count as loading. Load asks this only while _isLoaded
// is false, so finished pairs do not reach it there.
bool SceneLight::IsLoading() const {
    return (_lightMapItem && !_lightMapItem->isUseless()) || (_lightMapDataItem && !_lightMapDataItem->isUseless());
}

void SceneLight::OnItemLoaded() {
    // Recomputed from both items at each completion: the first to arrive leaves it false, the
    // second turns it true. If either load fails it stays false.
    _isLoaded = _lightMapItem && _lightMapItem->isLoaded() && _lightMapDataItem && _lightMapDataItem->isLoaded();
}

void SceneLight::Unload() {
    // Raised first, so that a completion set off by the Dispose calls would already be out of
    // date. _lightData is kept, and ApplyMainLight still works after unloading.
    ++*_generation;
    if (_lightMapItem) _lightMapItem->Dispose();
    if (_lightMapDataItem) _lightMapDataItem->Dispose();
    _lightMapItem.reset();
    _lightMapDataItem.reset();
    _isLoaded = false;
}

// Needs only the template data found by Load, not the loaded resources.
void SceneLight::ApplyMainLight() {
    if (!_lightData) return;
    Platform::Light* light = Game::Instance().MainLight();
    if (!light) return;
    light->transform()->SetEulerAngles(_lightData->MainLightEularAngles);
    light->color = _lightData->MainLightColor;
    light->intensity = _lightData->MainLightIntensity;
}

void SceneLight::ApplyLightMap(Platform::GameObject* go) {
    if (!_isLoaded || !go || !go->transform()) return;
    if (!_lightMapDataItem) return;
    if (auto data = Platform::AssetCast<LightMapData>(_lightMapDataItem->asset())) {
        for (const TemplateLightMapData& entry : data->datas) {
            // Entries are matched to the object by its exact name, and the search goes on after a
            // match, so a later entry of the same name overwrites the earlier one's values.
            if (entry.name != go->name()) continue;
            Platform::Transform* node = go->transform()->Find(LightNodePath);
            if (!node) continue;
            const auto renderers = node->gameObject()->GetComponentsInChildren<Platform::MeshRenderer>(true);
            // Pairs renderers and entries by position up to the shorter list. With three renderers
            // and two entries, the third renderer keeps its values.
            const size_t n = std::min(renderers.size(), entry.datas.size());
            for (size_t i = 0; i < n; ++i) {
                const NodeLightMapData& d = entry.datas[i];
                // A negative index means no light map for this renderer, and its current values
                // stay.
                if (d.lightmapIndex < 0) continue;
                renderers[i]->lightmapIndex = d.lightmapIndex;
                renderers[i]->lightmapScaleOffset = d.lightmapScaleOffset;
            }
        }
    }
    if (!_lightMapItem) return;
    if (auto texture = Platform::AssetCast<Platform::Texture2D>(_lightMapItem->texture())) {
        Platform::LightmapSettings::SetLightmapsMode(Platform::LightmapsMode::NonDirectional);
        // Replaces the global list with a single map, so 0 is the only index it covers.
        Platform::LightmapSettings::SetLightmaps({Platform::LightmapData{texture, nullptr}});
    }
}

namespace {

std::vector<Platform::Handle<Platform::GameObject>>& CombinedNodes() {
    static std::vector<Platform::Handle<Platform::GameObject>> nodes;
    return nodes;
}

}  // namespace

void SceneStaticBatchingTools::StaticBatchingCombine(Platform::GameObject* root) {
    if (!root) return;
    Platform::Transform* statics = root->transform()->Find(StaticNodesName);
    if (!statics) return;
    Platform::StaticBatchingUtility::Combine(statics->gameObject());
    auto& nodes = CombinedNodes();
    // Modules come and go with the rooms: the gone ones are dropped here, so the list stays short.
    std::erase_if(nodes, [](const auto& h) { return h.get() == nullptr; });
    nodes.emplace_back(statics->gameObject());
}

std::vector<Platform::GameObject*> SceneStaticBatchingTools::Combined() {
    std::vector<Platform::GameObject*> out;
    // Nodes can disappear after the last combine, which is the only place that prunes the list, so
    // they are filtered here too.
    for (const auto& h : CombinedNodes())
        if (Platform::GameObject* go = h.get()) out.push_back(go);
    return out;
}

}  // namespace Client::Scene
