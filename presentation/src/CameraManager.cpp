/*
 * Reads a camera's placement through a handle, switches the fog, finds or creates the main camera,
 * and letterboxes a camera on narrow screens. An AdvancedCamera without a live camera answers with
 * defaults instead of failing, so callers need no check of their own.
 */
#include "presentation/CameraManager.h"

#include "platform/RenderSettings.h"
#include "platform/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace VantorEngine {

Platform::Vector3 AdvancedCamera::GetPosition() const {
    auto* c = camera_.get();
    return c ? c->transform()->position() : Platform::Vector3::zero();
}
Platform::Vector3 AdvancedCamera::GetForward() const {
    auto* c = camera_.get();
    return c ? c->transform()->forward() : Platform::Vector3::forward();
}
Platform::Vector3 AdvancedCamera::GetUp() const {
    auto* c = camera_.get();
    return c ? c->transform()->up() : Platform::Vector3::up();
}
std::string AdvancedCamera::GetGameObjectName() const {
    auto* c = camera_.get();
    return c ? c->gameObject()->name() : std::string();
}

// The render setting is global while the flag belongs to this object, so with several cameras the
// last call decides the fog.
void AdvancedCamera::SetShaderFogEnabled(bool on) {
    FogEnabled = on;
    Platform::RenderSettings::fog() = on;
}

CameraManager& CameraManager::Instance() {
    static auto* instance = new CameraManager();
    return *instance;
}

void CameraManager::Init() {
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera) {
        auto* go = Platform::GameObject::Create("Main Camera");
        camera = go->AddComponent<Platform::Camera>();
        camera->isMainCamera = true;
    }
    mainCamera_.Bind(camera);
}

void CameraSetting::AdjustCameraRect(Platform::Camera* camera) {
    if (!camera) return;
    const float screenRatio = static_cast<float>(Platform::Screen::width()) / static_cast<float>(Platform::Screen::height());
    const float designRatio = DesignWidth / DesignHeight;
    // Screens at least as wide as the design keep whatever rect the camera already had.
    if (screenRatio >= designRatio) return;
    // The fraction of the screen height that restores the design shape, centred: with a design
    // ratio of 2 and a screen ratio of 1.5, the height is 0.75 and the bars above and below take
    // 0.125 each.
    const float height = screenRatio / designRatio;
    camera->rect = Platform::Rect(0, (1.0f - height) / 2.0f, 1.0f, height);
}

}  // namespace VantorEngine
