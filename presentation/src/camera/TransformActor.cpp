#include "presentation/camera/TransformActor.h"

namespace VantorEngine {

using Platform::Quaternion;
using Platform::Vector3;

TransformActor::TransformActor(Platform::GameObject* gameObject, bool needDestroy)
    : _srcPosition(Vector3::zero()),
      _dstPosition(Vector3::zero()),
      _translateTimer(1.0f),
      _srcRotation(0, 0, 0, 0),
      _dstRotation(0, 0, 0, 0),
      _rotateTimer(1.0f) {
    if (!gameObject) {
        gameObject = Platform::GameObject::Create();
        needDestroy = true;
    }
    _gameObject = gameObject;
    _needDestroy = needDestroy;
    // Started as ended: a running glide toward the zero pose would pull a new actor to the
    // origin and slerp toward the zero quaternion until its first ordered glide.
    _translateTimer.Exceed();
    _rotateTimer.Exceed();
}

TransformActor::~TransformActor() {
    if (_needDestroy) {
        if (Platform::GameObject* go = _gameObject.get()) Platform::Object::Destroy(go);
    }
}

Platform::Transform* TransformActor::Transform() const {
    Platform::GameObject* go = _gameObject.get();
    return go ? go->transform() : nullptr;
}

Vector3 TransformActor::GetPosition() const {
    auto* t = Transform();
    return t ? t->position() : Vector3::zero();
}

void TransformActor::SetPosition(const Vector3& position) {
    if (auto* t = Transform()) t->SetPosition(position);
}

Quaternion TransformActor::GetRotation() const {
    auto* t = Transform();
    return t ? t->rotation() : Quaternion::identity();
}

void TransformActor::SetRotation(const Quaternion& rotation) {
    if (auto* t = Transform()) t->SetRotation(rotation);
}

Vector3 TransformActor::GetForward() const {
    auto* t = Transform();
    return t ? t->forward() : Vector3::forward();
}

Vector3 TransformActor::GetUp() const {
    auto* t = Transform();
    return t ? t->up() : Vector3::up();
}

void TransformActor::LookAt(const Vector3& target) {
    if (auto* t = Transform()) t->LookAt(target);
}

void TransformActor::ResetTimer() {
    _translateTimer.Exceed();
    _rotateTimer.Exceed();
}

void TransformActor::ResetTranslateTimer() { _translateTimer.Exceed(); }
void TransformActor::ResetRotateTimer() { _rotateTimer.Exceed(); }

void TransformActor::TranslateTo(const Vector3& position, float time) {
    if (!(time > 0)) {
        SetPosition(position);
        return;
    }
    _srcPosition = GetPosition();
    _dstPosition = position;
    _translateTimer.Redefine(time);
}

void TransformActor::Rotate(const Vector3& axis, float speed, Platform::Space space) {
    if (auto* t = Transform()) t->Rotate(axis, speed, space);
}

void TransformActor::RotateTo(const Vector3& dir, const Vector3& up, float time) {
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
