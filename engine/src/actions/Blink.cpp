/*
 * Toggles a node's visibility a number of times and leaves it as it was at the start, whether the
 * action ends or is stopped early.
 */
#include "mk/actions/Blink.h"

#include "mk/base/Log.h"
#include "mk/nodes/Node.h"

#include <cmath>

namespace mk {

namespace {

int validTimes(int times) {
    if (times < 1) {
        logTagged(Log::Priority::WARN, "Action", "blink %d times; using 1", times);
        return 1;
    }
    return times;
}

} // namespace

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink(duration, times);
    action->autorelease();
    return action;
}

Blink::Blink(float duration, int times) : ActionInterval(duration), times_(validTimes(times)) {}

Blink* Blink::clone() const {
    return create(duration_, times_);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) {
        return;
    }
    if (t <= 0.0f || t >= 1.0f) {
        target_->setVisible(startVisible_);
        return;
    }
    // Within the tolerance a half blink's time counts as up, as for the end of an action.
    const double blinks =
        static_cast<double>(t) * times_ + (duration_ > 0.0f ? TIME_TOLERANCE * times_ / duration_ : 0.0);
    // The whole part counts finished blinks and the rest is the place within the current one. With
    // 2 blinks, t = 0.1 gives about 0.2, so visibility is flipped; t = 0.3 gives about 0.6, so it
    // is back to the starting state.
    const double phase = std::fmod(blinks, 1.0);
    target_->setVisible(phase < 0.5 ? !startVisible_ : startVisible_);
}

void Blink::stop() {
    // A stop may come during the flipped half, which would otherwise leave the node in the wrong
    // state.
    if (hasLiveTarget()) {
        target_->setVisible(startVisible_);
    }
    ActionInterval::stop();
}

} // namespace mk
