/*
 * Moves a node to a fixed point with MoveBy's update; the offset has to wait for the start, when
 * the node's position is known.
 */
#include "mk/actions/MoveTo.h"

#include "mk/nodes/Node.h"

namespace mk {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

MoveTo::MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), destination_(position) {}

MoveTo* MoveTo::clone() const {
    return create(duration_, destination_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the startPosition_ just read by the base: from (10, 0) to (30, 0) the offset is (20,
    // 0).
    offset_ = destination_ - startPosition_;
    endPosition_ = destination_;
}

} // namespace mk
