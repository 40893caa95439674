#pragma once
// A camera: projection and viewport settings and the conversions between screen and world;
// nothing is rendered.
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Platform {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    // The viewport in normalised screen coordinates.
    Rect rect = Rect(0, 0, 1, 1);
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    // Layers the camera sees, one bit per layer.
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 0);
    // Drawn into this texture instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;
    bool allowHDR = true;
    // Whether multisample anti-aliasing may be used.
    bool allowMSAA = true;
    bool useOcclusionCulling = true;
    // The engine's main camera is the first live camera marked so.
    bool isMainCamera = false;

    // The viewport in pixels of the target texture, or of the screen without one.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel viewport (1 for an empty one).
    float aspect() const;

    // Pixels from the viewport's lower left corner of the target; z is the distance in front
    // of the camera along its forward axis.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    // The ray from the near plane through a screen point (x, y in pixels; z ignored).
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    // Renders now (the frame loop renders every live camera once a frame): its components'
    // before-render hooks and image effects run; see Graphics.
    void Render();

    // The main camera, or null when none is live.
    static Camera* main();
};

}  // namespace Platform
