/*
 * Steps the game by a fixed amount per frame, with or without a window, and gathers the reasons to
 * stop in one check. That check runs before a frame and again after it, so the caller learns at
 * once that the frame just run was the last. The signal flag is shared by the whole process; the
 * handler only sets it and the loop reads it between frames.
 */
#include "HeadlessLoop.h"

#include "FramePace.h"
#include "WindowLoop.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/platform/Platform.h"
#include "sdl/SdlRenderer.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void noteSignal(int) {
    interrupted = 1;
}

} // namespace

HeadlessLoop::HeadlessLoop() = default;

HeadlessLoop::HeadlessLoop(WindowLoop& window) : window_(&window) {}

// Defined here, where SdlRenderer is a complete type, because the unique_ptr has to delete it.
HeadlessLoop::~HeadlessLoop() = default;

void HeadlessLoop::stopOnSignals() {
    // Cleared before the handlers go in, so a signal arriving right after them is not lost.
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read of the next script line from a pipe returns, so the run can end.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool HeadlessLoop::wasInterrupted() {
    return interrupted != 0;
}

bool HeadlessLoop::runFrame() {
    // Taken before the window's events, so handling them counts towards the frame's time.
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (window_) {
        window_->handleScriptedEvents();
    }
    if (mustStop()) {
        return false;
    }
    mk::Platform::frame(FRAME_SECONDS);
    ++frames_;
    if (window_) {
        FramePace::waitForFrameEnd(frameStart);
    }
    return !mustStop();
}

bool HeadlessLoop::runFrames(std::int64_t count) {
    // A count of 0 runs nothing, yet the result still tells whether the run must stop.
    for (std::int64_t i = 0; i < count; ++i) {
        if (!runFrame()) {
            return false;
        }
    }
    return !mustStop();
}

bool HeadlessLoop::mustStop() const {
    return hasEnded() || wasInterrupted() || mk::Log::outputFailed() || (window_ && window_->isClosing());
}

bool HeadlessLoop::hasEnded() const {
    return mk::Platform::isEnding();
}

void HeadlessLoop::postTouch(mk::TouchPhase phase, mk::Vec2 location) {
    mk::Director::getInstance()->postTouch(phase, location);
}

void HeadlessLoop::postBackKey() {
    mk::Platform::backKey();
}

bool HeadlessLoop::screenshot(const std::string& path, std::string& error) {
    if (window_) {
        return window_->screenshot(path, error);
    }
    if (!offscreen_) {
        offscreen_ = mk::SdlRenderer::createOffscreen();
    }
    return offscreen_->saveScreenshot(path, error);
}
