#pragma once

#include "pullout/TLayerBase.h"

/// Member 7's course in the sky: a cloud and a flying ear pick crossing the way, and a cat's paw
/// swiping in; they set off 0, 3 and 4 s after the start.
class TLayer07 : public TLayerBase {
public:
    // Obstacles and furnishings by tag
    static constexpr int TAG_CLOUD = 33;
    static constexpr int TAG_PICK = 34;
    static constexpr int TAG_CAT = 35;

    /// The course, ready for its start (autoreleased).
    static TLayer07* create();

    void initMimige() override;
    void initCumber() override;
    void startAction() override;
    void stopAction() override;

    /// The cloud crossing from side to side.
    void initCloud();
    /// The flying ear pick crossing from side to side.
    void initPick();
    /// The cat's paw.
    void initCat();

protected:
    TLayer07() = default;
};
