#pragma once

#include "mk/actions/Action.h"
#include "mk/actions/ActionInterval.h"
#include "mk/base/RefPtr.h"

namespace mk {

/// Runs an action over and over until it is stopped; it never finishes by itself.
///
/// Each round starts the action afresh from the node's state at that moment, and time left over from
/// the frame in which a round ends goes to the next round. An action of no duration runs once per frame.
class RepeatForever : public Action {
public:
    /// Repeats `action` (retained) until stopped (autoreleased). Null is logged and gives null.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    /// Has no fraction of its own: does nothing.
    void update(float t) override;
    bool isDone() const override { return false; }
    void stop() override;

protected:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace mk
