/*
 * Creates rotations from angles, axes and directions, composes and interpolates them, and converts
 * them back to Euler angles or an axis and angle. Much of the trigonometry runs in double and
 * narrows to float at the end. LookRotation assembles three axes and hands them to FromBasis,
 * falling back to FromToRotation when up gives no usable side axis. The interpolators end in
 * Normalize, and RotateTowards combines Angle with SlerpUnclamped. Because q and -q describe the
 * same rotation, Angle, the interpolators and equality all allow for either sign.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/Format.h"

namespace Platform {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Degrees into [0, 360); a tiny negative angle that would round up to 360 reads as 0.
float WrapDegrees(double deg) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    float f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

// Rotation matrix (rows and columns 0..2) to quaternion, for an orthonormal basis.
Quaternion FromBasis(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                     double m21, double m22) {
    double x, y, z, w;
    double trace = m00 + m11 + m22;
    // Each branch divides by s, four times the component it solves for first. Choosing by trace or
    // largest diagonal element keeps s well away from zero. A half turn about x has diagonal 1,
    // -1, -1 and trace -1, so the second branch gives s = 4, x = 1 and w = 0.
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    // Removes the small length error left when the basis is not perfectly orthonormal.
    double n = std::sqrt(x * x + y * y + z * z + w * w);
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
            static_cast<float>(w / n)};
}

}  // namespace

// The roll about z acts first, then the pitch about x, then the yaw about y; eulerAngles assumes
// this same order. For (0, 90, 0) the half angle is 45 degrees, giving y and w of about 0.7071.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
    double cx = std::cos(hx), sx = std::sin(hx);
    double cy = std::cos(hy), sy = std::sin(hy);
    double cz = std::cos(hz), sz = std::sin(hz);
    // qY * qX * qZ expanded.
    double w = cy * cx * cz + sy * sx * sz;
    double x = cy * sx * cz + sy * cx * sz;
    double y = sy * cx * cz - cy * sx * sz;
    double z = cy * cx * sz - sy * sx * cz;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-20) return Vector3::zero();
    // The matrix terms below hold only for unit length, so any scale is divided out first.
    qx /= n, qy /= n, qz /= n, qw /= n;
    double r00 = 1 - 2 * (qy * qy + qz * qz);
    double r02 = 2 * (qx * qz + qw * qy);
    double r10 = 2 * (qx * qy + qw * qz);
    double r11 = 1 - 2 * (qx * qx + qz * qz);
    double r12 = 2 * (qy * qz - qw * qx);
    double r20 = 2 * (qx * qz - qw * qy);
    double r22 = 1 - 2 * (qx * qx + qy * qy);
    double ex, ey, ez;
    // In this rotation order r12 is minus the sine of the pitch.
    double s = -r12;
    // Near the poles r02, r22, r10 and r11 approach zero and their atan2 results become noise, so
    // yaw is read from r20 and r00 instead. At pitch 90, yaw 30 with roll 10 comes back as yaw 20
    // and roll 0.
    if (s >= 0.999999) {
        // Looking straight down or up: the yaw and roll axes coincide; all of it goes to yaw.
        ex = 90.0;
        ey = std::atan2(-r20, r00) * kRad2Deg;
        ez = 0.0;
    } else if (s <= -0.999999) {
        ex = -90.0;
        ey = std::atan2(-r20, r00) * kRad2Deg;
        ez = 0.0;
    } else {
        ex = std::asin(s) * kRad2Deg;
        ey = std::atan2(r02, r22) * kRad2Deg;
        ez = std::atan2(r10, r11) * kRad2Deg;
    }
    // Wrapping means a pitch of -90 is reported as 270.
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    double ax = axis.x, ay = axis.y, az = axis.z;
    double len = std::sqrt(ax * ax + ay * ay + az * az);
    if (len < 1e-20) return identity();
    double half = angleDeg * kDeg2Rad * 0.5;
    // Dividing by the length here lets callers pass an axis of any non-zero length.
    double s = std::sin(half) / len;
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Rounding can push w slightly past 1, where acos would return NaN.
    double qw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDeg = static_cast<float>(2.0 * std::acos(qw) * kRad2Deg);
    double s = std::sqrt(1.0 - qw * qw);
    // With almost no sine left the axis cannot be recovered by division, so a fixed one is
    // returned. The angle is then close to 0 or 360.
    if (s < 1e-6) {
        axis = Vector3::right();
    } else {
        axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
    }
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors: any axis at right angles does; prefer turning about +Y.
        Vector3 axis = Vector3::Cross(Vector3::up(), a);
        // The first cross product vanishes when a is parallel to up, so right supplies the axis in
        // that case.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::right(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Here s is twice the cosine of the half angle. The cross product has length sin(angle), so
    // dividing by s leaves the sine of the half angle along the axis, without any trigonometric
    // call. Nearly opposite vectors were handled above because s would approach zero.
    double s = std::sqrt((1.0 + d) * 2.0);
    Quaternion q{static_cast<float>(c.x / s), static_cast<float>(c.y / s), static_cast<float>(c.z / s),
                 static_cast<float>(s * 0.5)};
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // A zero up, or one parallel to forward, leaves roll undefined; the shortest turn from the
    // default forward is used instead.
    if (r.magnitude() < 1e-6f) return FromToRotation(Vector3::forward(), f);
    r = r.normalized();
    // Recomputing up makes the basis orthonormal even when the caller's up was not at right angles
    // to forward.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Small differences return exactly 0, which RotateTowards tests before dividing by the angle.
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n < Mathf::Epsilon) return identity();
    // Dividing the conjugate by the squared length gives a true inverse for non-unit quaternions
    // too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double d = Dot(a, b);
    double sign = 1.0;
    // A negative dot means the long way round; flipping the sign of b's weight takes the shorter
    // arc.
    if (d < 0) {
        d = -d;
        sign = -1.0;
    }
    double wa, wb;
    // When the inputs nearly coincide, sin(theta) approaches zero, so plain linear weights replace
    // the division.
    if (d > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(d);
        double st = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / st;
        wb = std::sin(t * theta) / st;
    }
    wb *= sign;
    Quaternion q{static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                 static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)};
    return Normalize(q);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Uses the same shorter-arc choice as SlerpUnclamped, but blends along a straight line, so the
    // turning speed varies with t.
    float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
    return Normalize(q);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // An angle of 90 with a step of 30 gives t = 1/3. The cap at 1 prevents overshoot, while a
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const { return Format("({0:F5}, {1:F5}, {2:F5}, {3:F5})", x, y, z, w); }

// The product applies b first and then a, matching the matrix product. The result is not
// normalised, so long chains can drift from unit length.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Applies the same terms as Matrix4x4::Rotate without building a matrix, and likewise expects a
// unit quaternion.
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    // Compares rotations rather than components, so q equals -q; the test is meaningful for unit
    // quaternions.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - Quaternion::kEpsilon;
}

}  // namespace Platform
