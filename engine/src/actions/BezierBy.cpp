/*
 * Moves a node along a cubic curve whose points are offsets from where the node stands at the
 * start.
 */
#include "mk/actions/BezierBy.h"

#include "mk/nodes/Node.h"

namespace mk {

namespace {

// One coordinate of the cubic from 0 through the control values a and b to the end value c.
float cubic(float a, float b, float c, float t) {
    // The curve starts at 0, so the term for the start point drops out. At t = 0.5 the weights of
    // a, b and c are 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    return 3.0f * u * u * t * a + 3.0f * u * t * t * b + t * t * t * c;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy(duration, config);
    action->autorelease();
    return action;
}

BezierBy::BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    // update reads this copy, which a subclass may replace after this call while config_ keeps the
    // values that clone needs.
    offsets_ = config_;
    endPosition_ = startPosition_ + config_.endPosition;
}

void BezierBy::update(float t) {
    if (!target_) {
        return;
    }
    // The end is set directly, so rounding in the curve cannot leave the node slightly off.
    if (t == 1.0f) {
        target_->setPosition(endPosition_);
        return;
    }
    const BezierConfig& p = offsets_;
    const Vec2 offset(cubic(p.controlPoint1.x, p.controlPoint2.x, p.endPosition.x, t),
                      cubic(p.controlPoint1.y, p.controlPoint2.y, p.endPosition.y, t));
    target_->setPosition(startPosition_ + offset);
}

} // namespace mk
