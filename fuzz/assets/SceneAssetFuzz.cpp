// libFuzzer target over the scene decoration's readers: the light-map data asset inside a bundle
// and the scene module components (manifest, cloud spawner) inside a template, cloned so the
// manifest wakes and resolves its parts. The first byte picks the path: even reads the rest as
// a bundle file and loads each of its assets, odd reads the rest as template JSON text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "encounters/scene/SceneCodecs.h"
#include "encounters/scene/SceneLight.h"
#include "encounters/scene/SceneModuleManifest.h"
#include "platform/EngineConsole.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/render/RenderCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Platform::EngineConsole::SetEnabled(false);
        Platform::RegisterRenderTemplateCodecs();
        Client::RegisterSceneCodecs();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        if (auto bundle = Platform::AssetBundle::LoadFromMemory(rest, "fuzz.ab")) {
            for (const std::string& name : bundle->GetAllAssetNames()) {
                auto asset = Platform::AssetCast<Client::Scene::LightMapData>(bundle->LoadAsset(name));
                if (asset)
                    for (const auto& entry : asset->datas) (void)entry.datas.size();
            }
            bundle->Unload(true);
        }
    } else {
        std::string error;
        if (Platform::GameObject* go = Platform::TemplateCodec::FromText(rest, {}, error)) {
            Platform::GameObject* clone = Platform::GameObject::Instantiate(go);
            if (auto* m = clone->GetComponent<ClientArt::SceneModuleManifest>())
                for (const auto& g : m->RhythmGroups) (void)m->GetRhythmGroup(g.Key);
            (void)Platform::TemplateCodec::ToText(*clone);
            Platform::Object::DestroyImmediate(clone);
            Platform::Object::DestroyImmediate(go);
        }
    }
    return 0;
}
