#pragma once

#include "FramePace.h"
#include "GameWindow.h"
#include "HostOptions.h"
#include "MouseFinger.h"
#include "WebFileSystem.h"
#include "mk/platform/Platform.h"

#include <SDL.h>
#include <memory>
#include <string>

/// The game in a browser page: the page's file system (content packed in "/Resources/", saves in
/// "/saves/" kept in IndexedDB), the canvas, the browser's frame pump, the mouse or the first
/// finger as the one finger, Escape as the back key.
///
/// The canvas fills the page (the page sizes it in CSS) and draws at the device's pixel ratio; the
/// director's frame (--screen) is letterboxed inside it as in a desktop window, so pointer
/// positions arrive in frame pixels. The page itself reports what SDL does not: going to the
/// background and back, and the browser's back gesture (see page.js).
class WebPlatform : public mk::Platform {
public:
    /// A platform for a run with the flags the page passed (--seed, --clock, --screen).
    explicit WebPlatform(HostOptions options);

    std::string writablePath() const override;
    std::vector<std::string> contentFolders() const override;
    mk::Size frameSize() const override;
    std::unique_ptr<mk::HostBridge> createHostBridge() override;
    std::optional<std::int64_t> wallClockStart() const override;
    /// Opens the canvas, starts the game and hands the frames to the browser. Returns 1 when the
    /// canvas cannot draw or the game refuses to start; otherwise never returns while the page lives.
    /// When the game ends itself the frames stop, the game saves as on going to the background and
    /// the page shows that it has ended.
    int pumpFrames() override;

    /// The page is hidden (another tab, the home screen, closing): the game saves, and the saves
    /// are copied out to IndexedDB.
    void pageHidden();
    /// The page is visible again; a post that took the player away counts as closed.
    void pageShown();

private:
    static void runFrame(void* self);
    bool openCanvas(std::string& error);
    void step();
    void end();
    void handle(const SDL_Event& event);

    HostOptions options_;
    WebFileSystem fileSystem_;
    GameWindow canvas_;
    FramePace pace_;
    MouseFinger finger_;
};
