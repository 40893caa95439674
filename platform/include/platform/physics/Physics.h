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
