#pragma once

#include "mk/actions/ActionInterval.h"
#include "mk/base/RefPtr.h"

namespace mk {

/// Runs an action a number of times in a row; its duration is that many times the action's.
///
/// The action is started afresh for every round, so a MoveBy repeated three times moves three times
/// its offset, and a sequence's callbacks happen once per round.
class Repeat : public ActionInterval {
public:
    /// Runs `action` (retained) `times` times (autoreleased); 0 times does nothing. Null is logged and
    /// gives null.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    // Rounds finished in the current run.
    unsigned completed_ = 0;
};

} // namespace mk
