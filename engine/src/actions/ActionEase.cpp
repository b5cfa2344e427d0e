/*
 * Wraps an interval action and feeds it a reshaped progress value, while start and stop reach both
 * so that they share one target.
 */
#include "mk/actions/ActionEase.h"

namespace mk {

ActionEase::ActionEase(ActionInterval* action) : ActionInterval(action->getDuration()), inner_(action) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    if (!target_) {
        return;
    }
    // The two ends skip the curve, so its rounding cannot shift where the inner action starts or
    // finishes.
    if (t == 0.0f || t == 1.0f) {
        inner_->update(t);
        return;
    }
    inner_->update(ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

} // namespace mk
