#include "mk/actions/EaseIn.h"

#include "mk/base/Log.h"

#include <algorithm>
#include <cmath>

namespace mk {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!action) {
        logTagged(Log::Priority::WARN, "Action", "EaseIn: no action to ease");
        return nullptr;
    }
    if (!(rate > 0.0f) || !std::isfinite(rate)) {
        logTagged(Log::Priority::WARN, "Action", "%s: rate %f is not valid; using 1", "EaseIn", rate);
        rate = 1.0f;
    }
    auto* ease = new EaseIn(action, rate);
    ease->autorelease();
    return ease;
}

EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}

float EaseIn::ease(float t) const {
    // A power curve is only defined on 0..1; an outer overshooting ease must not make it NaN.
    return std::pow(std::clamp(t, 0.0f, 1.0f), rate_);
}

} // namespace mk
