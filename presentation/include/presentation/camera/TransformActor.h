#pragma once
// A scene node that glides to a position and turns to a rotation over a given time. Glides are
// finished by Tick; states reissue them every frame, so a rig approaches its goal by the
// fraction deltaTime / time of the remaining way each frame.
#include <memory>

#include "assets/scene/Node.h"
#include "engine/Timer.h"
#include "platform/Math.h"

namespace VantorEngine {

// What the camera follows and zooms to.
using CameraTarget = std::shared_ptr<ITransform>;
inline bool HasTarget(const CameraTarget& t) { return t != nullptr; }
inline Platform::Vector3 TargetPosition(const CameraTarget& t) { return t ? t->GetPosition() : Platform::Vector3::zero(); }
inline Platform::Quaternion TargetRotation(const CameraTarget& t) {
    return t ? t->GetRotation() : Platform::Quaternion::identity();
}

class TransformActor : public Node {
public:
    // A null object makes a new one, always owned.
    TransformActor(Platform::GameObject* gameObject, bool needDestroy);
    ~TransformActor() override = default;

    // Each ends its glide where it stands.
    virtual void ResetTimer();
    virtual void ResetTranslateTimer();
    // At once when time <= 0 (the timer is left alone), else a glide from where it is now.
    virtual void TranslateTo(const Platform::Vector3& position, float time);
    // Turns at once by `speed` degrees about `axis`.
    virtual void Rotate(const Platform::Vector3& axis, float speed, Platform::Space space);
    virtual void ResetRotateTimer();
    virtual void Tick(float deltaTime);

    // Nothing unless both vectors have a squared length above 1e-6.
    void RotateTo(const Platform::Vector3& dir, const Platform::Vector3& up, float time);
    // At once when time <= 0, else a glide.
    void RotateTo(const Platform::Quaternion& rotation, float time);

protected:
    Platform::Vector3 _srcPosition;
    Platform::Vector3 _dstPosition;
    Timer _translateTimer;
    Platform::Quaternion _srcRotation;
    Platform::Quaternion _dstRotation;
    Timer _rotateTimer;
};

}  // namespace VantorEngine
