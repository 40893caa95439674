#pragma once
// Colliders for ray casts, and the scene queries over them. There is no simulation: colliders
// only answer rays.
#include <vector>

#include "platform/Math.h"
#include "platform/scene/GameObject.h"

namespace Platform {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Handle<Collider> colliderHandle;

    // The collider hit and its transform; null once the collider is gone.
    Collider* collider() const { return colliderHandle.get(); }
    Transform* transform() const;
};

class Collider : public Component {
public:

    bool isTrigger = false;

    // This collider alone. Rays starting inside the shape do not hit it.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
};

class SphereCollider : public Collider {
public:

    // Local centre; the radius scales with the largest axis of the lossy scale.
    Vector3 center;
    float radius = 0.5f;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

class BoxCollider : public Collider {
public:

    // Local centre and size; the box turns and scales with its transform.
    Vector3 center;
    Vector3 size = Vector3::one();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

// The character-movement capsule the engine would move characters with; here it is data
// only, and nothing collides with it.
class CharacterController : public Component {
public:
    float radius = 0.5f;
    float height = 2.0f;
    Vector3 center;
};

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// A physics body. Nothing is simulated: the switches, caps and the pushes it was given are
// kept for whoever reads them.
class Rigidbody : public Component {
public:
    // Animated by its transform rather than moved by forces.
    bool isKinematic = false;
    bool detectCollisions = true;
    float maxAngularVelocity = 7.0f;
    float maxDepenetrationVelocity = 10.0f;

    struct Push {
        bool torque = false;
        Vector3 value;
        ForceMode mode = ForceMode::Force;
    };
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force) { pushes_.push_back({false, force, mode}); }
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force) { pushes_.push_back({true, torque, mode}); }
    // Every force and torque in the order given.
    const std::vector<Push>& pushes() const { return pushes_; }

private:
    std::vector<Push> pushes_;
};

// The joint that ties a body to its parent's; data only.
class CharacterJoint : public Component {
public:
    bool enableProjection = false;
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // The nearest hit among enabled colliders on active objects whose layer is in
    // `layerMask`, up to `maxDistance`; ties go to the collider added first.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);

    // Whether trigger colliders answer queries (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static void ResetForTests();
};

}  // namespace Platform
