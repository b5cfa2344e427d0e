#pragma once

#include "pullout/TCumberBase.h"

/// The banister slider: from one edge he jumps onto a long banister and slides down it across the
/// screen, for ever. The slider collides, tilted along the banister.
class TCumberBanister : public TCumberBase {
public:
    static constexpr int TAG_BANISTER = 2;

    /// A banister in the upper band (`upper`) or the lower one, its slider waiting at a drawn edge
    /// (autoreleased).
    static TCumberBanister* create(bool upper);
    bool init(bool upper);
    using TCumberBase::init;

    /// The banister at a drawn height in its band, facing a drawn side.
    void initBanister(bool upper);
    /// The slider, off the edge the banister rises to.
    void initChara();

    /// Starts the endless cycle, whatever `loop` is: the slider back at the start, a pause, a slide.
    void move(bool loop) override;
    /// One slide.
    void moveChara();

    bool isFromRight() const { return fromRight; }
    const mk::Vec2& getCharaStart() const { return charaStart; }

protected:
    TCumberBanister() = default;

    mk::Vec2 charaStart;
    bool fromRight = false;
};
