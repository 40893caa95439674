/*
 * Casts rays against sphere and box colliders and returns the hits nearest first. RaycastAll walks
 * the scene's colliders, filters them through Eligible and lets each remaining collider's own
 * Raycast fill in a hit; the single-hit overloads take the front of that sorted list. Points,
 * normals and distances are in world space, and a ray that starts inside a shape does not hit it.
 * One flag shared by all queries decides whether triggers take part.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"

namespace Platform {

namespace {
bool g_queriesHitTriggers = true;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Transform* t = transform();
    if (!t || ray.direction().sqrMagnitude() == 0.0f) return false;
    Vector3 c = t->TransformPoint(center);
    Vector3 s = t->lossyScale();
    // The shape stays a sphere under uneven scale by following the largest axis: radius 0.5 under
    // scale (1,-3,2) gives 0.5 * 3 = 1.5.
    float r = radius * Mathf::Max(Mathf::Max(std::fabs(s.x), std::fabs(s.y)), std::fabs(s.z));
    // The negated comparison rejects a NaN radius along with a zero or negative one.
    if (!(r > 0.0f)) return false;
    Vector3 oc = ray.origin() - c;
    float b = Vector3::Dot(oc, ray.direction());
    float cc = Vector3::Dot(oc, oc) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    if (b > 0.0f) return false;    // points away
    // For a unit direction the hit distance t solves t * t + 2 * b * t + cc = 0, and the nearer
    // root is -b - sqrt(disc). From (0,0,-5) along +z towards a sphere of radius 1 at the origin,
    // b = -5, cc = 24, disc = 1 and dist = 4.
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float dist = -b - std::sqrt(disc);
    if (dist < 0.0f || dist > maxDistance) return false;
    hit.distance = dist;
    hit.point = ray.GetPoint(dist);
    hit.normal = (hit.point - c).normalized();
    hit.colliderHandle = Handle<Collider>(const_cast<SphereCollider*>(this));
    return true;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Transform* t = transform();
    if (!t || ray.direction().sqrMagnitude() == 0.0f) return false;
    // In the box's own space the ray parameter still measures world distance, because the
    // mapping is affine and the world direction is a unit vector.
    Matrix4x4 toLocal = t->worldToLocalMatrix();
    if (toLocal == Matrix4x4::zero()) return false;  // degenerate scale
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin());
    Vector3 d = toLocal.MultiplyVector(ray.direction());
    Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    Vector3 lo = center - half, hi = center + half;
    // Each axis limits the ray to the stretch between two opposite faces. tNear keeps the latest
    // entry and tFar the earliest exit, so the box is missed as soon as tNear exceeds tFar.
    float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, and dividing by d[i] would be
        // meaningless. It can only hit if its origin already lies between them.
        if (d[i] == 0.0f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        // Entering through the low face means an outward normal of -1. With lo = -1, hi = 1, o = 3
        // and d = -1, t1 = 4 and t2 = 2 are swapped, so entry is at 2 through the high face with
        // sign 1.
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = Mathf::Min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (axis < 0 || tNear < 0.0f) return false;  // starts inside (or degenerate)
    if (tNear > maxDistance) return false;
    Vector3 n;
    // The face entered last gives the normal. toLocal is already the inverse matrix, so only the
    // transpose is left to apply.
    n[axis] = sign;
    // Normals map with the inverse transpose.
    Vector3 wn = toLocal.transpose().MultiplyVector(n).normalized();
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    hit.normal = wn;
    hit.colliderHandle = Handle<Collider>(const_cast<BoxCollider*>(this));
    return true;
}

namespace {

bool Eligible(const Collider* c, int layerMask) {
    if (!c->isActiveAndEnabled()) return false;
    if (c->isTrigger && !g_queriesHitTriggers) return false;
    int layer = c->gameObject()->layer();
    // Mask 8 accepts layer 3, since 8 >> 3 = 1. The unsigned cast makes the shift fill with zeros
    // for negative masks; -1 accepts layers 0 to 31.
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    // A NaN maxDistance fails this test just like a negative one and gives no hits.
    if (!(maxDistance >= 0.0f) || ray.direction().sqrMagnitude() == 0.0f) return hits;
    for (auto& h : Scene::colliders()) {
        const Collider* c = h.get();
        if (!c || !Eligible(c, layerMask)) continue;
        RaycastHit hit;
        if (c->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
    }
    // The stable sort keeps hits at equal distance in the order of Scene::colliders(), so the
    // nearest hit does not vary between equal candidates.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    // On a miss the caller's hit is left unchanged.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::queriesHitTriggers() { return g_queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { g_queriesHitTriggers = on; }
void Physics::ResetForTests() { g_queriesHitTriggers = true; }

}  // namespace Platform
