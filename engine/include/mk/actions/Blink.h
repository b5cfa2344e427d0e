#pragma once

#include "mk/actions/ActionInterval.h"

namespace mk {

/// Makes a node blink a number of times, then leaves it as visible or hidden as it was at the start.
///
/// The duration is cut into `times` equal blinks. In the first half of each the node shows the
/// opposite of its starting visibility, in the second half its starting visibility: a hidden warning
/// sign flashes up `times` times and ends hidden. Stopping the action early also puts the starting
/// visibility back.
class Blink : public ActionInterval {
public:
    /// `times` blinks in `duration` seconds (autoreleased). Fewer than one is logged and taken as one.
    static Blink* create(float duration, int times);

    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink(float duration, int times);

private:
    int times_;
    bool startVisible_ = true;
};

} // namespace mk
