#pragma once

#include "GameWindow.h"
#include "MouseFinger.h"
#include "mk/platform/Platform.h"

#include <SDL.h>
#include <string>

/// The game in a desktop window: real time, the mouse as the one finger, the keyboard's back keys.
///
/// The window has the shape of the director's frame, shrunk to fit the monitor and resizable; the
/// frame is letterboxed inside it (the SDL renderer's logical size), so mouse positions arrive in
/// frame pixels and the director turns them into design units. Losing the focus sends the game to
/// the background and regaining it brings it back; closing the window (or SIGINT / SIGTERM) sends
/// it to the background, so it saves, and ends the run.
///
/// A scripted run (`mimi --script FILE` without --headless) opens the window the same way but hands
/// the frames to a HeadlessLoop drawing in it: the script is then the only input, and the loop asks
/// the window only for its own events and its picture.
class WindowLoop {
public:
    /// A window whose focus sends `platform`'s game to the background and back.
    explicit WindowLoop(mk::Platform& platform) : platform_(platform) {}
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

    // For a scripted run (see HeadlessLoop) -----------------------------------------------------
    /// Takes the waiting SDL events and keeps only the window's own: closing and uncovering. The
    /// mouse, the keys and the focus are left out, so a run depends on its script alone.
    void handleScriptedEvents();
    /// Handles one SDL event of a scripted run (called by `handleScriptedEvents`; open for tests).
    void handleScripted(const SDL_Event& event);
    /// Draws the running scene and writes the window's picture (its pixel size, bars included) to
    /// `path` as PNG; false with a message when it cannot.
    bool screenshot(const std::string& path, std::string& error);

private:
    void handleWindowEvent(const SDL_WindowEvent& event);
    void showEmptyFrame();

    mk::Platform& platform_;
    GameWindow window_;
    MouseFinger finger_;
    bool closing_ = false;
};
