#pragma once

#include "mk/base/Rect.h"
#include "mk/base/Vec2.h"

#include <array>
#include <string>

namespace mk {
class Sprite;
}

/// Free-standing helpers shared by every screen: plane geometry and collision, decimal parsing for
/// the save store, and the picture swap of animated screens. A class of static members only; it is never
/// instantiated.
///
/// Geometry works in the parent space of the nodes involved: y up, rectangles by their lower-left
/// corner, angles in degrees with positive turning clockwise on screen (the sprites' rotation).
/// Arithmetic is single precision except for the trigonometry of `getRotationPoint` and the square
/// root of `getDistancePoint`, which run in double and round back to single, so results match the
/// same steps on every platform.
class QxUtil {
public:
    QxUtil() = delete;

    /// The four corners of a rectangle: lower-left, lower-right, upper-right, upper-left.
    using Corners = std::array<mk::Vec2, 4>;

    // Geometry

    /// The box of `sprite` in its parent's space, its size scaled by `scaleW` × `scaleH` about the
    /// anchor point; the sprite's rotation is ignored.
    static mk::Rect getRectWithSprite(const mk::Sprite* sprite, float scaleW, float scaleH);
    /// The corners of `r`, counter-clockwise from the lower-left one (no rounding).
    static Corners getVertexIntRect(const mk::Rect& r);
    /// `point` turned about `centre` by `angle` degrees clockwise.
    static mk::Vec2 getRotationPoint(const mk::Vec2& point, const mk::Vec2& centre, float angle);
    static float getDistancePoint(const mk::Vec2& a, const mk::Vec2& b);
    /// Whether segment a–b meets segment c–d; touching and collinear overlap count as meeting.
    static bool checkLineIntersect(const mk::Vec2& a, const mk::Vec2& b, const mk::Vec2& c,
                                   const mk::Vec2& d);
    /// Whether rectangle A turned by `angleA` about `centreA` touches rectangle B turned by `angleB`
    /// about `centreB`. With `maxDistance` > 0, origins farther apart than that never collide.
    static bool collidingWithRotationRect(const mk::Rect& rectA, float angleA, const mk::Vec2& centreA,
                                          const mk::Rect& rectB, float angleB, const mk::Vec2& centreB,
                                          float maxDistance);
    /// Positive when `p` lies left of the directed line a→b, negative right of it, 0 on it (the
    /// doubled signed area of the triangle, truncated towards zero).
    static int judgeLineSide(const mk::Vec2& a, const mk::Vec2& b, const mk::Vec2& p);

    // Parsing

    /// The leading decimal number of `s` (blanks skipped, optional sign), 0 when there is none.
    static int stoi(const std::string& s);
    /// The same for 64-bit values.
    static long long stoll(const std::string& s);

    // Pictures

    /// Changes the picture of `sprite` in place: to the cached frame `name` when there is one (the
    /// sprite takes the frame's size), else to the image file `name` shown through a rectangle of
    /// the sprite's old size from the image's top-left corner (the size is kept, nothing is scaled).
    static void replaceSprite(mk::Sprite* sprite, const std::string& name);
};

// Collision in detail:
// - Both angles exactly 0: the plain box test, with touching edges counting as overlap.
// - Otherwise both outlines are turned into place and compared edge by edge; an outline lying
//   wholly inside the other (no edge crossing) also collides, so a small pick cannot slip through
//   a large tilted obstacle between two frames.
// - Both rectangles must have their corners in the usual order (non-negative width and height).
