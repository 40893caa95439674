#pragma once
// The curve a flying drop follows from where it is thrown to its place on the floor.
#include "platform/Math.h"

namespace Client::Drop {

class Bezier {
public:
    // The quadratic curve through p0 and p2 bent toward p1; t is clamped to [0, 1], so the ends
    // are exactly p0 and p2.
    static Platform::Vector3 GetPoint(const Platform::Vector3& p0, const Platform::Vector3& p1,
                                      const Platform::Vector3& p2, float t);
};

}  // namespace Client::Drop
