/*
 * Eases an inner action with a root curve, which for rates above 1 starts fast and slows down.
 */
#include "mk/actions/EaseOut.h"

#include "mk/base/Log.h"

#include <algorithm>
#include <cmath>

namespace mk {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action) {
        logTagged(Log::Priority::WARN, "Action", "EaseOut: no action to ease");
        return nullptr;
    }
    if (!(rate > 0.0f) || !std::isfinite(rate)) {
        logTagged(Log::Priority::WARN, "Action", "%s: rate %f is not valid; using 1", "EaseOut", rate);
        rate = 1.0f;
    }
    auto* ease = new EaseOut(action, rate);
    ease->autorelease();
    return ease;
}

EaseOut* EaseOut::clone() const {
    // The inner action is cloned too, so the copies do not share progress or target.
    return create(inner_->clone(), rate_);
}

// At rate 2, t = 0.25 gives 0.5. The clamp keeps negative values out of pow.
float EaseOut::ease(float t) const {
    return std::pow(std::clamp(t, 0.0f, 1.0f), 1.0f / rate_);
}

} // namespace mk
