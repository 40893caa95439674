#include <algorithm>

#include "SceneMessages.h"
#include "SceneRegistry.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"

namespace Platform {

namespace {

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

// The chain from the root down to `t`.
std::vector<const Transform*> ChainFromRoot(const Transform* t) {
    std::vector<const Transform*> chain;
    for (; t; t = t->parent()) chain.push_back(t);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The world rotation-and-scale part (no translation) of `t`.
Matrix4x4 WorldRotationScale(const Transform* t) {
    Matrix4x4 rs = Matrix4x4::identity();
    for (const Transform* c : ChainFromRoot(t))
        rs = rs * Matrix4x4::TRS(Vector3::zero(), c->localRotation(), c->localScale());
    return rs;
}

}  // namespace

Transform::Transform() = default;

Vector3 Transform::position() const {
    Vector3 p = localPosition_;
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    return p;
}

void Transform::SetPosition(const Vector3& p) {
    Place(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion world = Quaternion::Normalize(q);
    Place(localRotation_, parent_ ? Quaternion::Normalize(Quaternion::Inverse(parent_->rotation()) * world) : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    // The world rotation-and-scale part with the world rotation taken out; its diagonal is
    // the scale along the object's own axes.
    Matrix4x4 rs = Matrix4x4::identity();
    for (const Transform* t : ChainFromRoot(this))
        rs = rs * Matrix4x4::TRS(Vector3::zero(), t->localRotation_, t->localScale_);
    Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * rs;
    return {m.m00, m.m11, m.m22};
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::identity();
    for (const Transform* t : ChainFromRoot(this))
        m = m * Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_);
    return m;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 r = p;
    for (const Transform* t = this; t; t = t->parent_)
        r = t->localRotation_ * Vector3::Scale(t->localScale_, r) + t->localPosition_;
    return r;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 r = p;
    for (const Transform* t : ChainFromRoot(this))
        r = SafeDivide(Quaternion::Inverse(t->localRotation_) * (r - t->localPosition_), t->localScale_);
    return r;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 r = v;
    for (const Transform* t = this; t; t = t->parent_) r = t->localRotation_ * Vector3::Scale(t->localScale_, r);
    return r;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 r = v;
    for (const Transform* t : ChainFromRoot(this))
        r = SafeDivide(Quaternion::Inverse(t->localRotation_) * r, t->localScale_);
    return r;
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) SetPosition(position() + translation);
    else SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angleDeg, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    if (dir.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    GameObject* go = gameObject();
    // A pending (end-of-frame) destroy still allows moves; a running destruction does not.
    if (go->isDestructionRunning() || (parent && parent->gameObject()->isDestructionRunning())) {
        EngineConsole::LogError(Format(SceneMessages::ParentWhileDestroying, go->name()));
        return false;
    }
    if (parent && parent->gameObject()->isTemplate() != go->isTemplate()) {
        EngineConsole::LogError(Format(SceneMessages::TemplateParent, go->name(), parent->gameObject()->name()));
        return false;
    }
    if (parent && parent->IsChildOf(this)) {
        EngineConsole::LogError(Format(SceneMessages::CircularParent, go->name(), parent->gameObject()->name()));
        return false;
    }
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Matrix4x4 worldRS = WorldRotationScale(this);
    SceneRegistry::SetParentRaw(this, parent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The local scale that keeps the world scale along this transform's own axes, which
        // need not line up with the parent's.
        Matrix4x4 parentInverse = parent ? WorldRotationScale(parent).inverse() : Matrix4x4::identity();
        if (parentInverse.m33 != 0.0f) {
            Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(localRotation_)) * parentInverse * worldRS;
            Place(localScale_, {m.m00, m.m11, m.m22});
        } else {
            // A parent flattened to zero on some axis: keep what can be kept per axis.
            Vector3 parentScale = parent->lossyScale();
            Vector3 scale = localScale_;
            for (int i = 0; i < 3; ++i)
                if (parentScale[i] != 0.0f) scale[i] = worldScale[i] / parentScale[i];
            Place(localScale_, scale);
        }
    }
    SceneRegistry::Get().SyncSubtree(go);
    return true;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : t->children_) {
            if (child->gameObject()->name() == segment) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : SceneRegistry::Get().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : SceneRegistry::Get().roots();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : SceneRegistry::Get().roots().size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    std::vector<Handle<Transform>> kids(children_.begin(), children_.end());
    for (auto& h : kids)
        if (Transform* c = h.get()) c->SetParent(nullptr, true);
}

}  // namespace Platform
