/*
 * Multiplies a node's scale by given factors, using ScaleTo's update with ends worked out from the
 * scale at the start.
 */
#include "mk/actions/ScaleBy.h"

namespace mk {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, givenX_, givenY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the end that ScaleTo set to the bare factor: scale 2 with factor 1.5 ends at 3.
    endX_ = startX_ * givenX_;
    endY_ = startY_ * givenY_;
}

} // namespace mk
