#pragma once

#include "mk/actions/ActionInstant.h"

#include <functional>

namespace mk {

/// Calls a function once: the usual last step of a sequence, continuing the game's flow.
///
/// The function is called once per start of the action. It may do anything, including stopping
/// this action, all actions of the node, or removing the node.
class CallFunc : public ActionInstant {
public:
    /// Calls `function` when the action happens (autoreleased). An empty function does nothing.
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

private:
    std::function<void()> function_;
    bool called_ = false;
};

} // namespace mk
