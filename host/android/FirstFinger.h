#pragma once

#include "mk/events/Touch.h"

#include <SDL.h>

/// A phone's touch screen as the game's one finger: the first finger down is the touch, and every
/// other finger is ignored until it lifts. SDL reports fingers as fractions of the window; the
/// touch is handed on in frame pixels (the window is the frame on a phone).
class FirstFinger {
public:
    /// Turns a finger event into the game's touch input; false for any other event.
    bool handle(const SDL_Event& event);
    /// Cancels a touch still down, where it last was: the finger stays behind when the app leaves the screen.
    void cancel();

private:
    bool isTheFinger(const SDL_TouchFingerEvent& finger) const;
    void touch(mk::TouchPhase phase, float x, float y);

    bool down_ = false;
    SDL_TouchID device_ = 0;
    SDL_FingerID finger_ = 0;
    float lastX_ = 0;
    float lastY_ = 0;
};
