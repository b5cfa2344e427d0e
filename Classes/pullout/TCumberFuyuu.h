#pragma once

#include "pullout/TCumberBase.h"

#include <string>

/// The floater: drifts across the screen and back, rising or sinking a little on each crossing
/// within the band y = 670 to 1470.
class TCumberFuyuu : public TCumberBase {
public:
    /// A floater showing `image`, waiting just off one side (autoreleased).
    static TCumberFuyuu* create(const std::string& image);
    bool init(const std::string& image);
    using TCumberBase::init;

    /// Places the figure off screen on a drawn side and at a drawn height.
    void initChara(const std::string& image);
    /// One crossing to the other side; with `loop` the crossings never end.
    void move(bool loop) override;
    /// The end of a crossing.
    void endMove(bool loop);

    bool isFromRight() const { return fromRight; }

protected:
    TCumberFuyuu() = default;

    bool fromRight = false;
};

// A crossing keeps within the band: a floater at y = 700 that drew "down" by 100 rises to 800
// instead.
