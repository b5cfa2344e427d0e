/*
 * Slides a node by a fixed offset, reading its position at the start and placing it from that
 * stored start on each update.
 */
#include "mk/actions/MoveBy.h"

#include "mk/nodes/Node.h"

namespace mk {

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
    auto* action = new MoveBy(duration, offset);
    action->autorelease();
    return action;
}

MoveBy::MoveBy(float duration, const Vec2& offset) : ActionInterval(duration), offset_(offset) {}

MoveBy* MoveBy::clone() const {
    return create(duration_, offset_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    endPosition_ = startPosition_ + offset_;
}

void MoveBy::update(float t) {
    if (target_) {
        // At exactly 1 the stored end is used, because start plus offset may miss MoveTo's
        // destination by a rounding error.
        target_->setPosition(t == 1.0f ? endPosition_ : startPosition_ + offset_ * t);
    }
}

} // namespace mk
