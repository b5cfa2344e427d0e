#pragma once

#include "mk/events/Event.h"

#include <string>

namespace mk {

/// A named event raised by the game itself, with an optional pointer to data the sender owns.
///
/// The data is borrowed for the duration of the dispatch only; a listener that needs it later copies it.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::CUSTOM), name_(std::move(name)), userData_(userData) {}

    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

} // namespace mk
