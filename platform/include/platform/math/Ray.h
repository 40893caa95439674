#pragma once
// A half-line: origin and unit direction in world space.
#include <string>

#include "platform/math/Vector3.h"

namespace Platform {

struct Ray {
    Ray() = default;
    // The direction is normalised (a zero direction stays zero).
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    const Vector3& direction() const { return direction_; }
    void SetOrigin(const Vector3& o) { origin_ = o; }
    void SetDirection(const Vector3& d) { direction_ = d.normalized(); }
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

    std::string ToString() const;

private:
    Vector3 origin_;
    Vector3 direction_;
};

}  // namespace Platform
