#pragma once

#include "mk/actions/ActionInterval.h"
#include "mk/actions/BezierConfig.h"

namespace mk {

/// Moves a node along a cubic Bézier path whose points are offsets from where the node starts.
class BezierBy : public ActionInterval {
public:
    /// Follows `config` (offsets from the start) in `duration` seconds (autoreleased).
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, const BezierConfig& config);

    BezierConfig config_;
    Vec2 startPosition_;
    // The path's points as offsets from the start.
    BezierConfig offsets_;
    // Where fraction 1 lands exactly.
    Vec2 endPosition_;
};

} // namespace mk
