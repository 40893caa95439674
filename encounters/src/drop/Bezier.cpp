#include "encounters/drop/Bezier.h"

#include <algorithm>

namespace Client::Drop {

Platform::Vector3 Bezier::GetPoint(const Platform::Vector3& p0, const Platform::Vector3& p1,
                                   const Platform::Vector3& p2, float t) {
    // NaN fails both comparisons of clamp and would stay NaN; it counts as the start.
    t = t >= 0.0f ? std::min(t, 1.0f) : 0.0f;
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

}  // namespace Client::Drop
