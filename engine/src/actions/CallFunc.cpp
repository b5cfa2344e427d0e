#include "mk/actions/CallFunc.h"

#include "mk/base/RefPtr.h"

namespace mk {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    called_ = false;
}

void CallFunc::update(float) {
    if (called_ || !function_) {
        return;
    }
    called_ = true;
    // The function may drop the last owner of this action (by stopping it), and must not be destroyed
    // while it runs.
    RefPtr<CallFunc> keep(this);
    function_();
}

} // namespace mk
