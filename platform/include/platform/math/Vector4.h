/*
 * Extends the three-component vector with w, which takes part in the arithmetic, lengths and dot
 * products like any other component. A Vector3 widens implicitly and narrows back only on request.
 * Matrix products and the blit records use this type for their four-float values.
 */
#pragma once
// Four-component single-precision vector: shader parameters and homogeneous points.
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Platform {

struct Vector4 {
    static constexpr float kEpsilon = 1e-5f;

    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w defaults to 0, which suits directions: in a matrix product the translation column is
    // multiplied by w and drops out. Pass 1 for a point that should be translated.
    constexpr Vector4(const Vector3& v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Explicit, so
    // the loss shows at the call.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // w counts towards the length: (0, 3, 0, 4) has magnitude 5, though its first three components
    // alone have 3.
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const;

    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);

    std::string ToString() const;
};

inline Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
// Negates w too, so a homogeneous point with non-zero w still divides out to the same position.
inline Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
inline Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
inline Vector4 operator*(float d, const Vector4& a) { return a * d; }
inline Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
bool operator==(const Vector4& a, const Vector4& b);
inline bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

}  // namespace Platform
