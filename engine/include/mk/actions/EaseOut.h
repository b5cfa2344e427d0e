#pragma once

#include "mk/actions/ActionEase.h"

namespace mk {

/// Starts fast and slows down to the end: the fraction is t to the power 1 / `rate`.
class EaseOut : public ActionEase {
public:
    /// Eases `action` (retained) out with `rate` (autoreleased). Null is logged and gives null.
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;

protected:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;

private:
    float rate_;
};

} // namespace mk
