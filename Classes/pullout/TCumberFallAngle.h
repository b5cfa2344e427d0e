#pragma once

#include "pullout/TCumberBase.h"

#include <string>

/// The diagonal faller: crosses the screen from one side to the other while dropping by a drawn
/// amount, optionally spinning or tilted along its way.
class TCumberFallAngle : public TCumberBase {
public:
    /// A hidden diagonal faller showing `image` (autoreleased); each pass drops by a value drawn in
    /// [dropMin, dropMax).
    static TCumberFallAngle* create(const std::string& image, float dropMin, float dropMax, bool spin,
                                    bool tilt);
    bool init(const std::string& image, float dropMin, float dropMax, bool spin, bool tilt);
    using TCumberBase::init;

    /// Creates the hidden figure.
    void initChara(const std::string& image);
    /// One pass; ignored while a pass is under way.
    void move(bool loop) override;
    /// The end of a pass.
    void endFall(bool loop);

    bool isIdle() const { return isReady; }

private:
    TCumberFallAngle() = default;

    float dropMin = 0.0f;
    float dropMax = 0.0f;
    bool isSpin = false;
    bool isReady = true;
    bool isTilt = false;
};

// Tilted, the figure points along its path: -147 degrees for a left-to-right pass, -33 for a
// right-to-left one. Spinning, it turns two full turns during the pass.
