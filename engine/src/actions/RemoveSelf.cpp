#include "mk/actions/RemoveSelf.h"

#include "mk/nodes/Node.h"

namespace mk {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return create();
}

void RemoveSelf::update(float) {
    if (target_) {
        // Cleanup stops this action too; the target may be freed, so nothing touches it afterwards.
        target_->removeFromParentAndCleanup(true);
    }
}

} // namespace mk
