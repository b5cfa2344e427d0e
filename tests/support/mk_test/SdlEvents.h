#pragma once

#include <SDL.h>

namespace mk_test {

/// SDL events as a device delivers them, for feeding a host's event handling straight or through
/// SDL_PushEvent. Every field not named is zero.
class SdlEvents {
public:
    /// An event that carries nothing but its type (SDL_QUIT, the app's lifecycle events).
    static SDL_Event bare(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        return event;
    }

    /// A change of a window (`windowId` 0: the window SDL's own events would not name).
    static SDL_Event window(SDL_WindowEventID what, Uint32 windowId = 0) {
        SDL_Event event = bare(SDL_WINDOWEVENT);
        event.window.event = static_cast<Uint8>(what);
        event.window.windowID = windowId;
        return event;
    }

    /// A mouse button pressed or let go at (`x`, `y`) in frame pixels.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event = bare(type);
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    /// The mouse moved to (`x`, `y`) in frame pixels.
    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event event = bare(SDL_MOUSEMOTION);
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }

    /// A key pressed (SDL_KEYDOWN, `repeat` when it is a held key's repeat) or let go (SDL_KEYUP).
    static SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event event = bare(type);
        event.key.keysym.sym = code;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }

    /// A finger down, moved or up at (`x`, `y`), fractions of the screen from its top left.
    static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
        SDL_Event event = bare(type);
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
};

} // namespace mk_test
