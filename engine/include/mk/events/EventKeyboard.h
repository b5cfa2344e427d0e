#pragma once

#include "mk/events/Event.h"

namespace mk {

/// A key going down or up. The game answers one key: the device's back key.
class EventKeyboard : public Event {
public:
    enum class KeyCode { NONE, BACK };

    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}

    KeyCode getKeyCode() const { return key_; }
    /// True for the press, false for the release.
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

} // namespace mk
