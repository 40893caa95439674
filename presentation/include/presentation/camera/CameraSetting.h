#pragma once
// Letterboxing: a screen narrower than the design resolution shows the camera in a centred band
// of full width. The rates come from the screen size when the class is first used.
#include "engine/Singleton.h"
#include "platform/scene/Camera.h"

namespace Client {

class CameraSetting : public VantorEngine::Singleton<CameraSetting> {
public:
    static constexpr int DevelopWidth = 1920;
    static constexpr int DevelopHeight = 1080;
    static float DevelopRatio() { return static_cast<float>(DevelopWidth) / static_cast<float>(DevelopHeight); }
    static float cameraRectWidthRate();
    static float cameraRectHeightRate();

    // Nothing for a null camera or a screen at least as wide as the design ratio.
    static void AdjustCameraRect(Platform::Camera* camera);

    // The rates are taken again from the screen at the next use.
    static void ResetForTests();
};

}  // namespace Client
