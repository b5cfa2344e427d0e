#pragma once

#include "mk/actions/ActionInstant.h"

namespace mk {

/// Makes a node visible.
class Show : public ActionInstant {
public:
    /// A new Show (autoreleased).
    static Show* create();

    Show* clone() const override;
    void update(float t) override;

protected:
    Show() = default;
};

} // namespace mk
