/*
 * Plain value arithmetic on two floats, with the small operations inline and the rest declared
 * here. Lengths build on the squared length, and the in-place forms go through the ones that
 * return a new value, so both give the same result. It depends on the three-component type because
 * conversion runs both ways: implicit when widening, explicit when narrowing.
 */
#pragma once
// Two-component single-precision vector: screen points, UV and plane coordinates.
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Platform {

struct Vector2 {
    static constexpr float kEpsilon = 1e-5f;

    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, as the engine converts between the two.
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    // Implicit, so a 2D value can be passed where a Vector3 is expected, landing on the z = 0
    // plane. A sum of a Vector2 and a Vector3 therefore compiles and yields a Vector3.
    constexpr operator Vector3() const { return {x, y, 0}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    // There is no range check: 0 selects x and every other index, negative ones included, selects
    // y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) { x = nx, y = ny; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static float Angle(const Vector2& from, const Vector2& to);
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // A quarter turn counter-clockwise with +Y up: (1, 0) becomes (0, 1). The length is unchanged
    // and the dot product with v is zero.
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

    std::string ToString() const;
};

inline Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
// Component by component, the same result as Scale; the scalar product is Dot.
inline Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
inline Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
inline Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
// The right side is built as a temporary before a is assigned, so v += v doubles v even though
// both operands are the same object.
inline Vector2& operator+=(Vector2& a, const Vector2& b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, const Vector2& b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
bool operator==(const Vector2& a, const Vector2& b);
inline bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace Platform
