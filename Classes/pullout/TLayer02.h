#pragma once

#include "pullout/TLayerBase.h"

class TCumberMeter;

/// Member 2's course in space: a meteor falling across, a spinning star, a rising shuttle, and an
/// oxygen gauge that ends the pull-out when it runs out (20 s, 13 s in the LoveLove area).
class TLayer02 : public TLayerBase {
public:
    // Obstacles and furnishings by tag
    static constexpr int TAG_METEO = 12;
    static constexpr int TAG_STAR = 13;
    static constexpr int TAG_SHUTTLE = 14;
    static constexpr int TAG_METER = 15;
    /// The gauge's z-order in this layer.
    static constexpr int Z_METER = 10;

    /// The course, ready for its start (autoreleased).
    static TLayer02* create();

    void initMimige() override;
    void initCumber() override;
    void startAction() override;
    void stopAction() override;

    /// The meteor, the star, the shuttle and the gauge.
    void initChara();
    /// The meteor falling across, tilted along its way.
    void initMeteo();
    /// The spinning star crossing from side to side.
    void initStar();
    /// The shuttle rising from the bottom.
    void initShuttle();
    /// The gauge, on this layer so that it stays on screen.
    void initMeter();
    /// Out of oxygen: the pull-out fails like a collision, unless it has already ended.
    void endMeterCallback(TCumberMeter* gauge);

protected:
    TLayer02() = default;
};
