/*
 * Creates autoreleased fades whose clone needs nothing but the same duration.
 */
#include "mk/actions/FadeOut.h"

namespace mk {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

} // namespace mk
