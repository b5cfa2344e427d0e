/*
 * Makes the target invisible in its one update; nothing here makes it visible again.
 */
#include "mk/actions/Hide.h"

#include "mk/nodes/Node.h"

namespace mk {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    return create();
}

void Hide::update(float) {
    if (target_) {
        target_->setVisible(false);
    }
}

} // namespace mk
