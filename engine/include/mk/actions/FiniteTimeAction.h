#pragma once

#include "mk/actions/Action.h"

namespace mk {

/// An action with a known length: the kind that sequences, spawns and repeats are built from.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;

    /// The length in seconds (0 for an instant action).
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}

    float duration_;
};

} // namespace mk
