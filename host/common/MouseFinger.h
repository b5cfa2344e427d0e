#pragma once

#include "mk/events/Touch.h"

#include <SDL.h>

/// The mouse as a phone's one finger: pressing the left button begins a touch, moving with it held
/// moves the touch, letting go ends it. SDL reports a touch screen's first finger as this mouse too.
/// Positions are frame pixels (the SDL renderer's logical size is set), turned into design units by
/// the director.
class MouseFinger {
public:
    /// Turns a mouse event into the game's touch input; false for any other event.
    bool handle(const SDL_Event& event);
    /// Cancels a touch still down, where it last was: a finger cannot stay on a screen the player left.
    void cancel();

private:
    void touch(mk::TouchPhase phase, int x, int y);

    bool down_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
};
