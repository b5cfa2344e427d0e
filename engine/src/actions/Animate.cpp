/*
 * Plays an animation on a sprite by turning progress into a frame number. Starting remembers the
 * sprite and its current frame, update swaps frames as time passes, and stop can put the
 * remembered frame back. A target that is not a sprite is left alone while the action runs out its
 * time.
 */
#include "mk/actions/Animate.h"

#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"

#include <algorithm>
#include <cmath>

namespace mk {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logTagged(Log::Priority::WARN, "Action", "Animate: no animation to play");
        return nullptr;
    }
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

// Reads the duration from the animation, so create has to reject null first.
Animate::Animate(Animation* animation)
    : ActionInterval(animation->getTotalDuration()), animation_(animation) {}

Animate* Animate::clone() const {
    return create(animation_.get());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // No unit is -1, so the first update sets a frame even if it is unit 0.
    shownUnit_ = -1;
    originalFrame_.reset();
    if (!sprite_) {
        logTagged(Log::Priority::WARN, "Action", "Animate: the target is not a sprite");
        return;
    }
    originalFrame_ = sprite_->getSpriteFrame();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!target_ || !sprite_ || frames.empty()) {
        return;
    }
    // Units count frames over all loops: 4 frames with 2 loops make 8. With a delay of 0.5 they
    // last 4 seconds, so t = 0.65 is 2.6 seconds, unit 5, and shows frame 5 % 4 = 1.
    const long units = static_cast<long>(frames.size() * animation_->getLoops());
    long unit = units - 1;
    const double delay = animation_->getDelayPerUnit();
    if (t < 1.0f && delay > 0.0) {
        // Within the tolerance a frame's time counts as up, as for the end of an action.
        const double time = static_cast<double>(t) * duration_ + TIME_TOLERANCE;
        unit = std::clamp(static_cast<long>(std::floor(time / delay)), 0L, units - 1);
    }
    if (unit != shownUnit_) {
        shownUnit_ = unit;
        sprite_->setSpriteFrame(frames[static_cast<std::size_t>(unit) % frames.size()].get());
    }
}

void Animate::stop() {
    if (animation_->getRestoreOriginalFrame() && sprite_ && originalFrame_ && hasLiveTarget()) {
        sprite_->setSpriteFrame(originalFrame_.get());
    }
    originalFrame_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

} // namespace mk
