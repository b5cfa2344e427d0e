#pragma once

#include "pullout/TLayerBase.h"

/// Member 6's course: a bow and a loudspeaker on opposite sides, a star that falls once, and a
/// mystery character whose one pass up the course is announced by a blinking warning.
class TLayer06 : public TLayerBase {
public:
    // Obstacles and furnishings by tag
    static constexpr int TAG_ARROW = 28;
    static constexpr int TAG_SPEAKER = 29;
    static constexpr int TAG_STAR = 10;
    static constexpr int TAG_WARNING = 30;
    static constexpr int TAG_NAZO = 31;
    /// The warning's z-order in this layer.
    static constexpr int Z_WARNING = 40;

    /// The course, ready for its start (autoreleased).
    static TLayer06* create();

    void initMimige() override;
    void initCumber() override;
    void startAction() override;
    void stopAction() override;

    /// The bow on the right (`fromRight`) or the left side.
    void initArrow(bool fromRight);
    /// The speaker on the right (`fromRight`) or the left side.
    void initSpeaker(bool fromRight);
    /// The falling star, in one of two colours.
    void initStar();
    /// The warning sign (on this layer, so that it stays on screen) and the mystery character.
    void initNazoChara();
    /// After a drawn 4.5-8 s the warning blinks; 3.5 s later the mystery character passes, once.
    void actionNazoChara();

protected:
    TLayer06() = default;
};
