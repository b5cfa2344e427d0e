#pragma once

#include "mk/actions/ActionInterval.h"

namespace mk {

/// Does nothing for a while: the wait between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    /// Waits `duration` seconds (autoreleased).
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    void update(float t) override;

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace mk
