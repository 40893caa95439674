#pragma once
// A camera: projection and viewport settings; nothing is rendered.
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

namespace Platform {

class Camera : public Component {
public:
    // The viewport in normalised screen coordinates.
    Rect rect = Rect(0, 0, 1, 1);
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    int cullingMask = -1;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 0);
    // The engine's main camera is the first live camera marked so.
    bool isMainCamera = false;
    // Whether multisample anti-aliasing may be used.
    bool allowMSAA = true;

    // The main camera, or null when none is live.
    static Camera* main();
};

}  // namespace Platform
