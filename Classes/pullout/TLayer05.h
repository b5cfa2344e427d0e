#pragma once

#include "pullout/TLayerBase.h"

/// Member 5's course by the railway: a train circling its loop all the time, and a straight train
/// that crosses now and then at a level crossing whose bar comes down as it waits.
class TLayer05 : public TLayerBase {
public:
    // Obstacles and furnishings by tag
    static constexpr int TAG_GATE = 24;
    static constexpr int TAG_TRAIN01 = 25;
    static constexpr int TAG_TRAIN02 = 26;

    /// The course, ready for its start (autoreleased).
    static TLayer05* create();
    ~TLayer05() override;

    void initMimige() override;
    void initCumber() override;
    void startAction() override;
    void stopAction() override;

    /// The level crossing.
    void initGate();
    /// The straight train, waiting off one end.
    void initTrain01();
    /// The circling train.
    void initTrain02();
    /// Timer: sends the straight train, closes the crossing and sets the timer for the next train.
    void startTrain01(float dt);

protected:
    TLayer05() = default;
};

// The first straight train sets off 1.5 s after the start; the next ones 11-15 s apart (7-10 s in
// the LoveLove area).
