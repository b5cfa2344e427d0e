#pragma once

#include "mk/actions/FadeTo.h"

namespace mk {

/// Fades a node to transparent (0) from its opacity when the action starts. The node stays visible.
class FadeOut : public FadeTo {
public:
    /// Fades out over `duration` seconds (autoreleased).
    static FadeOut* create(float duration);

    FadeOut* clone() const override;

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

} // namespace mk
