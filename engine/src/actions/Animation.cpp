/*
 * Holds the frames, delay and loop count of a frame animation, replacing unusable values with
 * usable ones on creation.
 */
#include "mk/actions/Animation.h"

#include "mk/base/Log.h"

#include <cmath>

namespace mk {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    if (!std::isfinite(delayPerUnit) || delayPerUnit < 0.0f) {
        logTagged(Log::Priority::WARN, "Action", "Animation: delay %f is not valid; using 0", delayPerUnit);
        delayPerUnit = 0.0f;
    }
    if (loops == 0) {
        logTagged(Log::Priority::WARN, "Action", "Animation: 0 loops; using 1");
        loops = 1;
    }
    auto* animation = new Animation(delayPerUnit, loops);
    for (SpriteFrame* frame : frames) {
        // Null frames are dropped there, so they add nothing to the duration.
        animation->addSpriteFrame(frame);
    }
    animation->autorelease();
    return animation;
}

Animation::Animation(float delayPerUnit, unsigned loops) : delayPerUnit_(delayPerUnit), loops_(loops) {}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logTagged(Log::Priority::WARN, "Action", "Animation: a null frame is skipped");
        return;
    }
    frames_.emplace_back(frame);
}

// 4 frames at 0.5 seconds with 2 loops last 4 seconds; without frames the result is 0. The product
// is formed in double and narrowed once at the end.
float Animation::getTotalDuration() const {
    return static_cast<float>(static_cast<double>(frames_.size()) * delayPerUnit_ * loops_);
}

} // namespace mk
