#pragma once

#include "mk/base/Ref.h"
#include "mk/base/RefPtr.h"
#include "mk/caches/SpriteFrame.h"

#include <vector>

namespace mk {

/// The data of a frame animation: a list of sprite frames, each shown for the same time, played a
/// number of times. Run it on a sprite with `Animate`.
///
/// The animation keeps its frames alive. Make it complete before creating an Animate from it: the
/// Animate takes its duration from the animation at that moment.
class Animation : public Ref {
public:
    /// `frames` (retained; null entries are logged and skipped), each shown `delayPerUnit` seconds,
    /// played `loops` times (0 is logged and taken as 1) (autoreleased).
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    /// Appends a frame (retained).
    void addSpriteFrame(SpriteFrame* frame);
    /// The frames in the order they are shown.
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    /// Seconds each frame is shown.
    float getDelayPerUnit() const { return delayPerUnit_; }
    /// How many times the frames are played by one Animate.
    unsigned getLoops() const { return loops_; }
    /// The length of one Animate of this animation: frames × delay × loops.
    float getTotalDuration() const;

    /// Whether an Animate puts back the sprite's frame from before it started when it stops (off by default).
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation(float delayPerUnit, unsigned loops);

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_;
    unsigned loops_;
    bool restoreOriginalFrame_ = false;
};

} // namespace mk
