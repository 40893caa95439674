#pragma once
// The engine's math, single precision. The conventions below are relied on by every
// subsystem that places things in the world; the tests in MathConventionsTest pin them.
//
//  - Left-handed axes: +X right, +Y up, +Z forward. A positive yaw of 90 degrees turns +Z
//    to +X (Quaternion::Euler(0, 90, 0) * (0, 0, 1) == (1, 0, 0)).
//  - Euler angles are degrees, applied Z first, then X, then Y: Euler(x, y, z) = qY * qX * qZ.
//    eulerAngles reads each angle back in [0, 360); at +/-90 degrees pitch roll reads 0.
//  - LookRotation(forward, up) maps +Z onto forward and keeps +Y as close to up as it can;
//    a zero forward gives identity, and a forward parallel to up gives the shortest turn
//    from +Z to forward.
//  - Quaternion * Quaternion applies the right-hand one first; Quaternion * Vector3 rotates.
//  - Matrices use column vectors (M * p) and are stored column-major; TRS = T * R * S.
//  - normalized() of a vector shorter than 1e-5 is the zero vector.
//  - Vector equality is approximate: distance below 1e-5. Quaternion equality: the same
//    rotation within a dot product of 1 - 1e-6.
//  - Lerp clamps t to [0, 1]; LerpUnclamped does not. Vector3::Angle of a (near) zero vector is 0.
//  - Mathf::Round rounds halves to even; Mathf::Epsilon is the smallest denormal (1.4e-45).
//  - Builds use no fast-math, no flush-to-zero and no FMA contraction, so results are the
//    same on every build.
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Platform {

// The engine's space selector for transform operations.
enum class Space { World = 0, Self = 1 };

}  // namespace Platform
