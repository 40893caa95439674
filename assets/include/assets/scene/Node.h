#pragma once
// A wrapper of one scene object and its transform: the one place through which game code
// places, parents, shows, hides and destroys it. Every call is safe once the object is gone
// (destroyed by the node or by anyone else): getters give neutral values, setters do nothing.
// Position and rotation default to world space, scale to local space.
#include "engine/IRecyclable.h"
#include "platform/Math.h"
#include "platform/scene/GameObject.h"

namespace VantorEngine {

using Platform::Matrix4x4;
using Platform::Quaternion;
using Platform::Space;
using Platform::Vector3;

// World-space placement of anything effects and the camera can follow.
class ITransform {
public:
    virtual ~ITransform() = default;
    virtual Vector3 GetPosition() const = 0;
    virtual Quaternion GetRotation() const = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    virtual void SetRotation(const Quaternion& rotation) = 0;
};

class Node : public ITransform, public IRecyclable {
public:
    // Null: a new empty object that the node owns (whatever `needDestroy` says).
    explicit Node(Platform::GameObject* go = nullptr, bool needDestroy = true);
    ~Node() override = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Platform::GameObject* GameObject() const { return _gameObject.get(); }
    Platform::Transform* Transform() const { return IsNotDestroyed() ? _transform.get() : nullptr; }
    bool IsNotDestroyed() const { return _gameObject.get() != nullptr; }
    bool IsDestroyed() const { return !IsNotDestroyed(); }

    // Destroys an owned object at the end of the frame; a borrowed one is only let go.
    void Dispose() override;
    // To the scene root keeping the world pose, then inactive.
    void Recycle() override;
    int GetInstanceID() const;
    void SetActive(bool active);
    bool IsActive() const;

    Vector3 GetPosition() const override { return GetPosition(Space::World); }
    Vector3 GetPosition(Space relativeTo) const;
    void SetPosition(const Vector3& position) override { SetPosition(position, Space::World); }
    void SetPosition(const Vector3& position, Space relativeTo);
    Quaternion GetRotation() const override { return GetRotation(Space::World); }
    Quaternion GetRotation(Space relativeTo) const;
    void SetRotation(const Quaternion& rotation) override { SetRotation(rotation, Space::World); }
    void SetRotation(const Quaternion& rotation, Space relativeTo);
    // Looks along `dir` with `up` as the upward hint; nothing when either is (nearly) zero.
    void SetRotation(const Vector3& dir, const Vector3& up);
    Vector3 GetEulerAngles(Space relativeTo) const;
    void SetEulerAngles(const Vector3& eulerAngles) { SetEulerAngles(eulerAngles, Space::World); }
    void SetEulerAngles(const Vector3& eulerAngles, Space relativeTo);
    Vector3 GetScale() const { return GetScale(Space::Self); }
    Vector3 GetScale(Space relativeTo) const;
    void SetScale(const Vector3& scale) { SetScale(scale, Space::Self); }
    void SetScale(const Vector3& scale, Space relativeTo);
    void SetScale(float scale) { SetScale(Vector3(scale, scale, scale), Space::Self); }
    void LookAt(const Vector3& target);
    Vector3 GetRight() const;
    Vector3 GetForward() const;
    Vector3 GetUp() const;
    Matrix4x4 GetLocalToWorldMatrix() const;
    Matrix4x4 GetWorldToLocalMatrix() const;

    Platform::Transform* GetParent() const;
    int GetChildCount() const;
    void SetParent(Platform::Transform* parent, bool worldPositionStays = true);
    // Parents the child without keeping its world pose: local position and rotation as given
    // (origin and identity when not), local scale 1.
    void AttachChild(Node* child, const Vector3& localPosition = Vector3::zero(),
                     const Quaternion& localRotation = Quaternion::identity());
    void AttachChild(Platform::Transform* child, const Vector3& localPosition = Vector3::zero(),
                     const Quaternion& localRotation = Quaternion::identity());
    // To the scene root keeping the world pose.
    void DetachChild(Node* child);
    void DetachChild(Platform::Transform* child);

protected:
    bool _needDestroy = true;

private:
    Platform::GameObjectHandle _gameObject;
    Platform::TransformHandle _transform;
};

}  // namespace VantorEngine
