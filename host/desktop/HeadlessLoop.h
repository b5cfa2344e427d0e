#pragma once

#include "mk/base/Vec2.h"
#include "mk/events/Touch.h"

#include <cstdint>
#include <memory>
#include <string>

class WindowLoop;

namespace mk {
class SdlRenderer;
}

/// The frame loop of a scripted run: every frame advances the game by exactly 1/60 s.
///
/// Input is queued on the director and dispatched at the start of the next frame, so what a script
/// does between two frames all arrives in the same frame. Without a window, frames run as fast as
/// they can and nothing is drawn unless a screenshot asks. Shown in a window, every frame is drawn
/// there and lasts the director's frame interval of real time (so the sound keeps step with the
/// picture), and a screenshot reads the window back; the script stays the only input.
/// A run stops when the game ends, when SIGINT or SIGTERM arrives (after `stopOnSignals`) or when
/// the window is closed.
class HeadlessLoop {
public:
    /// The fixed frame step.
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    /// A loop without a display.
    HeadlessLoop();
    /// A loop drawing in `window`, which must be open and outlive the loop.
    explicit HeadlessLoop(WindowLoop& window);
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    /// From now on SIGINT and SIGTERM stop the run at the next frame (and a wait for a script line)
    /// instead of killing the program, so the game can still save. Forgets an earlier signal.
    static void stopOnSignals();
    /// Whether SIGINT or SIGTERM arrived since `stopOnSignals`.
    static bool wasInterrupted();

    /// Runs one frame; false (and no frame) once the run must stop: the game ended, a signal came or
    /// the window was closed.
    bool runFrame();
    /// Runs up to `count` frames, stopping early like `runFrame`; false once the run must stop.
    bool runFrames(std::int64_t count);
    /// Whether the game has ended (the director was told to end).
    bool hasEnded() const;
    /// Frames run so far.
    std::int64_t frameCount() const { return frames_; }

    /// Queues a touch event in design units for the next frame.
    void postTouch(mk::TouchPhase phase, mk::Vec2 location);
    /// Queues a back-key press and release for the next frame.
    void postBackKey();
    /// Writes the current picture to `path` as PNG; false with a message when it cannot.
    bool screenshot(const std::string& path, std::string& error);

private:
    bool mustStop() const;

    WindowLoop* window_ = nullptr;
    // Kept between screenshots, so that each picture is uploaded once and not again for every shot.
    std::unique_ptr<mk::SdlRenderer> offscreen_;
    std::int64_t frames_ = 0;
};
