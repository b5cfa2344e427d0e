/*
 * Follows one finger through SDL's touch events: a press is taken only while no finger is held,
 * and the device and finger ids stored then decide which moves and lifts count.
 */
#include "FirstFinger.h"

#include "mk/director/Director.h"
#include "mk/platform/Platform.h"

bool FirstFinger::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
        if (!down_) {
            down_ = true;
            device_ = event.tfinger.touchId;
            finger_ = event.tfinger.fingerId;
            touch(mk::TouchPhase::BEGAN, event.tfinger.x, event.tfinger.y);
        }
        // A second finger's events count as handled too, although nothing is sent for them.
        return true;
    case SDL_FINGERMOTION:
        if (isTheFinger(event.tfinger)) {
            touch(mk::TouchPhase::MOVED, event.tfinger.x, event.tfinger.y);
        }
        return true;
    case SDL_FINGERUP:
        if (isTheFinger(event.tfinger)) {
            down_ = false;
            touch(mk::TouchPhase::ENDED, event.tfinger.x, event.tfinger.y);
        }
        return true;
    default:
        return false;
    }
}

void FirstFinger::cancel() {
    if (down_) {
        down_ = false;
        touch(mk::TouchPhase::CANCELLED, lastX_, lastY_);
    }
}

bool FirstFinger::isTheFinger(const SDL_TouchFingerEvent& finger) const {
    return down_ && finger.touchId == device_ && finger.fingerId == finger_;
}

void FirstFinger::touch(mk::TouchPhase phase, float x, float y) {
    // Kept for cancel, which has no event to take a position from.
    lastX_ = x;
    lastY_ = y;
    const mk::Size frame = mk::Director::getInstance()->getFrameSize();
    // Fractions become pixels here: x = 0.5 on a frame 1080 wide gives 540.
    mk::Platform::touch(phase, mk::Vec2(x * frame.width, y * frame.height));
}
