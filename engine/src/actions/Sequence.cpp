/*
 * Runs actions one after another within a single interval. The constructor records when each child
 * begins; the update turns its fraction into a time, finishes in order the children whose time has
 * passed, and starts the next one as each stops. A child is started only after its predecessor is
 * done, so it reads the node's state as that one left it.
 */
#include "mk/actions/Sequence.h"

#include "ActionList.h"

#include <algorithm>

namespace mk {

namespace {

float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    // Summed as double so that rounding does not build up over many children.
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        total += action->getDuration();
    }
    return static_cast<float>(total);
}

} // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence(withoutNulls(actions, "Sequence"));
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(totalDuration(actions)) {
    double begin = 0.0;
    for (FiniteTimeAction* action : actions) {
        children_.emplace_back(action);
        // Durations 1, 0 and 2 give the begin times 0, 1 and 1.
        beginTimes_.push_back(begin);
        begin += action->getDuration();
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& child : children_) {
        copies.push_back(child->clone());
    }
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    currentRunning_ = false;
    lastDone_ = false;
    if (!children_.empty()) {
        startChild(0);
    }
}

void Sequence::startChild(std::size_t index) {
    // Both fields are set before the child starts, so a stop arriving during that start finds the
    // right child.
    current_ = index;
    currentRunning_ = true;
    children_[index]->startWithTarget(target_);
}

void Sequence::update(float t) {
    if (!target_ || children_.empty()) {
        return;
    }
    const unsigned run = getRun();
    const double now = static_cast<double>(t) * duration_;
    // One update can pass several children: with durations 1, 0 and 2, time 1.5 finishes the first
    // two and gives the third 0.25.
    for (;;) {
        FiniteTimeAction* child = children_[current_].get();
        const double begin = beginTimes_[current_];
        const double length = child->getDuration();
        const bool last = current_ + 1 == children_.size();
        if (now + TIME_TOLERANCE < begin + length || (last && length > 0.0)) {
            // Within the current child. Time that runs back (an overshooting ease) never reopens an
            // earlier child; only the first may be given a fraction below 0, and the last one above 1.
            if (length <= 0.0 || now + TIME_TOLERANCE < begin) {
                // Time before the current child's begin leaves the node alone, unless that child
                // is the first. Returning for a zero length also keeps it out of the division
                // below.
                if (current_ > 0 || length <= 0.0) {
                    return;
                }
            }
            double local = (now - begin) / length;
            if (current_ > 0) {
                local = std::max(local, 0.0);
            }
            if (!last) {
                local = std::min(local, 1.0);
            }
            child->update(t == 1.0f && last ? 1.0f : static_cast<float>(local));
            return;
        }
        if (last) {
            // An instant last child happens once; the sequence's stop stops it.
            if (!lastDone_) {
                // Set before the update: a restart from inside it clears the flag for the new run,
                // and setting it afterwards would make that run skip its last child.
                lastDone_ = true;
                child->update(1.0f);
            }
            return;
        }
        child->update(1.0f);
        // The child may have stopped or restarted the sequence; starting the next child would then
        // disturb a run that is not this one.
        if (!isStillInRun(run)) {
            return;
        }
        // Cleared first, so a sequence stop made from inside the child's stop does not stop the
        // child twice.
        currentRunning_ = false;
        child->stop();
        startChild(current_ + 1);
    }
}

void Sequence::stop() {
    if (currentRunning_ && !children_.empty()) {
        currentRunning_ = false;
        children_[current_]->stop();
    }
    ActionInterval::stop();
}

} // namespace mk
