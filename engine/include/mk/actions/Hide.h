#pragma once

#include "mk/actions/ActionInstant.h"

namespace mk {

/// Hides a node (it keeps its place and its actions).
class Hide : public ActionInstant {
public:
    /// A new Hide (autoreleased).
    static Hide* create();

    Hide* clone() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

} // namespace mk
