#pragma once

#include "mk/base/Ref.h"

namespace mk {

class Node;

/// Something that changes a node over time: the base of every action the action manager runs.
///
/// An action is made unstarted. `startWithTarget` ties it to a node and captures whatever start
/// state it needs from that node (a position, an opacity); nothing is captured at construction,
/// so one action instance can be started again later, on the same node or another, and begins
/// afresh from that node's state each time. It cannot run on two nodes at once: use `clone()`.
class Action : public Ref {
public:
    /// The tag of an action nobody tagged.
    static constexpr int INVALID_TAG = -1;

    /// An unstarted copy with the same parameters (autoreleased).
    virtual Action* clone() const = 0;

    /// Ties the action to `target` and captures its start state from it.
    virtual void startWithTarget(Node* target);
    /// Advances by `dt` seconds of frame time. Called by the action manager once per frame.
    virtual void step(float dt) = 0;
    /// Applies the state at fraction `t` of the action (0 start, 1 end; eases may go beyond).
    virtual void update(float t) = 0;
    /// Whether the action has reached its end. The manager then stops and drops it.
    virtual bool isDone() const;
    /// Detaches the action from its target. Safe to call more than once.
    virtual void stop();

    /// The node the action is acting on, or null when not running.
    Node* getTarget() const { return target_; }
    /// The node the action was last started with (kept after it stopped).
    Node* getOriginalTarget() const { return originalTarget_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    /// Whether the action has a target that is not being destroyed. Actions that put something back
    /// when they stop (a visibility, a frame) check this, because a node's destructor also stops its
    /// actions, after the parts of a derived node are already gone.
    bool hasLiveTarget() const;

    /// Which start of this action is under way (counts every `startWithTarget`).
    unsigned getRun() const { return run_; }
    /// Whether the action is still in the run `run` and not stopped. Composite actions check this after
    /// a child's step, because a callback may have stopped or restarted them.
    bool isStillInRun(unsigned run) const { return target_ != nullptr && run_ == run; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = INVALID_TAG;
    unsigned run_ = 0;
};

/// Ownership: `create()` gives an autoreleased action; the action manager retains it while it runs,
/// and a sequence, spawn, repeat or ease retains the actions it is made of. Keep a `RefPtr` to an
/// action you mean to run again later. Targets are borrowed: an action never keeps its node alive.

} // namespace mk
