#pragma once

#include "mk/actions/ActionInstant.h"

namespace mk {

/// Removes the node from its parent, with cleanup (its actions and timers stop).
///
/// The node may be freed by this, so nothing should follow a RemoveSelf in a sequence.
class RemoveSelf : public ActionInstant {
public:
    /// A new RemoveSelf (autoreleased).
    static RemoveSelf* create();

    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;
};

} // namespace mk
