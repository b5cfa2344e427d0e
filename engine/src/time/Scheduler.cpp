/*
 * Drives per-frame node updates and keyed timers from one update call. Node updates run first, in
 * order of priority, then the timers, which fire as often as their elapsed time allows. Pausing is
 * held per target in pausedTargets_ and covers both kinds. Entries are shared pointers with an
 * alive flag, so callbacks can change the lists while update walks its copies.
 */
#include "mk/time/Scheduler.h"

#include "mk/base/RefPtr.h"
#include "mk/nodes/Node.h"

#include <algorithm>

namespace mk {

// alive turns false when the entry leaves updates_, which tells a running update to skip its copy.
struct Scheduler::UpdateEntry {
    Node* target;
    int priority;
    bool alive = true;
};

// Target and key together identify a timer. firstDue is the wait before the first call and
// interval the wait before later ones; repeat counts the calls after the first.
struct Scheduler::Timer {
    std::function<void(float)> callback;
    const void* target;
    std::string key;
    float interval;
    unsigned repeat;
    float firstDue;
    float elapsed = 0.0f;
    unsigned calls = 0;
    bool alive = true;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    // Keeps one update entry per target: scheduling again replaces the old priority.
    unscheduleUpdate(target);
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority});
    // Lower priorities run first, and equal ones in the order they were added: a new 0 among 0, 0,
    // 5 goes third.
    auto after =
        std::upper_bound(updates_.begin(), updates_.end(), priority,
                         [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(after, entry);
    // Passing false does not resume a target that is already paused.
    if (paused) {
        pausedTargets_.insert(target);
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto found =
        std::find_if(updates_.begin(), updates_.end(),
                     [target](const std::shared_ptr<UpdateEntry>& e) { return e->target == target; });
    if (found != updates_.end()) {
        (*found)->alive = false;
        updates_.erase(found);
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [target](const std::shared_ptr<UpdateEntry>& e) { return e->target == target; });
}

void Scheduler::schedule(std::function<void(float)> callback, const void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    unschedule(key, target);
    interval = std::max(0.0f, interval);
    // With interval 2 and delay 5 the first call is due after 5 seconds and the next at 7. Without
    // a delay the first call waits one interval.
    float firstDue = delay > 0.0f ? delay : interval;
    timers_.push_back(
        std::make_shared<Timer>(Timer{std::move(callback), target, key, interval, repeat, firstDue}));
    if (paused) {
        pausedTargets_.insert(target);
    }
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto found = std::find_if(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
        return t->target == target && t->key == key;
    });
    if (found != timers_.end()) {
        (*found)->alive = false;
        timers_.erase(found);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const std::shared_ptr<Timer>& t) { return t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    // Timers are marked before removal, so that an update in progress skips them in its copy.
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->alive = false;
        }
    }
    removeDeadEntries();
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& entry : updates_) {
        entry->alive = false;
    }
    for (auto& timer : timers_) {
        timer->alive = false;
    }
    updates_.clear();
    timers_.clear();
    pausedTargets_.clear();
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) > 0;
}

void Scheduler::update(float dt) {
    // Work on copies: callbacks may add or remove entries, and a removed entry stays valid here.
    auto updates = updates_;
    for (auto& entry : updates) {
        if (entry->alive && !isTargetPaused(entry->target)) {
            // The node may be removed during its own update; this reference keeps it valid until
            // the call returns.
            RefPtr<Node> keepAlive(entry->target);
            entry->target->update(dt);
        }
    }
    // Copied after the node updates, so a timer they add already receives this frame's time.
    auto timers = timers_;
    for (auto& timer : timers) {
        if (timer->alive && !isTargetPaused(timer->target)) {
            timer->elapsed += dt;
            fire(*timer, dt);
        }
    }
}

// Catches up on a long frame by calling repeatedly. With interval 1 and 2.5 seconds elapsed it
// calls twice, passing 1 each time, and keeps 0.5. The loop condition is checked again after each
// call because the callback may unschedule the timer or pause its target.
void Scheduler::fire(Timer& timer, float dt) {
    while (timer.alive && !isTargetPaused(timer.target)) {
        float due = timer.calls == 0 ? timer.firstDue : timer.interval;
        float covered = due;
        if (due <= 0.0f) {
            // An every-frame timer is called once per update with the frame's time.
            covered = dt;
            timer.elapsed = 0.0f;
        } else if (timer.elapsed + TIME_TOLERANCE < due) {
            return;
        } else {
            // A call let through by the tolerance may come slightly early, which would leave a
            // negative remainder.
            timer.elapsed = std::max(0.0f, timer.elapsed - due);
        }
        ++timer.calls;
        // With repeat 2, the third call is the last.
        bool last = timer.repeat != REPEAT_FOREVER && timer.calls > timer.repeat;
        // Removed before the callback runs, so the callback can schedule the same key again
        // without losing the new timer.
        if (last) {
            unschedule(timer.key, timer.target);
        }
        // The callback may unschedule or replace this timer; the caller's copy keeps `timer` valid.
        timer.callback(covered);
        // With nothing to wait for, the loop would otherwise go on calling within the same frame.
        if (due <= 0.0f) {
            return;
        }
    }
}

void Scheduler::removeDeadEntries() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::shared_ptr<Timer>& t) { return !t->alive; }),
                  timers_.end());
}

} // namespace mk
