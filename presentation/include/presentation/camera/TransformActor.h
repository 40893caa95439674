#pragma once
// A scene-object wrapper that glides to a position and turns to a rotation over a given time.
// Glides are finished by Tick; states reissue them every frame, so a rig approaches its goal
// by the fraction deltaTime / time of the remaining way each frame.
//
// Until the scene node wrapper exists, the actor wraps its scene object itself through a
// checked handle and offers the node's world-pose calls under the node's names (neutral values
// once the object is gone); those members move to the node base when it lands.
#include "engine/Timer.h"
#include "platform/Math.h"
#include "platform/scene/GameObject.h"

namespace VantorEngine {

// What the camera follows and zooms to: a scene object's transform, read through a checked
// handle (a destroyed target reads as none).
using CameraTarget = Platform::TransformHandle;
inline bool HasTarget(const CameraTarget& t) { return t.IsAlive(); }
inline Platform::Vector3 TargetPosition(const CameraTarget& t) {
    auto* p = t.get();
    return p ? p->position() : Platform::Vector3::zero();
}
inline Platform::Quaternion TargetRotation(const CameraTarget& t) {
    auto* p = t.get();
    return p ? p->rotation() : Platform::Quaternion::identity();
}

class TransformActor {
public:
    // A null object makes a new one, always owned; an owned object is destroyed with the
    // actor.
    TransformActor(Platform::GameObject* gameObject, bool needDestroy);
    virtual ~TransformActor();
    TransformActor(const TransformActor&) = delete;
    TransformActor& operator=(const TransformActor&) = delete;

    // World pose of the wrapped object (zero, identity, world axes once it is gone).
    Platform::GameObject* GameObject() const { return _gameObject.get(); }
    Platform::Transform* Transform() const;
    Platform::Vector3 GetPosition() const;
    void SetPosition(const Platform::Vector3& position);
    Platform::Quaternion GetRotation() const;
    void SetRotation(const Platform::Quaternion& rotation);
    Platform::Vector3 GetForward() const;
    Platform::Vector3 GetUp() const;
    void LookAt(const Platform::Vector3& target);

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

private:
    Platform::GameObjectHandle _gameObject;
    bool _needDestroy = true;
};

}  // namespace VantorEngine
