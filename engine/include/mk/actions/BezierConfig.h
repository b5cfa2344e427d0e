#pragma once

#include "mk/base/Vec2.h"

namespace mk {

/// The three points that, with the start, make a cubic Bézier path: two control points and the end.
///
/// For BezierBy they are offsets from the node's start position; for BezierTo they are positions
/// in the parent's space.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

} // namespace mk
