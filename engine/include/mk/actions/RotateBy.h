#pragma once

#include "mk/actions/ActionInterval.h"

namespace mk {

/// Turns a node by an angle (degrees, clockwise positive) from its rotation when the action starts.
///
/// Angles beyond a full turn are kept: RotateBy(1, 720) spins twice.
class RotateBy : public ActionInterval {
public:
    /// Turns by `degrees` in `duration` seconds (autoreleased).
    static RotateBy* create(float duration, float degrees);

    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees);

    float startAngle_ = 0.0f;
    float turn_;
    float endAngle_ = 0.0f;
};

} // namespace mk
