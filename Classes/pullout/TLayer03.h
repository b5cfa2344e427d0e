#pragma once

#include "pullout/TLayerBase.h"

/// Member 3's course: a handsome man slamming his arm against the wall (a second one higher up in
/// the LoveLove area, 3 s later) and a bat drifting across.
class TLayer03 : public TLayerBase {
public:
    // Obstacles and furnishings by tag
    static constexpr int TAG_IKEMEN1 = 17;
    static constexpr int TAG_IKEMEN2 = 18;
    static constexpr int TAG_BAT = 19;

    /// The course, ready for its start (autoreleased).
    static TLayer03* create();

    void initMimige() override;
    void initCumber() override;
    void startAction() override;
    void stopAction() override;

    /// The first man; in the LoveLove area also the second.
    void initIkemen();
    /// The bat drifting across.
    void initBat();

protected:
    TLayer03() = default;
};
