#include "entry/GameScene.h"

#include "platform/scene/GameObject.h"

namespace Client::GameScene {

Platform::Light* FindOrCreateMainLight() {
    Platform::GameObject* go = Platform::GameObject::Find("Directional Light");
    if (!go) go = Platform::GameObject::Create();
    auto* light = go->GetComponent<Platform::Light>();
    return light ? light : go->AddComponent<Platform::Light>();
}

void DestroyMainLight(Platform::Light* light) {
    if (light) Platform::Object::DestroyImmediate(light->gameObject());
}

// The static data layer is not reachable from the game yet, so there is no game config.
void ResetMainLight(Platform::Light* light) {}

}  // namespace Client::GameScene
