/*
 * Moves and turns a node over time. An order stores the current pose as the start and the goal as
 * the end, and Tick interpolates between them until the timer runs out. Position and rotation have
 * separate timers, so either can be ordered or halted alone.
 */
#include "presentation/camera/TransformActor.h"

namespace VantorEngine {

using Platform::Quaternion;
using Platform::Vector3;

TransformActor::TransformActor(Platform::GameObject* gameObject, bool needDestroy)
    : Node(gameObject, needDestroy),
      _srcPosition(Vector3::zero()),
      _dstPosition(Vector3::zero()),
      _translateTimer(1.0f),
      _srcRotation(0, 0, 0, 0),
      _dstRotation(0, 0, 0, 0),
      _rotateTimer(1.0f) {
    // Started as ended: a running glide toward the zero pose would pull a new actor to the
    // origin and slerp toward the zero quaternion until its first ordered glide.
    _translateTimer.Exceed();
    _rotateTimer.Exceed();
}

void TransformActor::ResetTimer() {
    // Ending the timers halts both glides where they stand, without jumping to their goals.
    _translateTimer.Exceed();
    _rotateTimer.Exceed();
}

void TransformActor::ResetTranslateTimer() { _translateTimer.Exceed(); }
void TransformActor::ResetRotateTimer() { _rotateTimer.Exceed(); }

void TransformActor::TranslateTo(const Vector3& position, float time) {
    // The negated test also catches NaN, so a time that is not positive sets the position
    // directly.
    if (!(time > 0)) {
        SetPosition(position);
        return;
    }
    // Starting from the present position lets a new order replace a running glide without a jump.
    _srcPosition = GetPosition();
    _dstPosition = position;
    _translateTimer.Redefine(time);
}

void TransformActor::Rotate(const Vector3& axis, float speed, Platform::Space space) {
    if (auto* t = Transform()) t->Rotate(axis, speed, space);
}

void TransformActor::RotateTo(const Vector3& dir, const Vector3& up, float time) {
    // A near-zero dir or up defines no rotation, so such an order is dropped.
    if (dir.sqrMagnitude() > 1e-6f && up.sqrMagnitude() > 1e-6f) RotateTo(Quaternion::LookRotation(dir, up), time);
}

void TransformActor::RotateTo(const Quaternion& rotation, float time) {
    if (time > 0) {
        _srcRotation = GetRotation();
        _dstRotation = rotation;
        _rotateTimer.Redefine(time);
    } else {
        SetRotation(rotation);
    }
}

void TransformActor::Tick(float deltaTime) {
    if (!_translateTimer.IsExceed()) {
        if (_translateTimer.Increase(deltaTime)) {
            // The last step writes the goal itself, so no rounding error from the interpolation
            // remains.
            SetPosition(_dstPosition);
        } else {
            SetPosition(Vector3::Lerp(_srcPosition, _dstPosition, _translateTimer.CurrentNormalized()));
        }
    }
    if (!_rotateTimer.IsExceed()) {
        if (_rotateTimer.Increase(deltaTime)) {
            SetRotation(_dstRotation);
        } else {
            SetRotation(Quaternion::Slerp(_srcRotation, _dstRotation, _rotateTimer.CurrentNormalized()));
        }
    }
}

}  // namespace VantorEngine
