/*
 * Eases an inner action with a power curve over the first half and its point reflection over the
 * second.
 */
#include "mk/actions/EaseInOut.h"

#include "mk/base/Log.h"

#include <algorithm>
#include <cmath>

namespace mk {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!action) {
        logTagged(Log::Priority::WARN, "Action", "EaseInOut: no action to ease");
        return nullptr;
    }
    // Written as a negated test so that NaN fails it too.
    if (!(rate > 0.0f) || !std::isfinite(rate)) {
        logTagged(Log::Priority::WARN, "Action", "%s: rate %f is not valid; using 1", "EaseInOut", rate);
        rate = 1.0f;
    }
    auto* ease = new EaseInOut(action, rate);
    ease->autorelease();
    return ease;
}

EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}

// At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5.
float EaseInOut::ease(float t) const {
    const float u = std::clamp(t, 0.0f, 1.0f) * 2.0f;
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate_);
    }
    return 1.0f - 0.5f * std::pow(2.0f - u, rate_);
}

} // namespace mk
