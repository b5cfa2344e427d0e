#pragma once

#include "mk/actions/ActionInterval.h"
#include "mk/base/Vec2.h"

namespace mk {

/// Moves a node in a straight line by an offset from wherever it is when the action starts.
class MoveBy : public ActionInterval {
public:
    /// Moves by `offset` in `duration` seconds (autoreleased).
    static MoveBy* create(float duration, const Vec2& offset);

    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& offset);

    Vec2 startPosition_;
    Vec2 offset_;
    // Where fraction 1 lands exactly (start + offset would carry rounding).
    Vec2 endPosition_;
};

} // namespace mk
