#pragma once

#include "mk/actions/ActionEase.h"

namespace mk {

/// Starts fast, overshoots the end a little (about 10%) and settles back onto it.
class EaseBackOut : public ActionEase {
public:
    /// Eases `action` (retained) out with an overshoot (autoreleased). Null is logged and gives null.
    static EaseBackOut* create(ActionInterval* action);

    EaseBackOut* clone() const override;

protected:
    explicit EaseBackOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace mk
