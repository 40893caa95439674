/*
 * Makes sure a scene has its cameras and main light, and puts the light back to its configured
 * defaults. Cameras are looked up before they are created, so a repeated call finds the earlier
 * one, and they outlive scene changes. The light is handed out as a raw pointer, which the caller
 * keeps and passes back to be reset or destroyed.
 */
#include "client/GameScene.h"

#include <memory>

#include "engine/GameObjectExtension.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/post/InverseColor.h"
#include "staticdata/ConfigManager.h"

namespace Client::GameScene {

void EnsureUICamera() {
    if (Platform::GameObject::Find("UICamera")) return;
    Platform::GameObject* go = Platform::GameObject::Create("UICamera");
    Platform::Object::DontDestroyOnLoad(go);
    auto* camera = go->AddComponent<Platform::Camera>();
    camera->orthographic = true;
    camera->depth = 10;
    // The colour inversion that skill effects switch on; attached disabled, so it looks up
    // no shader before the resource layer has started.
    auto inverse = std::make_unique<VantorEngine::ArtEffect::InverseColor>();
    inverse->SetEnabled(false);
    // The move leaves inverse null, so disabling it has to come first.
    go->Attach(std::move(inverse), Platform::ComponentType::Of<VantorEngine::ArtEffect::InverseColor>());
}

void EnsureMainCamera() {
    if (Platform::Camera::main()) return;
    Platform::GameObject* go = Platform::GameObject::Create("Main Camera");
    Platform::Object::DontDestroyOnLoad(go);
    go->AddComponent<Platform::Camera>()->isMainCamera = true;
}

Platform::Light* FindOrCreateMainLight() {
    Platform::GameObject* go = Platform::GameObject::Find("Directional Light");
    if (!go) go = Platform::GameObject::Create();
    return VantorEngine::GameObjectExtension::AddComponentEx<Platform::Light>(go);
}

void DestroyMainLight(Platform::Light* light) {
    // Takes the whole object holding the light, not just the component; the caller's pointer is
    // dead afterwards.
    if (light) Platform::Object::DestroyImmediate(light->gameObject());
}

void ResetMainLight(Platform::Light* light) {
    if (!light) return;
    auto config = StaticData::ConfigManager::Instance().GetConfig<StaticData::GameConfig>(true);
    // Without a config record or default light data the light keeps its present values.
    if (!config || !config->DefaultLightData) return;
    const StaticData::LightMeta& data = *config->DefaultLightData;
    light->transform()->SetEulerAngles(data.MainLightEularAngles);
    light->color = data.MainLightColor;
    light->intensity = data.MainLightIntensity;
}

}  // namespace Client::GameScene
