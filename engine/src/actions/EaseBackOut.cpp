#include "mk/actions/EaseBackOut.h"

#include "mk/base/Log.h"

namespace {
// The overshoot that makes the curve peak at about 1.1 of the way.
constexpr float OVERSHOOT = 1.70158f;
} // namespace

namespace mk {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    if (!action) {
        logTagged(Log::Priority::WARN, "Action", "EaseBackOut: no action to ease");
        return nullptr;
    }
    auto* ease = new EaseBackOut(action);
    ease->autorelease();
    return ease;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(inner_->clone());
}

float EaseBackOut::ease(float t) const {
    const float u = t - 1.0f;
    return u * u * ((OVERSHOOT + 1.0f) * u + OVERSHOOT) + 1.0f;
}

} // namespace mk
