/*
 * Converts between world, viewport and screen coordinates for a camera and finds the main camera.
 * Both directions build on the same HalfExtents and pixelRect, so a change to either must suit the
 * projections and the rays alike. Viewport coordinates run from 0 to 1 across the view, while
 * screen coordinates are pixels of the target texture or, without one, of the screen.
 */
#include "platform/scene/Camera.h"

#include <cmath>

#include "platform/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Platform {

namespace {

constexpr float kDegToRad = 0.017453292f;

// Half extents of the view volume at distance 1 (perspective) or absolute (orthographic).
void HalfExtents(const Camera& c, float& halfWidth, float& halfHeight) {
    if (c.orthographic) {
        halfHeight = c.orthographicSize;
    } else {
        // A 60 degree field of view gives tan(30 degrees), about 0.577; with an aspect of 2 the
        // half width is about 1.155.
        halfHeight = std::tan(c.fieldOfView * kDegToRad / 2.0f);
    }
    halfWidth = halfHeight * c.aspect();
}

}  // namespace

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    if (targetTexture) {
        w = static_cast<float>(targetTexture->width());
        h = static_cast<float>(targetTexture->height());
    }
    // The camera's rect holds fractions of the target: x 0.5 and width 0.5 on 1920 pixels give 960
    // and 960.
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty view reports 1, which avoids a division by zero.
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Transform* t = transform();
    Vector3 view = Quaternion::Inverse(t->rotation()) * (position - t->position());
    float halfWidth = 0, halfHeight = 0;
    HalfExtents(*this, halfWidth, halfHeight);
    float x = view.x, y = view.y;
    if (!orthographic) {
        // A point in the camera's own plane has no projection: left undivided, not infinite.
        if (view.z != 0) {
            x /= view.z;
            y /= view.z;
        }
    }
    // The centre of the view maps to (0.5, 0.5). The z is the distance along the view axis,
    // negative behind the camera, where the perspective division also mirrors x and y; callers
    // should check its sign.
    return Vector3(0.5f + x / (2.0f * halfWidth), 0.5f + y / (2.0f * halfHeight), view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    Vector3 v = WorldToViewportPoint(position);
    Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Transform* t = transform();
    float halfWidth = 0, halfHeight = 0;
    HalfExtents(*this, halfWidth, halfHeight);
    float nx = (position.x - 0.5f) * 2.0f * halfWidth;
    float ny = (position.y - 0.5f) * 2.0f * halfHeight;
    Quaternion q = t->rotation();
    if (orthographic) {
        Vector3 origin = t->position() + q * Vector3(nx, ny, nearClipPlane);
        return Ray(origin, q * Vector3::forward());
    }
    Vector3 direction = q * Vector3(nx, ny, 1.0f);
    // The local direction has z = 1, so scaling it by nearClipPlane starts the ray exactly on the
    // near plane, also away from the centre. The z of the given position is not used.
    return Ray(t->position() + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    Rect r = pixelRect();
    // A view without width or height has no fraction to compute, so the ray goes through its
    // middle.
    float vx = r.width != 0 ? (position.x - r.x) / r.width : 0.5f;
    float vy = r.height != 0 ? (position.y - r.y) / r.height : 0.5f;
    return ViewportPointToRay(Vector3(vx, vy, position.z));
}

void Camera::Render() { Graphics::Render(*this); }

Camera* Camera::main() {
    for (Transform* root : Scene::roots()) {
        for (Camera* c : root->gameObject()->GetComponentsInChildren<Camera>()) {
            // The first match in root order wins, so two flagged cameras are told apart only by
            // their place in the scene.
            if (c->isMainCamera && c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

}  // namespace Platform
