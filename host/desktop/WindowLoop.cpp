/*
 * Runs the game in an SDL window: open checks for a display and creates the window and its
 * renderer, then run launches the game and repeats events, frame and wait until something ends it.
 * Events pass through handle, which offers them to the finger first and turns the rest into back
 * key, focus, redraw or close actions; closing_ is how it tells run to stop. A scripted run uses
 * handleScriptedEvents and screenshot in place of run.
 */
#include "WindowLoop.h"

#include "FramePace.h"
#include "WindowFit.h"

#include "mk/director/Director.h"

#include <algorithm>
#include <cstdlib>

namespace {

// An empty variable counts as unset. Naming a video driver is enough, so SDL's dummy driver works
// without a display server.
bool anyDisplayConfigured() {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    return std::any_of(std::begin(names), std::end(names), [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    });
}

} // namespace

// The window goes before the video subsystem it was made with. The check covers an open that gave
// up before SDL started.
WindowLoop::~WindowLoop() {
    window_.close();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool WindowLoop::open(std::string& error) {
    if (!anyDisplayConfigured()) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset); use --headless --script FILE";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    const mk::Size frame = mk::Director::getInstance()->getFrameSize();
    // If SDL cannot tell the bounds they stay zero and the frame keeps its own size. Otherwise a
    // 1080 by 1920 frame on a usable 1920 by 1000 is scaled by 900 / 1920 to 506 by 900.
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    const mk::Size size =
        WindowFit::initialWindowSize(frame, {static_cast<float>(usable.w), static_cast<float>(usable.h)});
    if (!window_.create(SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width), static_cast<int>(size.height),
                        SDL_WINDOW_RESIZABLE)) {
        error = std::string("cannot open a window on the display: ") + SDL_GetError();
        return false;
    }
    if (!window_.createRenderer(SDL_RENDERER_PRESENTVSYNC)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    window_.startDrawing();
    return true;
}

int WindowLoop::run() {
    // A refused launch returns before the loop, so closing is not called for a game that never
    // started.
    if (!mk::Platform::launch()) {
        return 1;
    }
    FramePace pace;
    pace.start();
    while (!closing_ && !mk::Platform::isEnding()) {
        const float dt = pace.beginFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            handle(event);
        }
        // A close found among the events ends the run without one more frame.
        if (closing_) {
            break;
        }
        mk::Platform::frame(dt);
        if (!mk::Director::getInstance()->getRenderer()) {
            showEmptyFrame();
        }
        pace.waitForFrameEnd();
    }
    // Closing the window and the game's own end both save first, as going to the background does.
    mk::Platform::closing();
    return 0;
}

void WindowLoop::handle(const SDL_Event& event) {
    if (finger_.handle(event)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        closing_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        // Key repeats are dropped, so holding a key down is one back press.
        if (!event.key.repeat && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)) {
            mk::Platform::backKey();
        }
        break;
    }
    default:
        break;
    }
}

void WindowLoop::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        if (mk::SdlRenderer* renderer = window_.sceneRenderer()) {
            renderer->invalidate();
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        closing_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button may be released outside the window, so the finger is cancelled before the
        // game goes to the background.
        finger_.cancel();
        platform_.enterBackground();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        platform_.enterForeground();
        break;
    default:
        break;
    }
}

void WindowLoop::handleScriptedEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleScripted(event);
    }
}

void WindowLoop::handleScripted(const SDL_Event& event) {
    const bool ownEvent = event.type == SDL_QUIT ||
                          (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_CLOSE ||
                                                             event.window.event == SDL_WINDOWEVENT_EXPOSED));
    if (ownEvent) {
        handle(event);
    }
}

bool WindowLoop::screenshot(const std::string& path, std::string& error) {
    mk::SdlRenderer* renderer = window_.sceneRenderer();
    if (!renderer) {
        error = "the window is not open";
        return false;
    }
    return renderer->saveScreenshot(path, error);
}

void WindowLoop::showEmptyFrame() {
    SDL_Renderer* renderer = window_.renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}
