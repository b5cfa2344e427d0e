#pragma once

#include "MouseFinger.h"
#include "sdl/SdlRenderer.h"

#include <SDL.h>
#include <memory>
#include <string>

/// The game in a browser page: the canvas, the browser's frame pump, the mouse or the first finger
/// as the one finger, Escape as the back key.
///
/// The canvas fills the page (the page sizes it in CSS) and draws at the device's pixel ratio; the
/// director's frame is letterboxed inside it as in a desktop window, so pointer positions arrive in
/// frame pixels. The page itself reports what SDL does not: going to the background and back, and
/// the browser's back gesture (see page.js), through `WebLifecycle`.
class WebLoop {
public:
    WebLoop() = default;
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    /// Opens the canvas with SDL's WebGL renderer, or its software renderer where the browser has no
    /// WebGL. False with a message when neither can draw.
    bool open(std::string& error);
    /// Starts the game and hands the frames to the browser; never returns while the page lives.
    void run();

    /// The page is hidden (another tab, the home screen, closing): the game saves, and the saves
    /// are copied out to IndexedDB.
    void enterBackground();
    /// The page is visible again; a post that took the player away counts as closed.
    void enterForeground();

private:
    static void frame(void* self);
    void step();
    void handle(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<mk::SdlRenderer> sceneRenderer_;
    Uint64 last_ = 0;
    MouseFinger finger_;
    bool inBackground_ = false;
};
