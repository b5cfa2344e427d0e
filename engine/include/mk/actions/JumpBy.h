#pragma once

#include "mk/actions/ActionInterval.h"
#include "mk/base/Vec2.h"

namespace mk {

/// Moves a node by an offset in a number of parabolic hops of a given height.
///
/// The node travels the offset evenly while each hop lifts it by up to `height` and lands it again,
/// so it touches the straight path at the end of every hop.
class JumpBy : public ActionInterval {
public:
    /// `jumps` hops of `height` units, ending `offset` from the start, in `duration` seconds
    /// (autoreleased). Fewer than one hop is logged and taken as one.
    static JumpBy* create(float duration, const Vec2& offset, float height, int jumps);

    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, const Vec2& offset, float height, int jumps);

    Vec2 startPosition_;
    Vec2 offset_;
    Vec2 endPosition_;
    float height_;
    int jumps_;
};

} // namespace mk
