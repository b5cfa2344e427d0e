#pragma once

#include "pullout/TCumberBase.h"

#include <string>

/// The riser: climbs from below the course to above it at a drawn x, faster in the LoveLove area.
class TCumberUpComing : public TCumberBase {
public:
    /// A hidden riser showing `image` (autoreleased).
    static TCumberUpComing* create(const std::string& image);
    bool init(const std::string& image);
    using TCumberBase::init;

    /// Creates the hidden figure below the course.
    void initChara(const std::string& image);
    /// One climb; ignored while a climb is under way.
    void move(bool loop) override;
    /// The end of a climb.
    void endMove(bool loop);

    bool isIdle() const { return isReady; }

private:
    TCumberUpComing() = default;

    bool isReady = true;
};
