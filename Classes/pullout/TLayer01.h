#pragma once

#include "pullout/TLayerBase.h"

#include <string>

class TCumberFall;

/// Member 1's course: a curtain across the way (in front of everything in the LoveLove area), a
/// floating man drifting across and a faller that shows a new figure at every fall.
class TLayer01 : public TLayerBase {
public:
    // Obstacles and furnishings by tag
    static constexpr int TAG_NOREN = 8;
    static constexpr int TAG_MEN = 9;
    static constexpr int TAG_FALL = 10;

    /// The course, ready for its start (autoreleased).
    static TLayer01* create();

    void initMimige() override;
    void initCumber() override;
    void startAction() override;
    void stopAction() override;

    /// The curtain: part of the background in area 1, above the course in area 2.
    void initNoren();
    /// Two floating men; only the first ever moves.
    void initMen();
    void initFall();
    /// A drawn faller picture (figure 3, 4 or 5).
    std::string randomFallChara();
    /// After each fall: a new figure falls again.
    void endFallCallback(TCumberFall* obstacle);

protected:
    TLayer01() = default;
};
