/*
 * Times frames with SDL's performance counter: the moment a frame began is stored, and the wait
 * sleeps off what is left of the director's interval.
 */
#include "FramePace.h"

#include "mk/director/Director.h"

#include <algorithm>

namespace {

constexpr double MAX_STEP_SECONDS = 0.1;

double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

void FramePace::start() {
    frameStart_ = SDL_GetPerformanceCounter();
}

float FramePace::beginFrame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a stall of 3 s the step is 0.1 s and the rest is dropped, since the next frame counts
    // from now.
    const double seconds = std::min(secondsBetween(frameStart_, now), MAX_STEP_SECONDS);
    frameStart_ = now;
    return static_cast<float>(seconds);
}

void FramePace::waitForFrameEnd() const {
    waitForFrameEnd(frameStart_);
}

void FramePace::waitForFrameEnd(Uint64 frameStart) {
    const double left = mk::Director::getInstance()->getAnimationInterval() -
                        secondsBetween(frameStart, SDL_GetPerformanceCounter());
    if (left > 0.001) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}
