/*
 * Filters null pointers out of a list of actions, keeping the order of the rest and leaving the
 * caller's list as it was.
 */
#include "ActionList.h"

#include "mk/base/Log.h"

namespace mk {

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions,
                                            const char* owner) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            // The pointer is copied without taking a reference.
            kept.push_back(action);
        } else {
            logTagged(Log::Priority::WARN, "Action", "%s: a null action is skipped", owner);
        }
    }
    return kept;
}

} // namespace mk
