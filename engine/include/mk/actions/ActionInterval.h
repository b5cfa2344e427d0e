#pragma once

#include "mk/actions/FiniteTimeAction.h"

namespace mk {

/// An action spread over a duration: each step adds the frame time and applies the fraction reached.
///
/// The first step already counts its frame time, so an action of 1 s started before a frame ends at
/// the 60th step of 1/60 s. A zero-duration interval completes (applies fraction 1) at its first step.
class ActionInterval : public FiniteTimeAction {
public:
    /// A time within this much of the duration counts as reached, so that sixty steps of 1/60 s end a
    /// one-second action despite rounding.
    static constexpr double TIME_TOLERANCE = 1e-4;

    ActionInterval* clone() const override = 0;

    /// Starts counting time from zero.
    void startWithTarget(Node* target) override;
    /// Adds `dt` and applies the fraction of the duration reached (1 once the duration is reached).
    void step(float dt) override;
    /// Whether the elapsed time has reached the duration.
    bool isDone() const override;

    /// Seconds counted since the start.
    double getElapsed() const { return elapsed_; }

protected:
    /// A negative or non-finite duration is logged and taken as 0.
    explicit ActionInterval(float duration);

private:
    double elapsed_ = 0.0;
};

} // namespace mk
