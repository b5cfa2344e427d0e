#pragma once

#include "mk/base/RefPtr.h"
#include "pullout/TCumberBase.h"

namespace mk {
class RepeatForever;
}

/// The loudspeaker on one side of the course: after a drawn pause it sends a sound wave, mostly
/// small, now and then large, across the screen, for ever. The wave collides.
class TCumberSpeaker : public TCumberBase {
public:
    static constexpr int TAG_SPEAKER = 2;

    /// A pulsing speaker at a drawn height on the right (`fromRight`) or the left side (autoreleased).
    static TCumberSpeaker* create(bool fromRight);
    bool init(bool fromRight);
    using TCumberBase::init;

    /// The speaker with its pulsing animation.
    void initSpeaker();
    /// A new wave, small or large, off screen beside the speaker (the old one is destroyed).
    void setWave();
    /// Starts the endless cycle, whatever `loop` is: a new wave, a pause, its run.
    void move(bool loop) override;
    /// The wave's run across the screen.
    void moveWave();

    bool isFromRight() const { return fromRight; }

protected:
    TCumberSpeaker() = default;

    bool fromRight = false;
    mk::RefPtr<mk::RepeatForever> speakerAnimation_;
};

// A speaker on the left mirrors its small wave only; the large wave is drawn the same from both
// sides. The pauses run on this node, as with the bow.
