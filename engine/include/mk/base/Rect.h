/*
 * Derives edges, midpoints, containment and overlap from a stored corner and size. Both tests go
 * through the edge getters, so the far edges are computed on each call.
 */
#pragma once

#include "mk/base/Size.h"
#include "mk/base/Vec2.h"

namespace mk {

/// An axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    // The size is kept as given: a negative width puts getMaxX() below getMinX(), and
    // containsPoint() is then false for every point.
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    /// Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// Touching edges count as an overlap.
    constexpr bool intersectsRect(const Rect& r) const {
        // Overlap means no gap on either axis. For x spans 0..10 and 10..20, 10 < 10 is false, so
        // no gap; 0..10 and 11..20 leave one.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

} // namespace mk
