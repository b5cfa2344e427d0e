#pragma once

#include "pullout/TCumberBase.h"

#include <functional>

/// The oxygen gauge of member 2's course: a bar on the screen's left that empties in 20 s (13 s in
/// the LoveLove area) and then tells its listener. A child of the pull-out layer, so it stays on
/// screen while the course scrolls; it never collides.
class TCumberMeter : public TCumberBase {
public:
    static constexpr int TAG_FRAME = 2;
    /// Tag of the bar.
    static constexpr int TAG_GAUGE = 3;

    /// Called once when the oxygen has run out.
    using EndMeterListener = std::function<void(TCumberMeter* sender)>;

    /// A full gauge, not yet counting (autoreleased).
    static TCumberMeter* create();
    bool init() override;

    /// Sets the listener of the end of the oxygen.
    void addEndMeterEventListener(EndMeterListener listener) { endMeterListener = std::move(listener); }
    /// Fills the gauge and starts counting down in steps of 0.1 s.
    void move(bool loop) override;
    /// Stops counting.
    void stop() override;
    /// One step of 0.1 s: the bar shrinks towards its bottom; at 0 counting stops and the listener
    /// is called.
    void setMeter(float dt);

    float getMeterMax() const { return meterMax; }
    float getMeterRemain() const { return meterRemain; }

private:
    TCumberMeter() = default;

    float meterMax = 0.0f;
    float meterRemain = 0.0f;
    EndMeterListener endMeterListener;
};

// Each step takes off 0.1 s whatever time really passed between the timer's calls, so the gauge
// runs exactly as many steps as its seconds allow.
