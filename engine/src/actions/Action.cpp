#include "mk/actions/Action.h"

#include "mk/nodes/Node.h"

namespace mk {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
    ++run_;
}

bool Action::isDone() const {
    return true;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::hasLiveTarget() const {
    // A node being destroyed has already given up its last reference.
    return target_ != nullptr && target_->getReferenceCount() > 0;
}

} // namespace mk
