#pragma once

#include "mk/actions/ActionEase.h"

namespace mk {

/// Reaches the end like a dropped ball: three bounces of falling height before it settles.
class EaseBounceOut : public ActionEase {
public:
    /// Eases `action` (retained) out with bounces (autoreleased). Null is logged and gives null.
    static EaseBounceOut* create(ActionInterval* action);

    EaseBounceOut* clone() const override;

protected:
    explicit EaseBounceOut(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace mk
