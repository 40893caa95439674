#pragma once
// Unit quaternions for rotations (see platform/Math.h for the conventions).
#include <string>

#include "platform/math/Vector3.h"

namespace Platform {

struct Quaternion {
    // Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 1e-6f;

    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Degrees; applied Z, then X, then Y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Read back in [0, 360) per axis.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }

    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    // Rotation that turns +Z to `forward` with +Y as close to `up` as possible. A zero forward
    // gives identity; a forward parallel to up falls back to the shortest turn from +Z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Slerp and Lerp clamp t to [0, 1] and take the shorter way round.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    std::string ToString() const;
};

// Composition: (a * b) applies b first, then a.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
// Rotates a vector.
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Same rotation (q and -q included).
bool operator==(const Quaternion& a, const Quaternion& b);
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace Platform
