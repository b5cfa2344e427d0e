/*
 * Lets its duration pass without touching the target, which is why update is empty.
 */
#include "mk/actions/DelayTime.h"

namespace mk {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

void DelayTime::update(float) {}

} // namespace mk
