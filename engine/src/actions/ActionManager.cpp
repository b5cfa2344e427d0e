/*
 * Runs actions on their targets, grouped into one entry per target and stepped in the order they
 * were added. An action is retained when added and recorded twice: in running_, which refuses
 * duplicates, and in its target's entry, found through entryByTarget_. Removal goes through
 * dropAction, which empties the slot, and tidy later compacts the lists. Callbacks may add or
 * remove actions in the middle of an update, so tidy does nothing until the walk is over.
 */
#include "mk/actions/ActionManager.h"

#include "mk/actions/Action.h"
#include "mk/base/Log.h"
#include "mk/base/RefPtr.h"

#include <algorithm>

namespace mk {

// Entries are held by unique_ptr, so a reference to one stays valid when a callback adds a target
// and entries_ grows.
struct ActionManager::Entry {
    Node* target = nullptr;
    // Retained actions in the order they were added; a removed one leaves a null slot until tidied,
    // so that an update walking the list is not disturbed.
    std::vector<Action*> actions;
    // Set when all of the target's actions were removed; the entry then waits to be tidied away.
    bool forgotten = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Targets may already be gone at shutdown, so the actions are let go without being stopped.
    for (auto& entry : entries_) {
        for (Action* action : entry->actions) {
            if (action) {
                action->release();
            }
        }
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logTagged(Log::Priority::WARN, "Action", "addAction: an action and a target are needed");
        return;
    }
    if (running_.count(action)) {
        logTagged(Log::Priority::WARN, "Action",
                  "addAction: the action is already running; run a clone instead");
        return;
    }
    // This reference belongs to the manager until dropAction or the destructor releases it.
    action->retain();
    running_[action] = target;
    entryFor(target).actions.push_back(action);
    // Passing false does not resume a target that is already paused.
    if (paused) {
        pausedTargets_.insert(target);
    }
    // Started last, so that a start which calls back into the manager finds the action fully
    // recorded.
    action->startWithTarget(target);
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets and actions that arrive during this update wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.forgotten) {
            stepEntry(entry, dt);
        }
    }
    updating_ = false;
    tidy();
}

// Walks by index up to the size at the start, because a callback may append to the vector and
// reallocate it. The walk ends early once the entry is forgotten.
void ActionManager::stepEntry(Entry& entry, float dt) {
    const std::size_t count = entry.actions.size();
    for (std::size_t i = 0; i < count && !entry.forgotten; ++i) {
        // Checked before every action, since the one before it may have paused the target.
        if (pausedTargets_.count(entry.target)) {
            return;
        }
        Action* action = entry.actions[i];
        if (!action) {
            continue;
        }
        // A callback may remove this very action; it stays alive until its step has returned.
        RefPtr<Action> keep(action);
        action->step(dt);
        // If the step removed its own action, the slot is now null and dropAction has already run;
        // a second call would stop a null pointer.
        if (!entry.forgotten && entry.actions[i] == action && action->isDone()) {
            dropAction(entry, i);
        }
    }
}

void ActionManager::removeAction(Action* action) {
    auto found = running_.find(action);
    if (found == running_.end()) {
        return;
    }
    Entry* entry = findEntry(found->second);
    if (!entry) {
        return;
    }
    auto slot = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (slot != entry->actions.end()) {
        dropAction(*entry, static_cast<std::size_t>(slot - entry->actions.begin()));
    }
    tidy();
}

// Removes the first match in the order of adding; later actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        if (action && action->getTag() == tag) {
            dropAction(*entry, i);
            break;
        }
    }
    tidy();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // The pause is lifted even if the target has no actions, so actions added later are not held
    // back by it.
    pausedTargets_.erase(target);
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    // Forgotten and unmapped before any action is stopped, so an action added to this target by a
    // stop goes into a new entry instead of the one being emptied.
    entry->forgotten = true;
    entryByTarget_.erase(target);
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]) {
            dropAction(*entry, i);
        }
    }
    tidy();
}

void ActionManager::removeAllActions() {
    // The targets are copied first, because each removal may erase from entries_ through tidy.
    std::vector<Node*> targets;
    for (auto& entry : entries_) {
        if (!entry->forgotten) {
            targets.push_back(entry->target);
        }
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
    pausedTargets_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = findEntry(target);
    if (!entry) {
        return nullptr;
    }
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = findEntry(target);
    if (!entry) {
        return 0;
    }
    // Counts the non-null slots, as removals during an update leave null ones behind.
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* action) { return action; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (target) {
        pausedTargets_.insert(target);
    }
}

void ActionManager::resumeTarget(Node* target) {
    pausedTargets_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return pausedTargets_.count(target) > 0;
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto found = entryByTarget_.find(target);
    return found == entryByTarget_.end() ? nullptr : found->second;
}

ActionManager::Entry& ActionManager::entryFor(Node* target) {
    if (Entry* entry = findEntry(target)) {
        return *entry;
    }
    entries_.push_back(std::make_unique<Entry>());
    Entry& entry = *entries_.back();
    entry.target = target;
    entryByTarget_[target] = &entry;
    return entry;
}

// The slot must hold an action. It is cleared before stop, so code that stop calls no longer finds
// the action here, and release comes last because it may destroy the action.
void ActionManager::dropAction(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    entry.actions[index] = nullptr;
    running_.erase(action);
    action->stop();
    action->release();
}

void ActionManager::tidy() {
    if (updating_) {
        return;
    }
    for (auto& entry : entries_) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        // A forgotten entry has already given up its map key, which may now lead to a newer entry
        // for the same target, so the key is erased just for entries that ran empty by themselves.
        if (actions.empty() && !entry->forgotten) {
            entry->forgotten = true;
            entryByTarget_.erase(entry->target);
        }
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->forgotten; }),
        entries_.end());
}

} // namespace mk
