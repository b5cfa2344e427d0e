#pragma once

#include <string>
#include <vector>

namespace mk {
class Animate;
class RepeatForever;
} // namespace mk

/// Turns a list of picture names into a frame animation for a sprite. A name that is a cached
/// sprite frame is used as that frame; any other name is an image file, shown whole (loaded once
/// through the texture cache). A class of static members only.
class QxFrameAnimation {
public:
    QxFrameAnimation() = delete;

    /// The pictures in order, `delay` seconds each, played once (autoreleased).
    static mk::Animate* createAnimate(const std::vector<std::string>& names, float delay);
    /// The same animation, repeated until stopped (autoreleased).
    static mk::RepeatForever* createWithForever(const std::vector<std::string>& names, float delay);
};

// A name that is neither a cached frame nor a readable image is left out of the animation (the
// texture cache logs it), so the remaining pictures still play.
