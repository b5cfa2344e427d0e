#include "WindowLoop.h"

#include "WindowFit.h"
#include "mk/platform/Platform.h"

#include "mk/audio/AudioEngine.h"
#include "mk/director/Director.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A frame after a stall (a dragged window, a debugger) advances the game by at most this much, so
// actions and timers never leap.
constexpr double MAX_STEP_SECONDS = 0.1;

bool anyDisplayConfigured() {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    return std::any_of(std::begin(names), std::end(names), [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    });
}

double secondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

WindowLoop::~WindowLoop() {
    if (sceneRenderer_) {
        mk::Director::getInstance()->setRenderer(nullptr);
    }
    sceneRenderer_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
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
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    const mk::Size size =
        WindowFit::initialWindowSize(frame, {static_cast<float>(usable.w), static_cast<float>(usable.h)});
    window_ =
        SDL_CreateWindow("Mimi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
                         static_cast<int>(size.height), SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("cannot open a window on the display: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // The frame keeps its shape in any window size, with bars where the shapes differ, and SDL
    // reports the mouse in frame pixels.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(frame.width), static_cast<int>(frame.height));

    sceneRenderer_ = mk::SdlRenderer::createOnTarget(renderer_);
    mk::Director::getInstance()->setRenderer(sceneRenderer_.get());
    mk::AudioEngine::getInstance().useDefaultDevice();
    return true;
}

int WindowLoop::run() {
    mk::Director* director = mk::Director::getInstance();
    if (!mk::Platform::launch()) {
        return 1;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    while (!closing_ && !director->isEndRequested()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            handle(event);
        }
        if (closing_) {
            break;
        }
        const float dt = static_cast<float>(std::min(secondsBetween(last, frameStart), MAX_STEP_SECONDS));
        last = frameStart;
        director->mainLoop(dt);
        if (!director->getRenderer()) {
            showEmptyFrame();
        }
        waitForNextFrame(frameStart);
    }
    // Closing the window and the game's own end both save first, as going to the background does.
    mk::Platform::enterBackground();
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
        if (!event.key.repeat && (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)) {
            mk::Director::getInstance()->postBackKey();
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
        if (sceneRenderer_) {
            sceneRenderer_->invalidate();
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        closing_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        finger_.cancel();
        if (!inBackground_) {
            inBackground_ = true;
            mk::Platform::enterBackground();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (inBackground_) {
            inBackground_ = false;
            mk::Platform::enterForeground();
        }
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
    if (!sceneRenderer_) {
        error = "the window is not open";
        return false;
    }
    return sceneRenderer_->saveScreenshot(path, error);
}

void WindowLoop::showEmptyFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

void WindowLoop::waitForNextFrame(Uint64 frameStart) const {
    const double left = mk::Director::getInstance()->getAnimationInterval() -
                        secondsBetween(frameStart, SDL_GetPerformanceCounter());
    if (left > 0.001) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}
