#include "mk/actions/EaseBackIn.h"

#include "mk/base/Log.h"

namespace {
// The pull-back that makes the curve dip to about -0.1 of the way.
constexpr float OVERSHOOT = 1.70158f;
} // namespace

namespace mk {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    if (!action) {
        logTagged(Log::Priority::WARN, "Action", "EaseBackIn: no action to ease");
        return nullptr;
    }
    auto* ease = new EaseBackIn(action);
    ease->autorelease();
    return ease;
}

EaseBackIn* EaseBackIn::clone() const {
    return create(inner_->clone());
}

float EaseBackIn::ease(float t) const {
    return t * t * ((OVERSHOOT + 1.0f) * t - OVERSHOOT);
}

} // namespace mk
