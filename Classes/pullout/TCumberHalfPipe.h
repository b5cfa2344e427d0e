#pragma once

#include "pullout/TCumberBase.h"

/// The half-pipe rider: from the right edge he jumps onto the pipe, rides its curve down and up
/// and leaves on the left, for ever. The rider collides, turning with the curve.
class TCumberHalfPipe : public TCumberBase {
public:
    static constexpr int TAG_PIPE = 2;

    /// A pipe in the upper band (`upper`) or the lower one, its rider waiting on the right (autoreleased).
    static TCumberHalfPipe* create(bool upper);
    bool init(bool upper);
    using TCumberBase::init;

    /// The pipe at a drawn height in its band.
    void initPipe(bool upper);
    /// The rider, off the right edge above the pipe.
    void initChara();

    /// Starts the endless cycle, whatever `loop` is: the rider back at the start, a pause, a ride.
    void move(bool loop) override;
    /// One ride.
    void moveChara();

    const mk::Vec2& getCharaStart() const { return charaStart; }

protected:
    TCumberHalfPipe() = default;

    mk::Vec2 charaStart;
};

// The bands are y = 1135-1250 (upper) and 670-785 (lower); the course puts the banister in the other.
