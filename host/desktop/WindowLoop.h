#pragma once

#include "mk/events/Touch.h"
#include "mk/render/SdlRenderer.h"

#include <SDL.h>
#include <memory>
#include <string>

/// The game in a desktop window: real time, the mouse as the one finger, the keyboard's back keys.
///
/// The window has the shape of the director's frame, shrunk to fit the monitor and resizable; the
/// frame is letterboxed inside it (the SDL renderer's logical size), so mouse positions arrive in
/// frame pixels and the director turns them into design units. Losing the focus sends the game to
/// the background and regaining it brings it back; closing the window (or SIGINT / SIGTERM) sends
/// it to the background, so it saves, and ends the run.
class WindowLoop {
public:
    WindowLoop() = default;
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    /// Opens the window. False with a message when there is no display or SDL cannot make one.
    bool open(std::string& error);
    /// Starts the game and runs frames until the window closes or the game ends; returns the exit status.
    int run();

    /// Turns one SDL event into the game's input or lifecycle calls (called by `run`; open for tests).
    /// Mouse positions are frame pixels, as SDL reports them once the renderer's logical size is set.
    void handle(const SDL_Event& event);
    /// Whether the window was asked to close.
    bool isClosing() const { return closing_; }

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void touch(mk::TouchPhase phase, int x, int y);
    void showEmptyFrame();
    void waitForNextFrame(Uint64 frameStart) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<mk::SdlRenderer> sceneRenderer_;
    bool fingerDown_ = false;
    int lastX_ = 0;
    int lastY_ = 0;
    bool closing_ = false;
    bool inBackground_ = false;
};
