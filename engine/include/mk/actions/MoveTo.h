#pragma once

#include "mk/actions/MoveBy.h"

namespace mk {

/// Moves a node in a straight line to a point, from wherever it is when the action starts.
///
/// Started on a node that is already at the point, it holds the node still for its duration.
class MoveTo : public MoveBy {
public:
    /// Moves to `position` (in the parent's space) in `duration` seconds (autoreleased).
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    MoveTo(float duration, const Vec2& position);

private:
    Vec2 destination_;
};

} // namespace mk
