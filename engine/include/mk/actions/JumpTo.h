#pragma once

#include "mk/actions/JumpBy.h"

namespace mk {

/// Moves a node to a point in a number of parabolic hops, from wherever it is when the action starts.
class JumpTo : public JumpBy {
public:
    /// `jumps` hops of `height` units ending at `position`, in `duration` seconds (autoreleased).
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    JumpTo(float duration, const Vec2& position, float height, int jumps);

private:
    Vec2 destination_;
};

} // namespace mk
