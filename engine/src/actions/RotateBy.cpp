/*
 * Turns a node by a fixed angle from the rotation it has at the start. The angle is not reduced,
 * so 720 makes two full turns.
 */
#include "mk/actions/RotateBy.h"

#include "mk/nodes/Node.h"

namespace mk {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy(duration, degrees);
    action->autorelease();
    return action;
}

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), turn_(degrees) {}

RotateBy* RotateBy::clone() const {
    return create(duration_, turn_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
    endAngle_ = startAngle_ + turn_;
}

void RotateBy::update(float t) {
    if (target_) {
        // RotateTo sets an end that can differ from start plus turn, so the end is kept as a value
        // of its own.
        target_->setRotation(t == 1.0f ? endAngle_ : startAngle_ + turn_ * t);
    }
}

} // namespace mk
