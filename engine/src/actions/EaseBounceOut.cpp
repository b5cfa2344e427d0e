#include "mk/actions/EaseBounceOut.h"

#include "mk/base/Log.h"

namespace mk {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    if (!action) {
        logTagged(Log::Priority::WARN, "Action", "EaseBounceOut: no action to ease");
        return nullptr;
    }
    auto* ease = new EaseBounceOut(action);
    ease->autorelease();
    return ease;
}

EaseBounceOut* EaseBounceOut::clone() const {
    return create(inner_->clone());
}

float EaseBounceOut::ease(float t) const {
    // Four parabolas of one gravity: the fall, then bounces of a quarter, a sixteenth and a 64th of the
    // height.
    constexpr float G = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return G * t * t;
    }
    if (t < 2.0f / 2.75f) {
        const float u = t - 1.5f / 2.75f;
        return G * u * u + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        const float u = t - 2.25f / 2.75f;
        return G * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return G * u * u + 0.984375f;
}

} // namespace mk
