#pragma once

#include "sdl/SdlRenderer.h"

#include <SDL.h>
#include <memory>

/// The window the game draws in, on the desktop and in a browser page: an SDL window, its renderer
/// and the scene renderer the director draws with, closed together. The director's frame keeps its
/// shape inside the window, with bars where the shapes differ (the renderer's logical size), so SDL
/// reports pointer positions in frame pixels.
class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow() { close(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Makes the window, `width` x `height` at `position` (both axes) with SDL's window `flags`;
    /// false when SDL cannot (SDL_GetError says why).
    bool create(int position, int width, int height, Uint32 flags);
    /// Makes the window's renderer with SDL's renderer `flags`; false when SDL cannot.
    bool createRenderer(Uint32 flags);
    /// Letterboxes the director's frame in the window, has the director draw there and opens the
    /// sound device.
    void startDrawing();
    /// Takes the scene renderer from the director and closes the renderer and the window.
    void close();

    /// The window's renderer, null before `createRenderer`.
    SDL_Renderer* renderer() const { return renderer_.get(); }
    /// The renderer the director draws with, null before `startDrawing`.
    mk::SdlRenderer* sceneRenderer() const { return sceneRenderer_.get(); }

private:
    struct DestroyWindow {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    struct DestroyRenderer {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;
    std::unique_ptr<mk::SdlRenderer> sceneRenderer_;
};
