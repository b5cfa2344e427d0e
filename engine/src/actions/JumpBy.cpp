/*
 * Moves a node by an offset in a straight line while adding a number of equal hops on the y axis.
 */
#include "mk/actions/JumpBy.h"

#include "mk/base/Log.h"
#include "mk/nodes/Node.h"

#include <cmath>

namespace mk {

namespace {

int validJumps(int jumps) {
    if (jumps < 1) {
        logTagged(Log::Priority::WARN, "Action", "jump with %d hops; using 1", jumps);
        return 1;
    }
    return jumps;
}

} // namespace

JumpBy* JumpBy::create(float duration, const Vec2& offset, float height, int jumps) {
    auto* action = new JumpBy(duration, offset, height, jumps);
    action->autorelease();
    return action;
}

// At least one jump is kept, since with 0 the hop position would stay 0 and the node would not
// lift.
JumpBy::JumpBy(float duration, const Vec2& offset, float height, int jumps)
    : ActionInterval(duration), offset_(offset), height_(height), jumps_(validJumps(jumps)) {}

JumpBy* JumpBy::clone() const {
    return create(duration_, offset_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    endPosition_ = startPosition_ + offset_;
}

void JumpBy::update(float t) {
    if (!target_) {
        return;
    }
    // Sets the exact end, free of the rounding in the sum below.
    if (t == 1.0f) {
        target_->setPosition(endPosition_);
        return;
    }
    // Within each hop the lift is a parabola: 0 at both ends, `height` in the middle.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // With 2 jumps and height 40, t = 0.125 is a quarter into the first hop and lifts 4 * 40 *
    // 0.25 * 0.75 = 30; t = 0.25 is its middle and lifts 40.
    const float lift = 4.0f * height_ * hop * (1.0f - hop);
    target_->setPosition(startPosition_ + offset_ * t + Vec2(0.0f, lift));
}

} // namespace mk
