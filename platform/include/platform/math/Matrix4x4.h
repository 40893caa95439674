#pragma once
// 4x4 single-precision matrix, column vectors (M * v), stored column-major.
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Platform {

struct Matrix4x4 {
    // mRC: row R, column C.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }

    float Get(int row, int column) const;
    void Set(int row, int column, float value);
    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, const Vector4& v);
    void SetRow(int i, const Vector4& v);

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Camera projections (clip space z in [-1, 1]).
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 transpose() const;
    // The inverse; the zero matrix when the matrix is singular.
    Matrix4x4 inverse() const;
    float determinant() const;
    bool isIdentity() const;
    // The rotation of a TRS matrix.
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    Vector3 MultiplyPoint(const Vector3& p) const;     // with the perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine part only
    Vector3 MultiplyVector(const Vector3& v) const;    // rotation and scale only

    std::string ToString() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace Platform
