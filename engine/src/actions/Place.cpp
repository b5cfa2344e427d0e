/*
 * Puts a node at a fixed position whatever fraction the update is given; without a target it does
 * nothing.
 */
#include "mk/actions/Place.h"

#include "mk/nodes/Node.h"

namespace mk {

Place* Place::create(const Vec2& position) {
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

Place* Place::clone() const {
    return create(position_);
}

void Place::update(float) {
    if (target_) {
        target_->setPosition(position_);
    }
}

} // namespace mk
