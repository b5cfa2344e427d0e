#pragma once

#include "mk/actions/FiniteTimeAction.h"

namespace mk {

/// An action of no duration that does its one thing at its first step (show, hide, call back...).
///
/// Derived classes implement `update`; it is given 1 when the action happens.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;

    void startWithTarget(Node* target) override;
    /// Applies the action (update(1)) and finishes.
    void step(float dt) override;
    /// True after the first step.
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}

private:
    bool done_ = false;
};

} // namespace mk
