#pragma once

#include "mk/events/EventListener.h"

#include <functional>
#include <string>

namespace mk {

class EventCustom;

/// Listens to the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return eventName_; }
    /// Called with each event of the name.
    Callback onEvent;

private:
    EventListenerCustom(std::string eventName, Callback callback)
        : EventListener(Type::CUSTOM), onEvent(std::move(callback)), eventName_(std::move(eventName)) {}
    std::string eventName_;
};

} // namespace mk
