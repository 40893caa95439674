/*
 * Value type that the 2D and 4D vectors convert to and from, and that rays, quaternions and
 * matrices take as input. Cheap arithmetic is inline, while normalising, interpolation and the
 * approximate equality are only declared. Both normalising members hand over to the static
 * Normalize, which makes it the one place that decides how short vectors are treated. Nothing is
 * cached, so writing x, y or z directly is fine.
 */
#pragma once
// Three-component single-precision vector: positions, directions and scales.
#include <string>

#include "platform/math/Mathf.h"

namespace Platform {

struct Vector3 {
    // Below this magnitude a vector normalises to zero.
    static constexpr float kEpsilon = 1e-5f;
    // Two vectors closer than this are equal.
    static constexpr float kEqualDistance = 1e-5f;

    // Default construction gives the zero vector, so a member left unset is a defined value but
    // has no direction.
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    // +Z is forward, which fits the other axes: Cross(right(), up()) gives (0, 0, 1).
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // Not range checked: any index other than 0 or 1 reaches z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Avoids the square root, so prefer it for comparing lengths, with the limit squared as well:
    // for a limit of 5, test against 25. The squares overflow to infinity once a component passes
    // about 1.8e19.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector3 normalized() const { return Normalize(*this); }
    // Changes this vector in place and returns nothing; normalized() leaves it alone and returns
    // the result. The static overload below shares the name and differs by its argument.
    void Normalize() { *this = Normalize(*this); }
    void Set(float nx, float ny, float nz) { x = nx, y = ny, z = nz; }

    static Vector3 Normalize(const Vector3& v);
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping a and b flips the sign of the result. Parallel vectors, or a zero
    // one, give zero, so check the length before using the result as an axis.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static float SqrDistance(const Vector3& a, const Vector3& b);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    // Lerp clamps t to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Unsigned angle in degrees; 0 when either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    // velocity is a mutable reference while current is const: the caller holds the velocity
    // variable, and the new position comes back as the return value.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    // "(x, y, z)" with two decimals.
    std::string ToString() const;
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
// This header defines products with a scalar only; multiply two vectors component by component
// with Scale.
inline Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
inline Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
inline Vector3& operator+=(Vector3& a, const Vector3& b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, const Vector3& b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
inline Vector3& operator/=(Vector3& a, float d) { return a = a / d; }
// Approximate: equal when closer than kEqualDistance.
bool operator==(const Vector3& a, const Vector3& b);
// Being a tolerance, equality does not chain: with x at 0, 0.8e-5 and 1.6e-5, neighbours are equal
// but the first and last are not. Avoid it where a strict equivalence is needed, such as hash
// keys.
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace Platform
