/*
 * Gives an action its whole effect in one step, by update(1).
 */
#include "mk/actions/ActionInstant.h"

namespace mk {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.0f);
}

} // namespace mk
