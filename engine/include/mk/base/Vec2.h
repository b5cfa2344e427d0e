/*
 * Does plain float arithmetic on coordinate pairs by value; only the compound assignments change
 * their object, and distance is built from subtraction and length.
 */
#pragma once

#include <cmath>

namespace mk {

/// A point or a vector in design units (origin lower left, y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Divides without checking, so the caller must rule out a zero `s`, for instance before
    // scaling by a zero length.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, with no tolerance, so results reached by different roundings may differ; a
    // NaN coordinate makes a point unequal even to itself.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector with y up: (1,0) and (0,1) give 1,
    // swapped they give -1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    /// Linear blend: `t` = 0 gives this point, 1 gives `to`.
    constexpr Vec2 lerp(const Vec2& to, float t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
};

} // namespace mk
