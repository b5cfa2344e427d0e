#pragma once

#include "pullout/TCumberBase.h"

/// The straight train: on request it waits 2 s at one end of its rails, then crosses the screen
/// in 2 s. The train collides.
class TCumberTrain01 : public TCumberBase {
public:
    static constexpr int TAG_RAIL = 2;

    /// A train waiting off the right end of its rails (autoreleased).
    static TCumberTrain01* create();
    bool init() override;

    /// The rails across the screen.
    void initRail();
    void initTrain();

    /// One passage (`startPassing`); `loop` is not used.
    void move(bool loop) override;
    /// Puts the train at a drawn end and sends it to the other after 2 s.
    void startPassing();

protected:
    TCumberTrain01() = default;
};
