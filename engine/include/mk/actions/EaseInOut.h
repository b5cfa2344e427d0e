#pragma once

#include "mk/actions/ActionEase.h"

namespace mk {

/// Speeds up through the first half and slows down through the second, each half a power curve of `rate`.
class EaseInOut : public ActionEase {
public:
    /// Eases `action` (retained) in and out with `rate` (autoreleased). Null is logged and gives null.
    static EaseInOut* create(ActionInterval* action, float rate);

    EaseInOut* clone() const override;

protected:
    EaseInOut(ActionInterval* action, float rate) : ActionEase(action), rate_(rate) {}
    float ease(float t) const override;

private:
    float rate_;
};

} // namespace mk
