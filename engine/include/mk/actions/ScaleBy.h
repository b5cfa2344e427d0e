#pragma once

#include "mk/actions/ScaleTo.h"

namespace mk {

/// Multiplies a node's scale by given factors, starting from its scale when the action starts.
class ScaleBy : public ScaleTo {
public:
    /// Multiplies both axes by `factor` over `duration` seconds (autoreleased).
    static ScaleBy* create(float duration, float factor);
    /// Multiplies the axes by `factorX` and `factorY` over `duration` seconds (autoreleased).
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    using ScaleTo::ScaleTo;
};

} // namespace mk
