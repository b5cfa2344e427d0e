/*
 * Changes a node's opacity evenly from its value at the start to a fixed end value.
 */
#include "mk/actions/FadeTo.h"

#include "mk/nodes/Node.h"

#include <algorithm>
#include <cmath>

namespace mk {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

FadeTo::FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), endOpacity_(opacity) {}

FadeTo* FadeTo::clone() const {
    return create(duration_, endOpacity_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) {
        return;
    }
    const float value =
        static_cast<float>(startOpacity_) + (static_cast<float>(endOpacity_) - startOpacity_) * t;
    // An overshooting ease can pass t outside 0..1: from 0 to 255, t = 1.1 gives 280.5, which is
    // held at 255 because it would not fit into 8 bits.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

} // namespace mk
