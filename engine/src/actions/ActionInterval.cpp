/*
 * Turns accumulated seconds into a progress value for update, with a negative or non-finite
 * duration replaced by 0.
 */
#include "mk/actions/ActionInterval.h"

#include "mk/base/Log.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

float validDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.0f) {
        logTagged(Log::Priority::WARN, "Action", "action duration %f is not valid; using 0", duration);
        return 0.0f;
    }
    return duration;
}

} // namespace

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(validDuration(duration)) {}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    // A negative or NaN dt adds nothing, so time does not run backwards.
    elapsed_ += std::max(0.0f, dt);
    // Testing for the end first makes the last progress exactly 1 and keeps a zero duration out of
    // the division below.
    if (ActionInterval::isDone()) {
        update(1.0f);
        return;
    }
    update(static_cast<float>(elapsed_ / duration_));
}

bool ActionInterval::isDone() const {
    return elapsed_ + TIME_TOLERANCE >= duration_;
}

} // namespace mk
