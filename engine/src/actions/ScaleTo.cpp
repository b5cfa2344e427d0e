/*
 * Scales a node in a straight line from the scale read at the start to an end scale. The given
 * values are stored apart from the ends, because ScaleBy treats them as factors and sets ends of
 * its own.
 */
#include "mk/actions/ScaleTo.h"

#include "mk/nodes/Node.h"

namespace mk {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), givenX_(scaleX), givenY_(scaleY) {}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, givenX_, givenY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = givenX_;
    endY_ = givenY_;
}

void ScaleTo::update(float t) {
    if (!target_) {
        return;
    }
    // Avoids a rounding error at the end. Other fractions are not clamped: from 1 to 2, t = 1.1
    // gives 2.1.
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

} // namespace mk
