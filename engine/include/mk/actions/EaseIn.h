#pragma once

#include "mk/actions/ActionEase.h"

namespace mk {

/// Starts slowly and speeds up: the fraction is t to the power `rate` (rate 2 is a quarter of the way at half
/// time).
class EaseIn : public ActionEase {
public:
    /// Eases `action` (retained) in with `rate` (autoreleased). Null is logged and gives null.
    static EaseIn* create(ActionInterval* action, float rate);

    EaseIn* clone() const override;

protected:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;

private:
    float rate_;
};

} // namespace mk
