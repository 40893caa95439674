#include "assets/scene/Node.h"

namespace VantorEngine {



Node::Node(Platform::GameObject* go, bool needDestroy) {
    if (!go) {
        go = Platform::GameObject::Create();
        needDestroy = true;
    }
    _needDestroy = needDestroy;
    _gameObject = go;
    _transform = go->transform();
}

void Node::Dispose() {
    if (IsDestroyed()) return;
    Platform::GameObject* go = _gameObject.get();
    _transform.Reset();
    if (_needDestroy) Platform::Object::Destroy(go);
    _gameObject.Reset();
}

void Node::Recycle() {
    if (IsDestroyed()) return;
    _transform->SetParent(nullptr, true);
    _gameObject->SetActive(false);
}

int Node::GetInstanceID() const { return IsNotDestroyed() ? _gameObject->GetInstanceID() : 0; }

void Node::SetActive(bool active) {
    if (IsNotDestroyed()) _gameObject->SetActive(active);
}

bool Node::IsActive() const { return IsNotDestroyed() && _gameObject->activeSelf(); }

Vector3 Node::GetPosition(Space relativeTo) const {
    Platform::Transform* t = Transform();
    if (!t) return Vector3::zero();
    return relativeTo == Space::World ? t->position() : t->localPosition();
}

void Node::SetPosition(const Vector3& position, Space relativeTo) {
    if (Platform::Transform* t = Transform()) relativeTo == Space::World ? t->SetPosition(position) : t->SetLocalPosition(position);
}

Quaternion Node::GetRotation(Space relativeTo) const {
    Platform::Transform* t = Transform();
    if (!t) return Quaternion::identity();
    return relativeTo == Space::World ? t->rotation() : t->localRotation();
}

void Node::SetRotation(const Quaternion& rotation, Space relativeTo) {
    if (Platform::Transform* t = Transform()) relativeTo == Space::World ? t->SetRotation(rotation) : t->SetLocalRotation(rotation);
}

void Node::SetRotation(const Vector3& dir, const Vector3& up) {
    Platform::Transform* t = Transform();
    if (!t || dir.sqrMagnitude() <= 1e-6f || up.sqrMagnitude() <= 1e-6f) return;
    t->SetRotation(Quaternion::LookRotation(dir, up));
}

Vector3 Node::GetEulerAngles(Space relativeTo) const {
    Platform::Transform* t = Transform();
    if (!t) return Vector3::zero();
    return relativeTo == Space::World ? t->eulerAngles() : t->localEulerAngles();
}

void Node::SetEulerAngles(const Vector3& e, Space relativeTo) {
    if (Platform::Transform* t = Transform()) relativeTo == Space::World ? t->SetEulerAngles(e) : t->SetLocalEulerAngles(e);
}

Vector3 Node::GetScale(Space relativeTo) const {
    Platform::Transform* t = Transform();
    if (!t) return Vector3::one();
    return relativeTo == Space::World ? t->lossyScale() : t->localScale();
}

void Node::SetScale(const Vector3& scale, Space relativeTo) {
    Platform::Transform* t = Transform();
    if (!t) return;
    if (relativeTo == Space::World && t->parent()) {
        const Vector3 p = t->parent()->lossyScale();
        t->SetLocalScale(Vector3(scale.x / p.x, scale.y / p.y, scale.z / p.z));
    } else {
        t->SetLocalScale(scale);
    }
}

void Node::LookAt(const Vector3& target) {
    if (Platform::Transform* t = Transform()) t->LookAt(target);
}

Vector3 Node::GetRight() const {
    Platform::Transform* t = Transform();
    return t ? t->right() : Vector3::right();
}
Vector3 Node::GetForward() const {
    Platform::Transform* t = Transform();
    return t ? t->forward() : Vector3::forward();
}
Vector3 Node::GetUp() const {
    Platform::Transform* t = Transform();
    return t ? t->up() : Vector3::up();
}

Matrix4x4 Node::GetLocalToWorldMatrix() const {
    Platform::Transform* t = Transform();
    return t ? t->localToWorldMatrix() : Matrix4x4::identity();
}
Matrix4x4 Node::GetWorldToLocalMatrix() const {
    Platform::Transform* t = Transform();
    return t ? t->worldToLocalMatrix() : Matrix4x4::identity();
}

Platform::Transform* Node::GetParent() const {
    Platform::Transform* t = Transform();
    return t ? t->parent() : nullptr;
}

int Node::GetChildCount() const {
    Platform::Transform* t = Transform();
    return t ? t->childCount() : 0;
}

void Node::SetParent(Platform::Transform* parent, bool worldPositionStays) {
    if (Platform::Transform* t = Transform()) t->SetParent(parent, worldPositionStays);
}

void Node::AttachChild(Node* child, const Vector3& localPosition, const Quaternion& localRotation) {
    if (!child || child->IsDestroyed()) return;
    AttachChild(child->Transform(), localPosition, localRotation);
}

void Node::AttachChild(Platform::Transform* child, const Vector3& localPosition, const Quaternion& localRotation) {
    Platform::Transform* t = Transform();
    if (!t || !child) return;
    child->SetParent(t, false);
    child->SetLocalPosition(localPosition);
    child->SetLocalRotation(localRotation);
    child->SetLocalScale(Vector3::one());
}

void Node::DetachChild(Node* child) {
    if (!child || child->IsDestroyed()) return;
    DetachChild(child->Transform());
}

void Node::DetachChild(Platform::Transform* child) {
    if (child) child->SetParent(nullptr, true);
}

}  // namespace VantorEngine
