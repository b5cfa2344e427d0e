/*
 * Creates custom event listeners and autoreleases them before returning, so callers do not delete
 * them.
 */
#include "mk/events/EventListenerCustom.h"

namespace mk {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

} // namespace mk
