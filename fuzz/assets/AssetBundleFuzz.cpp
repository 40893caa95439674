// libFuzzer target over the asset bundle reader (container and every payload kind) and the
// template codec. The first byte picks the path: even reads the rest as a bundle file and
// loads each of its assets, odd reads the rest as template JSON text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/EngineConsole.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/TemplateCodec.h"
#include "platform/scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Platform::EngineConsole::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0) {
        if (auto bundle = Platform::AssetBundle::LoadFromMemory(rest, "fuzz.ab")) {
            for (const std::string& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
            bundle->Unload(true);
        }
    } else {
        std::string error;
        if (Platform::GameObject* go = Platform::TemplateCodec::FromText(rest, {}, error)) {
            // The clone path reads every copied component as well.
            Platform::Object::DestroyImmediate(Platform::GameObject::Instantiate(go));
            Platform::Object::DestroyImmediate(go);
        }
    }
    return 0;
}
