/*
 * Hops to an absolute position, by working out the offset when the action starts.
 */
#include "mk/actions/JumpTo.h"

#include "mk/nodes/Node.h"

namespace mk {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo(duration, position, height, jumps);
    action->autorelease();
    return action;
}

// The zero offset is a placeholder until startWithTarget fills it in.
JumpTo::JumpTo(float duration, const Vec2& position, float height, int jumps)
    : JumpBy(duration, Vec2(), height, jumps), destination_(position) {}

JumpTo* JumpTo::clone() const {
    return create(duration_, destination_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs the start position from the base call, and is recomputed on each start so that a rerun
    // from elsewhere still lands on the destination.
    offset_ = destination_ - startPosition_;
    endPosition_ = destination_;
}

} // namespace mk
