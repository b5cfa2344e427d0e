#pragma once

#include "mk/actions/FadeTo.h"

namespace mk {

/// Fades a node to full opacity (255) from its opacity when the action starts.
class FadeIn : public FadeTo {
public:
    /// Fades in over `duration` seconds (autoreleased).
    static FadeIn* create(float duration);

    FadeIn* clone() const override;

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

} // namespace mk
