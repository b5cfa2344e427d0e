#pragma once

#include "pullout/TCumberBase.h"

/// The circling train: runs clockwise round a circle of track, turned along it, one degree a frame
/// (two in the LoveLove area), until stopped. The train collides, turned.
class TCumberTrain02 : public TCumberBase {
public:
    static constexpr int TAG_RAIL = 2;

    /// A train standing at the bottom of its circle (autoreleased).
    static TCumberTrain02* create();
    bool init() override;

    /// The circle of track.
    void initRail();
    void initTrain();

    /// Starts the per-frame run; `loop` is not used.
    void move(bool loop) override;
    /// Ends the run where the train is.
    void stop() override;
    /// One step round the circle.
    void update(float dt) override;

protected:
    TCumberTrain02() = default;
};

// The step is per frame, not per second: the train is faster at a higher frame rate.
