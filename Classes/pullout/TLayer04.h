#pragma once

#include "pullout/TLayerBase.h"

/// Member 4's course: a half-pipe rider and a banister slider, one in the upper band of the course
/// and the other in the lower, drawn at random.
class TLayer04 : public TLayerBase {
public:
    // Obstacles and furnishings by tag
    static constexpr int TAG_HALF_PIPE = 21;
    static constexpr int TAG_BANISTER = 22;

    /// The course, ready for its start (autoreleased).
    static TLayer04* create();

    void initMimige() override;
    void initCumber() override;
    void startAction() override;
    void stopAction() override;

    /// The half-pipe in the upper (`upper`) or the lower band.
    void initHalfPipe(bool upper);
    /// The banister in the upper (`upper`) or the lower band.
    void initBanister(bool upper);

protected:
    TLayer04() = default;
};
