#pragma once

#include "mk/actions/ActionInstant.h"
#include "mk/base/Vec2.h"

namespace mk {

/// Puts a node at a position at once.
class Place : public ActionInstant {
public:
    /// Places at `position` in the parent's space (autoreleased).
    static Place* create(const Vec2& position);

    Place* clone() const override;
    void update(float t) override;

protected:
    explicit Place(const Vec2& position) : position_(position) {}

private:
    Vec2 position_;
};

} // namespace mk
