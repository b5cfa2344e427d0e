#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace mk {

class Node;

/// Calls what must run as time passes: per-frame updates of nodes, then interval and one-shot timers.
///
/// Time is whatever `update(dt)` is given, so a fixed step gives the same calls every run. A timer
/// belongs to a target (usually a node) and has a key; (target, key) names it. Anything may be
/// scheduled or unscheduled from inside a callback, including the callback that is running:
/// an unscheduled timer is not called again, and a timer scheduled during an update first counts
/// time in the next one.
class Scheduler {
public:
    /// The repeat count of a timer that runs until it is unscheduled.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    /// A due time within this much of the elapsed time counts as reached, so that sixty steps of
    /// 1/60 s reach one second despite rounding.
    static constexpr float TIME_TOLERANCE = 1e-4f;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `target->update(dt)` every frame, lower priorities first, equal ones in the order scheduled.
    /// Scheduling again changes the priority.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    /// Calls `callback` first after `delay` seconds, then `repeat` more times every `interval` seconds
    /// (interval 0: every frame). The callback gets the time its call covers. A timer with the same
    /// (target, key) is replaced. `paused` holds the whole target (as `pauseTarget`).
    void schedule(std::function<void(float)> callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    /// Stops one timer (safe inside its own callback).
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    /// Stops every timer and the per-frame update of `target`, and forgets whether it was paused.
    void unscheduleAllForTarget(const void* target);
    /// Stops everything.
    void unscheduleAll();

    /// Holds the updates and timers of `target` until `resumeTarget`.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Advances time by `dt`: per-frame updates first, then timers, both in their order.
    void update(float dt);

private:
    struct UpdateEntry;
    struct Timer;

    void fire(Timer& timer, float dt);
    void removeDeadEntries();

    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::unordered_set<const void*> pausedTargets_;
};

/// Usage, through a node (the usual way, since a node pauses and stops its own timers):
///
///     node->scheduleOnce([this](float) { showTitle(); }, 2.0f, "showTitle");
///     node->schedule([this](float dt) { tick(dt); }, 0.5f, "tick");   // every 0.5 s
///     node->unschedule("tick");
///
/// Timer calls: with delay d, interval i and repeat r the calls fall at d, d+i, ..., d+r·i seconds
/// after scheduling; a long frame makes a timer catch up with several calls.

} // namespace mk
