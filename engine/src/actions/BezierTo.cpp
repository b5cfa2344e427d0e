/*
 * Follows a curve given in absolute positions, by converting them to offsets once the start
 * position is known.
 */
#include "mk/actions/BezierTo.h"

namespace mk {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo(duration, config);
    action->autorelease();
    return action;
}

BezierTo* BezierTo::clone() const {
    return create(duration_, config_);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Must follow the base call, which sets startPosition_ and fills offsets_ with the unconverted
    // points.
    offsets_ = {config_.controlPoint1 - startPosition_, config_.controlPoint2 - startPosition_,
                config_.endPosition - startPosition_};
    endPosition_ = config_.endPosition;
}

} // namespace mk
