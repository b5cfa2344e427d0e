/*
 * Turns the left button's press, moves and release into one touch, with down_ telling whether a
 * touch is under way, so a move or release without a press sends nothing.
 */
#include "MouseFinger.h"

#include "mk/platform/Platform.h"

bool MouseFinger::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !down_) {
            down_ = true;
            touch(mk::TouchPhase::BEGAN, event.button.x, event.button.y);
        }
        // Other buttons count as handled too, but start no touch.
        return true;
    case SDL_MOUSEMOTION:
        if (down_) {
            touch(mk::TouchPhase::MOVED, event.motion.x, event.motion.y);
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && down_) {
            down_ = false;
            touch(mk::TouchPhase::ENDED, event.button.x, event.button.y);
        }
        return true;
    default:
        return false;
    }
}

void MouseFinger::cancel() {
    if (down_) {
        down_ = false;
        touch(mk::TouchPhase::CANCELLED, lastX_, lastY_);
    }
}

void MouseFinger::touch(mk::TouchPhase phase, int x, int y) {
    // Kept for cancel, which has no event to take a position from.
    lastX_ = x;
    lastY_ = y;
    mk::Platform::touch(phase, {static_cast<float>(x), static_cast<float>(y)});
}
