#pragma once

#include "mk/events/EventKeyboard.h"
#include "mk/events/EventListener.h"

#include <functional>

namespace mk {

/// Listens to key presses and releases (the back key).
class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

} // namespace mk
