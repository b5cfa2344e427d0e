#include "mk/actions/RepeatForever.h"

#include "mk/base/Log.h"

#include <algorithm>

namespace mk {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logTagged(Log::Priority::WARN, "Action", "RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    const unsigned run = getRun();
    inner_->step(dt);
    while (isStillInRun(run) && inner_->isDone()) {
        const double overrun = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round too short to measure would spin here for ever: it gets one round per frame.
        if (inner_->getDuration() <= ActionInterval::TIME_TOLERANCE) {
            return;
        }
        // The new round has begun, so what happens at its start happens now, even with nothing left over.
        inner_->step(static_cast<float>(std::max(overrun, 0.0)));
    }
}

void RepeatForever::update(float) {}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

} // namespace mk
