#pragma once

#include "pullout/TCumberBase.h"

#include <string>

/// The side-crosser: crosses the screen level from one side to the other at a drawn height,
/// facing its way and optionally spinning.
class TCumberHorizontal : public TCumberBase {
public:
    /// A hidden side-crosser showing `image` (autoreleased).
    static TCumberHorizontal* create(const std::string& image, bool spin);
    bool init(const std::string& image, bool spin);
    using TCumberBase::init;

    /// Creates the hidden figure.
    void initChara(const std::string& image);
    /// One crossing; ignored while a crossing is under way.
    void move(bool loop) override;
    /// The end of a crossing.
    void endMove(bool loop);

    bool isIdle() const { return isReady; }

private:
    TCumberHorizontal() = default;

    bool isReady = true;
    bool isSpin = false;
};
