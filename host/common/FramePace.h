#pragma once

#include <SDL.h>

/// A frame loop on the device's clock: how far each frame moves the game, and the wait that holds
/// a frame to the director's frame interval.
class FramePace {
public:
    /// Starts counting: the first frame's step counts from now.
    void start();
    /// Begins a frame: the seconds since the last one began. A frame after a stall (a dragged
    /// window, a hidden page, the time in the background) moves the game by at most a tenth of a
    /// second, so actions and timers never leap.
    float beginFrame();
    /// Waits until the frame begun last has lasted the director's frame interval.
    void waitForFrameEnd() const;
    /// Waits until the frame begun at `frameStart` (SDL_GetPerformanceCounter) has lasted the
    /// director's frame interval. Vertical sync may be missing and an unchanged frame is not
    /// presented, so presenting alone does not pace a loop.
    static void waitForFrameEnd(Uint64 frameStart);

private:
    Uint64 frameStart_ = 0;
};
