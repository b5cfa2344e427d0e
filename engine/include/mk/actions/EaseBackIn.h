#pragma once

#include "mk/actions/ActionEase.h"

namespace mk {

/// Pulls back a little before it starts (about 10% the other way), then speeds up to the end.
class EaseBackIn : public ActionEase {
public:
    /// Eases `action` (retained) in with a pull-back (autoreleased). Null is logged and gives null.
    static EaseBackIn* create(ActionInterval* action);

    EaseBackIn* clone() const override;

protected:
    explicit EaseBackIn(ActionInterval* action) : ActionEase(action) {}
    float ease(float t) const override;
};

} // namespace mk
