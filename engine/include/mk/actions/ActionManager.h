#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mk {

class Action;
class Node;

/// Runs the actions of all nodes: one step per frame for every action of every target not paused.
///
/// The manager owns the actions it runs (each retained until it finishes or is removed) and borrows
/// their targets: a node must remove its actions when it is cleaned up or destroyed
/// (`removeAllActionsFromTarget`), which `Node` does. Anything may be added or removed from inside
/// an action's callback, including the action that is running and every action of its target;
/// a removed action is stopped at once and never stepped again, and an action added during an
/// update is first stepped in the next one.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Retains `action` and starts it on `target` at once (so it captures the target's state now).
    /// `paused` holds the whole target, as `pauseTarget`. An action that is already running is refused.
    void addAction(Action* action, Node* target, bool paused);
    /// Steps every action of every running target by `dt`, then drops the finished ones.
    void update(float dt);

    /// Stops and drops one action.
    void removeAction(Action* action);
    /// Stops and drops the first action of `target` with this tag.
    void removeActionByTag(int tag, Node* target);
    /// Stops and drops every action of `target`, and forgets whether it was paused.
    void removeAllActionsFromTarget(Node* target);
    /// Stops and drops everything.
    void removeAllActions();

    /// The first action of `target` with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// The number of actions `target` has, paused or not.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    /// Holds the actions of `target` until `resumeTarget`.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

private:
    struct Entry;

    Entry* findEntry(const Node* target) const;
    Entry& entryFor(Node* target);
    void stepEntry(Entry& entry, float dt);
    void dropAction(Entry& entry, std::size_t index);
    void tidy();

    // Targets in the order their first action arrived, so that callbacks of one frame come in a
    // stable order. A removed target's entry is only marked while an update walks the list.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> entryByTarget_;
    // Every action the manager holds, with the target it was added for.
    std::unordered_map<const Action*, const Node*> running_;
    std::unordered_set<const Node*> pausedTargets_;
    bool updating_ = false;
};

/// Usage: nodes call the manager for themselves, so game code normally writes
///
///     sprite->runAction(Sequence::create(MoveTo::create(1.0f, Vec2(-20, 0)),
///                                        CallFunc::create([this] { tapReady_ = true; })));
///     sprite->stopAllActions();
///
/// and the director calls `update(dt)` once per frame, before the scheduler.

} // namespace mk
