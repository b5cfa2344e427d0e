#pragma once

#include "mk/actions/ActionInterval.h"

namespace mk {

/// Scales a node to given scale factors, from its scale when the action starts.
class ScaleTo : public ActionInterval {
public:
    /// Scales both axes to `scale` in `duration` seconds (autoreleased).
    static ScaleTo* create(float duration, float scale);
    /// Scales the axes to `scaleX` and `scaleY` in `duration` seconds (autoreleased).
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY);

    // The scale given at creation: the end scale, or for ScaleBy the factor.
    float givenX_;
    float givenY_;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
    float endX_ = 1.0f;
    float endY_ = 1.0f;
};

} // namespace mk
