/*
 * Runs actions side by side, started together, for as long as the longest of them. The update
 * turns its fraction into a time and then into each child's own fraction. Shorter children are
 * finished and stopped when their time comes, and the finished_ flags keep them from being updated
 * or stopped again.
 */
#include "mk/actions/Spawn.h"

#include "ActionList.h"

#include <algorithm>

namespace mk {

namespace {

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

} // namespace

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn(withoutNulls(actions, "Spawn"));
    spawn->autorelease();
    return spawn;
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)), children_(actions.begin(), actions.end()),
      finished_(actions.size(), false) {}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& child : children_) {
        copies.push_back(child->clone());
    }
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& child : children_) {
        child->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    if (!target_) {
        return;
    }
    const unsigned run = getRun();
    // With durations 1 and 4, t = 0.5 is time 2: the first child is finished with 1 and the second
    // gets 0.5.
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* child = children_[i].get();
        const double length = child->getDuration();
        // The longest children run to the spawn's own end (and may overshoot with an ease); the spawn's
        // stop stops them.
        const bool longest = length > 0.0 && length + TIME_TOLERANCE >= duration_;
        // Instant children finish here even when the spawn itself has no length, since longest
        // requires a length above 0.
        if (!longest && now + TIME_TOLERANCE >= length) {
            // Set before the update, because a restart from inside it clears the flags, and a
            // later write would mark the child finished in the new run.
            finished_[i] = true;
            child->update(1.0f);
            if (!isStillInRun(run)) {
                return;
            }
            child->stop();
            continue;
        }
        child->update(t == 1.0f ? 1.0f : static_cast<float>(now / length));
        // A child's update may have ended or restarted this run, and the remaining children must
        // then be left alone.
        if (!isStillInRun(run)) {
            return;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!finished_[i]) {
            // Once stopped, the flags are all set, so a second stop reaches no child until a new
            // start clears them.
            finished_[i] = true;
            children_[i]->stop();
        }
    }
    ActionInterval::stop();
}

} // namespace mk
