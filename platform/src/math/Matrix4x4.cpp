/*
 * Builds, combines, inverts and takes apart 4x4 float matrices that act on column vectors, with
 * translation in the fourth column. Access by row and column goes through Cell, while the inverse
 * and equality code walk the same sixteen floats as a flat array starting at m00. Both ways depend
 * on the elements lying contiguously, column after column. Several builders write just the
 * elements they need, so they count on a default-constructed matrix holding zeros. In the other
 * direction, rotation and lossyScale recover the parts of a transform from its first three
 * columns.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/Format.h"

namespace Platform {

namespace {
// Column-major offset: row 1, column 3 is 3 * 4 + 1 = 13 floats past m00, which must be m13.
// Indices are not checked here; Get and Set mask them first.
float* Cell(Matrix4x4& m, int row, int column) { return &m.m00 + column * 4 + row; }
const float* Cell(const Matrix4x4& m, int row, int column) { return &m.m00 + column * 4 + row; }
}  // namespace

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

// Masking with 3 keeps the access inside the sixteen floats by wrapping the index, so row 5 reads
// row 1.
float Matrix4x4::Get(int row, int column) const { return *Cell(*this, row & 3, column & 3); }
void Matrix4x4::Set(int row, int column, float value) { *Cell(*this, row & 3, column & 3) = value; }

Vector4 Matrix4x4::GetColumn(int i) const { return {Get(0, i), Get(1, i), Get(2, i), Get(3, i)}; }
Vector4 Matrix4x4::GetRow(int i) const { return {Get(i, 0), Get(i, 1), Get(i, 2), Get(i, 3)}; }
void Matrix4x4::SetColumn(int i, const Vector4& v) {
    for (int r = 0; r < 4; ++r) Set(r, i, v[r]);
}
void Matrix4x4::SetRow(int i, const Vector4& v) {
    for (int c = 0; c < 4; ++c) Set(i, c, v[c]);
}

// Expects a unit quaternion, since q is not normalised here; any other length would distort the
// upper 3x3 block.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

// Gives Translate * Rotate * Scale without the two full products. Scaling on the right multiplies
// column 0 by x, column 1 by y and column 2 by z, and the translation is then written straight
// into the fourth column. A point is therefore scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = Rotate(rotation);
    for (int r = 0; r < 3; ++r) {
        m.Set(r, 0, m.Get(r, 0) * scale.x);
        m.Set(r, 1, m.Get(r, 1) * scale.y);
        m.Set(r, 2, m.Get(r, 2) * scale.z);
    }
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // The angle is the full vertical field of view, so its half goes into the tangent; 90 degrees
    // gives f = 1.
    double f = 1.0 / std::tan(fovDeg * Mathf::Deg2Rad * 0.5);
    double depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = static_cast<float>(f / aspect);
    m.m11 = static_cast<float>(f);
    // Depth maps z = -zNear to -1 and z = -zFar to +1 once divided by w. With zNear 1 and zFar 3,
    // m22 is -2 and m23 is -3, so z = -3 gives (6 - 3) / 3 = 1.
    m.m22 = static_cast<float>((zFar + zNear) / depth);
    m.m23 = static_cast<float>(2.0 * zFar * zNear / depth);
    // Makes w equal to -z, which is what shrinks distant points when MultiplyPoint divides.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    // The minus sign keeps the depth direction of Perspective, with the view along negative z;
    // here w stays 1, so depth is linear.
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.Set(c, r, Get(r, c));
    return t;
}

namespace {
// Cofactor expansion in double precision; `inv` receives the adjugate.
double Adjugate(const Matrix4x4& m, double inv[16]) {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = (&m.m00)[i];  // column-major: a[c*4 + r]
    // The output uses the same column-major layout, so inv[4] is row 0, column 1. Each entry is a
    // signed 3x3 minor taken from the transposed position, so a sign or index changed here
    // corrupts one element of the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 of the adjugate times column 0 of the matrix is the determinant, so one pass yields
    // both results.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
}  // namespace

float Matrix4x4::determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(*this, inv));
}

Matrix4x4 Matrix4x4::inverse() const {
    double inv[16];
    double det = Adjugate(*this, inv);
    Matrix4x4 r;
    // Dividing by a zero, infinite or NaN determinant would fill the result with unusable values,
    // so the caller gets the default-constructed matrix and no error. The zero test is exact: a
    // nearly singular matrix is still inverted.
    if (det == 0.0 || !std::isfinite(det)) return r;
    for (int i = 0; i < 16; ++i) (&r.m00)[i] = static_cast<float>(inv[i] / det);
    return r;
}

bool Matrix4x4::isIdentity() const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (Get(r, c) != (r == c ? 1.0f : 0.0f)) return false;
    return true;
}

// Column 2 serves as forward and column 1 as up. LookRotation normalises them, so positive scale
// drops out, and it rebuilds the right axis itself, so column 0 is not read.
Quaternion Matrix4x4::rotation() const {
    Vector3 f{m02, m12, m22}, u{m01, m11, m21};
    return Quaternion::LookRotation(f, u);
}

Vector3 Matrix4x4::lossyScale() const {
    // Column lengths, with the sign of the determinant on x for a mirrored basis.
    Vector3 s{Vector3{m00, m10, m20}.magnitude(), Vector3{m01, m11, m21}.magnitude(),
              Vector3{m02, m12, m22}.magnitude()};
    // Lengths cannot show which axis was mirrored, only that an odd number were. A scale of (1,
    // -2, 1) therefore comes back as (-1, 2, 1).
    if (determinant() < 0.0f) s.x = -s.x;
    return s;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // Affine matrices give w = 1, so the division matters for projections. At w = 0 there is no
    // finite point, and the undivided coordinates are returned.
    if (w == 0.0f) return {x, y, z};
    return {x / w, y / w, z / w};
}

// Ignores the bottom row and skips the division, which matches MultiplyPoint only when that row is
// 0, 0, 0, 1, as TRS leaves it.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the fourth column, so directions are turned and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

std::string Matrix4x4::ToString() const {
    std::string s;
    for (int r = 0; r < 4; ++r)
        s += Format("{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n", Get(r, 0), Get(r, 1), Get(r, 2), Get(r, 3));
    return s;
}

// With column vectors the right-hand factor acts first: a * b applies b and then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.Get(row, k) * b.Get(k, c);
            r.Set(row, c, s);
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row) r[row] = m.Get(row, 0) * v.x + m.Get(row, 1) * v.y + m.Get(row, 2) * v.z + m.Get(row, 3) * v.w;
    return r;
}

// Exact comparison without tolerance: matrices that differ by rounding are unequal, and one
// holding NaN does not even equal itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if ((&a.m00)[i] != (&b.m00)[i]) return false;
    return true;
}

}  // namespace Platform
