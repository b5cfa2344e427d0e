/*
 * Creates autoreleased fades that are described, and cloned, by their duration alone.
 */
#include "mk/actions/FadeIn.h"

namespace mk {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

} // namespace mk
