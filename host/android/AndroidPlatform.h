#pragma once

#include "FirstFinger.h"
#include "GameWindow.h"
#include "mk/platform/Platform.h"

#include <SDL.h>
#include <memory>
#include <string>

/// The game on an Android phone, over SDL's Android backend. SDL's activity owns the surface and
/// runs the program's main on a thread of its own; this platform opens the screen there, keeps the
/// saves in the app's internal storage, reads the content from the APK's assets (SDL_RWops opens a
/// bare name among them) and writes the log to Android's log.
///
/// Input and lifecycle arrive as SDL events: the first finger is the touch, the back key asks the
/// game's question, and going to the background saves, as the desktop does when it loses the window.
/// While the app is in the background SDL holds the thread inside its event pump, so no frame runs.
class AndroidPlatform : public mk::Platform {
public:
    /// `internalStorage` is the app's own folder (SDL_AndroidGetInternalStoragePath on a phone).
    explicit AndroidPlatform(std::string internalStorage);
    AndroidPlatform(const AndroidPlatform&) = delete;
    AndroidPlatform& operator=(const AndroidPlatform&) = delete;

    /// Sets SDL up for the phone and opens the whole screen with its renderer and the sound device;
    /// false with a message when SDL cannot. Called before `install`, which asks for the frame.
    bool open(std::string& error);

    std::string writablePath() const override;
    /// Bare names: SDL looks them up among the APK's assets.
    std::vector<std::string> contentFolders() const override;
    /// The screen in pixels once `open` has succeeded (none before).
    mk::Size frameSize() const override;
    mk::Log::Sink logSink() override;
    /// The bridge to the activity's static methods, found when the library was loaded.
    std::unique_ptr<mk::HostBridge> createHostBridge() override;
    int pumpFrames() override;

    /// Starts the engine and the game over when SDL runs the program again in a process that ran it
    /// before: the activity opened again after the game ended, before Android ended the process.
    /// The program's start calls it first.
    static void forgetEarlierRun();

    /// Handles the waiting SDL events, then runs one frame of `dt` seconds (the game stops its own
    /// frames in the background); false once the program is to stop (called by `pumpFrames`; open
    /// for tests).
    bool step(float dt);
    /// Turns one SDL event into the game's input or lifecycle (called by `step`; open for tests).
    void handle(const SDL_Event& event);

private:
    std::string internalStorage_;
    GameWindow window_;
    mk::Size frame_;
    FirstFinger finger_;
    bool closing_ = false;
};
