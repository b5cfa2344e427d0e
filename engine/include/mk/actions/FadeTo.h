#pragma once

#include "mk/actions/ActionInterval.h"

#include <cstdint>

namespace mk {

/// Changes a node's own opacity to a value, from its opacity when the action starts.
///
/// Intermediate values are rounded to the nearest step and kept within 0..255 (an overshooting
/// ease cannot wrap around).
class FadeTo : public ActionInterval {
public:
    /// Fades to `opacity` (0..255) in `duration` seconds (autoreleased).
    static FadeTo* create(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity);

private:
    std::uint8_t startOpacity_ = 255;
    std::uint8_t endOpacity_;
};

} // namespace mk
