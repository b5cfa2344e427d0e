/*
 * Plays one inner action a number of times within a single interval. The update turns its fraction
 * into rounds, closes and restarts the inner action at each boundary passed, then updates the
 * round in progress.
 */
#include "mk/actions/Repeat.h"

#include "mk/base/Log.h"

#include <algorithm>

namespace mk {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logTagged(Log::Priority::WARN, "Action", "Repeat: no action to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0) {
        return;
    }
    const unsigned run = getRun();
    const double roundLength = inner_->getDuration();
    // With 4 times, t = 0.6 gives 2.4 rounds: the loop closes two and the third is updated at 0.4.
    const double rounds = static_cast<double>(t) * times_;
    const double tolerance = roundLength > 0.0 ? TIME_TOLERANCE / roundLength : 0.0;
    while (completed_ + 1 < times_ && rounds + tolerance >= completed_ + 1) {
        inner_->update(1.0f);
        // The inner update may have stopped or restarted this repeat; going on would restart the
        // inner action for a run that is over.
        if (!isStillInRun(run)) {
            return;
        }
        inner_->stop();
        inner_->startWithTarget(target_);
        ++completed_;
    }
    // The last round is stopped by the repeat's own stop, so that an overshooting ease can still move it.
    double local = rounds - completed_;
    // The tolerance can close a round slightly early, which leaves local just below 0; the first
    // round alone may pass a negative fraction on.
    if (completed_ > 0) {
        local = std::max(local, 0.0);
    }
    if (completed_ + 1 < times_) {
        local = std::min(local, 1.0);
    }
    inner_->update(t == 1.0f ? 1.0f : static_cast<float>(local));
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

} // namespace mk
