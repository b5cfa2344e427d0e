/*
 * Makes a node visible on update, whatever the fraction; without a target nothing happens.
 */
#include "mk/actions/Show.h"

#include "mk/nodes/Node.h"

namespace mk {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return create();
}

void Show::update(float) {
    if (target_) {
        target_->setVisible(true);
    }
}

} // namespace mk
