/*
 * Implements vector arithmetic for three vector types, working component by component through
 * Mathf. The clamped interpolations limit t and hand over to the unclamped forms, while distances,
 * steps and length limits are built on magnitude or sqrMagnitude. Where a zero length would end up
 * as a divisor, it is tested first and a fixed result returned, so a zero vector does not turn
 * into NaN. Equality is approximate: two vectors match when the distance between them is below a
 * small tolerance.
 */
#include "platform/Format.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Platform {

// ---- Vector3 ----

Vector3 Vector3::Normalize(const Vector3& v) {
    float m = v.magnitude();
    // A vector no longer than kEpsilon has no usable direction, so it becomes zero instead of
    // being divided by a tiny length. A NaN length fails the comparison too and also ends as zero.
    if (m > kEpsilon) return v / m;
    return zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
float Vector3::SqrDistance(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude(); }

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}
Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
// With t outside 0 to 1 the result runs past the end points: from x = 2 to x = 6, t = 1.5 gives 2
// + 4 * 1.5 = 8.
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // The zero test protects the division below. Comparing squares then returns the exact target
    // when the step would reach it, so there is no overshoot. A negative maxDistanceDelta skips
    // that comparison and moves current away from target.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = Mathf::Sqrt(sq);
    return current + d / dist * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Both magnitudes below 1e-15 squared count as a zero vector.
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly beyond 1 or -1, where the arc cosine is NaN, so it
    // is clamped first.
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    Vector3 c = Cross(from, to);
    // The sign tells on which side of axis the cross product lies. From (1,0,0) to (0,1,0) the
    // cross product is (0,0,1), so axis (0,0,1) gives 90 and axis (0,0,-1) gives -90. A dot
    // product of exactly zero keeps the angle positive.
    return Dot(axis, c) < 0.0f ? -angle : angle;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Short vectors come back unchanged without a square root. (3,4,0) with maxLength 2 has sq 25
    // > 4 and becomes (3,4,0) / 5 * 2 = (1.2,1.6,0).
    if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sq = Dot(onNormal, onNormal);
    // An almost zero onNormal defines no line, so the projection is zero, and ProjectOnPlane then
    // returns v unchanged.
    if (sq < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets onNormal have any other length: (2,3,0) onto (4,0,0)
    // gives 4 * (8 / 16) = 2 on x.
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Expects a unit-length normal, since nothing here divides by its length. (1,-1,0) against
    // (0,1,0) gives f = 2 and the result (1,1,0).
    float f = -2.0f * Dot(normal, direction);
    return normal * f + direction;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    Vector3 r;
    // Each axis is damped on its own, so maxSpeed applies per axis and not to the length of the
    // combined movement. The caller keeps velocity between calls.
    for (int i = 0; i < 3; ++i) r[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, maxSpeed, deltaTime);
    return r;
}

std::string Vector3::ToString() const { return Format("({0:F2}, {1:F2}, {2:F2})", x, y, z); }

bool operator==(const Vector3& a, const Vector3& b) {
    // Being a tolerance test, this is not transitive: a == b and b == c do not imply a == c. A
    // vector holding NaN equals nothing, not even itself.
    return (a - b).sqrMagnitude() < Vector3::kEqualDistance * Vector3::kEqualDistance;
}

// ---- Vector2 ----

Vector2 Vector2::normalized() const {
    float m = magnitude();
    if (m > kEpsilon) return *this / m;
    return zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sq = d.sqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float angle = Angle(from, to);
    // The sign is that of the 2D cross product: from (1,0) to (0,1) it is 1 * 1 - 0 * 0 = 1, so
    // the angle is +90, and swapping the arguments gives -90.
    return (from.x * to.y - from.y * to.x) < 0.0f ? -angle : angle;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
    return v;
}

std::string Vector2::ToString() const { return Format("({0:F2}, {1:F2})", x, y); }

bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).sqrMagnitude() < Vector2::kEpsilon * Vector2::kEpsilon;
}

// ---- Vector4 ----

Vector4 Vector4::normalized() const {
    float m = magnitude();
    if (m > kEpsilon) return *this / m;
    return zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// w counts as a fourth coordinate here, so a difference in w uses up part of the allowed step.
Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 d = target - current;
    float sq = d.sqrMagnitude();
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
}

std::string Vector4::ToString() const { return Format("({0:F2}, {1:F2}, {2:F2}, {3:F2})", x, y, z, w); }

bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}

}  // namespace Platform
