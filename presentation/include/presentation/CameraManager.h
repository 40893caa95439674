#pragma once
// The camera rig and its manager. Until the rig lands it only wraps the engine's main camera:
// no states, follow, zoom or shake.
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Camera.h"

namespace VantorEngine {

class AdvancedCamera {
public:
    // The wrapped scene object's pose; zero position, world forward and up once it is gone.
    Platform::Vector3 GetPosition() const;
    Platform::Vector3 GetForward() const;
    Platform::Vector3 GetUp() const;
    Platform::Camera* GetCamera() const { return camera_.get(); }
    std::string GetGameObjectName() const;

    // Distance of the camera from the point it follows.
    float FollowDistance = 10.0f;
    bool BloomEnabled = false;
    bool FogEnabled = false;
    void SetShaderBloomEnabled(bool on) { BloomEnabled = on; }
    // Also the engine's global fog.
    void SetShaderFogEnabled(bool on);

    void Bind(Platform::Camera* camera) { camera_ = camera; }

private:
    Platform::Handle<Platform::Camera> camera_;
};

class CameraManager {
public:
    static CameraManager& Instance();
    // Binds the engine's main camera to the rig, making one when the scene has none.
    void Init();
    AdvancedCamera& MainCamera() { return mainCamera_; }
    void LateTick(float deltaTime) {}

private:
    CameraManager() = default;
    AdvancedCamera mainCamera_;
};

class CameraSetting {
public:
    static constexpr float DesignWidth = 1920.0f;
    static constexpr float DesignHeight = 1080.0f;
    // A screen narrower than the design ratio gets a centred letterbox at full width.
    static void AdjustCameraRect(Platform::Camera* camera);
};

}  // namespace VantorEngine
