#pragma once

#include "mk/actions/BezierBy.h"

namespace mk {

/// Moves a node along a cubic Bézier path from where it starts through control points in the parent's space.
///
///     // From P, bending through P and (P.x − 160, P.y − 260), to (P.x − 490, P.y − 90), in 3 s:
///     rider->runAction(BezierTo::create(3.0f, {p, p + Vec2(-160, -260), p + Vec2(-490, -90)}));
class BezierTo : public BezierBy {
public:
    /// Follows `config` (positions in the parent's space) in `duration` seconds (autoreleased).
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    using BezierBy::BezierBy;
};

} // namespace mk
