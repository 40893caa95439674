/*
 * Stores one corner and a signed size, and works out the edges on demand. The edge accessors sort
 * each axis, so the corner getters and the hit tests still hold when width or height is negative.
 * Equality reads the stored fields instead.
 */
#pragma once
// Axis-aligned 2D rectangle (x, y is the minimum corner).
#include <string>

#include "platform/math/Vector2.h"

namespace Platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    float xMin() const { return Mathf::Min(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMax() const { return Mathf::Max(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Minimum edges inclusive, maximum edges exclusive.
    bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that merely share an edge do not overlap: x from 0 to
        // 10 against x from 10 to 20 fails on 10 < 10.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Exact, field by field: (0, 0, 10, 10) and (10, 10, -10, -10) span the same area yet compare
    // unequal.
    bool operator==(const Rect&) const = default;
    std::string ToString() const;
};

}  // namespace Platform
