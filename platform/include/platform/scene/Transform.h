#pragma once
// The node of a scene object in the hierarchy: local pose relative to the parent, world pose
// derived from the chain of parents, ordered children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

class Transform final : public Component {
public:

    Transform();
    Transform(const Transform&) = delete;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { Place(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { Place(localRotation_, Quaternion::Normalize(q)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { Place(localScale_, s); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { Place(localRotation_, Quaternion::Euler(e)); }

    // Grows whenever any transform's local pose or parent changes, or an object is destroyed:
    // a reader of world positions that saw the same count saw every position as it still is.
    static std::uint64_t PlacementChanges() { return placementChanges_; }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // World scale as far as a scale vector can express it (exact without skew).
    Vector3 lossyScale() const;

    // The local axes in world space.
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetRight(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::right(), v)); }
    void SetUp(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::up(), v)); }
    void SetForward(const Vector3& v) { SetRotation(Quaternion::LookRotation(v)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDeg, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDeg);
    // Turns the forward axis toward a world point; nothing when the point is the position.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // Moves the transform under `parent` (null: the scene root) as its last child, keeping its
    // world pose when `worldPositionStays`, else its local pose. Refuses (returns false) a
    // parent inside the transform's own subtree and objects under destruction.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // The child at `index`, or null outside [0, childCount).
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // The descendant at the relative path "a/b/c" (children of any active state); the first
    // child of each name is taken.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True for the transform itself and for every transform below `ancestor`.
    bool IsChildOf(const Transform* ancestor) const;
    // Moves every child to the scene root, keeping their world poses.
    void DetachChildren();

private:
    friend class SceneRegistry;
    static void NotePlacementChange() { ++placementChanges_; }
    // Writing back the value a field holds moves nothing, so it is not counted.
    static void Place(Vector3& field, const Vector3& value) {
        if (field.x != value.x || field.y != value.y || field.z != value.z) NotePlacementChange();
        field = value;
    }
    static void Place(Quaternion& field, const Quaternion& value) {
        if (field.x != value.x || field.y != value.y || field.z != value.z || field.w != value.w)
            NotePlacementChange();
        field = value;
    }

    inline static std::uint64_t placementChanges_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Platform
