#pragma once

#include "mk/actions/ActionInterval.h"
#include "mk/base/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace mk {

/// Runs actions one after another; its duration is the sum of theirs.
///
/// Each child starts (and captures its start state) when the one before it has ended, the first one
/// when the sequence starts. A frame that spans the end of a child first finishes that child exactly,
/// then gives the rest of the frame's time to the next ones, so instant children (a CallFunc) happen
/// exactly once, in order, even when several fall into one frame. If a child's callback stops the
/// sequence or removes its node, nothing after that child runs. Under an overshooting ease, time that
/// runs back never reopens a finished child.
class Sequence : public ActionInterval {
public:
    /// A sequence of `actions` (retained; null entries are logged and skipped) (autoreleased).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// A sequence of the actions given: `Sequence::create(move, delay, call)`.
    template <typename... Rest> static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

private:
    void startChild(std::size_t index);

    std::vector<RefPtr<FiniteTimeAction>> children_;
    // When each child begins, in seconds from the start of the sequence.
    std::vector<double> beginTimes_;
    std::size_t current_ = 0;
    // Whether the current child has been started and not yet stopped.
    bool currentRunning_ = false;
    // Whether the last child, being instant, has happened.
    bool lastDone_ = false;
};

/// Usage: the train drives in, holds still for a second under the ease of its own finished move (an
/// ease restarts what it wraps from where the node is), then the title accepts taps:
///
///     auto* move = MoveTo::create(1.0f, Vec2(-20, 0));
///     train->runAction(Sequence::create(move, EaseOut::create(move, 3.0f),
///                                       CallFunc::create([this] { tapReady_ = true; })));

} // namespace mk
