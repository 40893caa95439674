#pragma once
// The owner of the single main camera rig.
#include <memory>

#include "presentation/camera/AdvancedCamera.h"

namespace VantorEngine {

class CameraManager {
public:
    // Made on first use with a rig without camera, then initialised.
    static CameraManager& Instance();
    // Binds the engine's main camera to the rig (again re-attaches it).
    void Init();
    void LateTick(float deltaTime);

    std::shared_ptr<AdvancedCamera> MainCamera;

    // A fresh manager and rig on the next Instance().
    static void ResetForTests();

private:
    CameraManager();
    static CameraManager*& _Instance();
};

}  // namespace VantorEngine
