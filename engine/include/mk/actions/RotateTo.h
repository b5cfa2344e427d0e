#pragma once

#include "mk/actions/RotateBy.h"

namespace mk {

/// Turns a node to a rotation (degrees, clockwise positive) the short way round.
///
/// The turn is the difference between the target and the node's rotation at the start, brought into
/// −180..180 (a half turn goes the way its sign says), so 350 → 10 turns 20 degrees clockwise. The node
/// ends with exactly the target value as its rotation.
class RotateTo : public RotateBy {
public:
    /// Turns to `degrees` in `duration` seconds (autoreleased).
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    RotateTo(float duration, float degrees);

private:
    float destination_;
};

} // namespace mk
