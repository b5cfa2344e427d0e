#pragma once

#include "ServiceBridge.h"

#include <SDL.h>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

/// The host application's services on the desktop: addresses open in the user's browser, the
/// sharing services' posting screens are their public web share pages, vibration shakes the window.
///
/// The host's "posting screen closed" answer (the custom event "ce_WaitTwitter", posted onto the
/// main loop) comes when the window has the focus again after a post, that is when the player
/// comes back from the browser. Headless, nothing leaves the machine: every call is only logged and
/// the answer to a post comes at once.
class DesktopHostBridge : public ServiceBridge {
public:
    enum class Mode {
        /// A window on a display: browser, clipboard and shaking are real.
        WINDOW,
        /// No display: calls are logged, nothing is opened.
        HEADLESS,
    };

    /// Hands an address to the browser; false when it could not be started.
    using Opener = std::function<bool(const std::string& address)>;

    /// A bridge for `mode`; in a window addresses go to `opener` (empty: `xdg-open`).
    explicit DesktopHostBridge(Mode mode, Opener opener = {});
    ~DesktopHostBridge() override;
    DesktopHostBridge(const DesktopHostBridge&) = delete;
    DesktopHostBridge& operator=(const DesktopHostBridge&) = delete;

    void call(const mk::HostCall& call) override;
    /// The mode the bridge was made for.
    Mode mode() const { return mode_; }

private:
    static int watchFocus(void* self, SDL_Event* event);
    static void postPostingClosed();
    static void shakeStep(Uint32 windowId, std::size_t step, int x, int y);

    bool open(const std::string& address) override;
    /// The web page takes the text only: a picture is left out (and logged).
    void postTweet(const std::string& text, const std::string& picture) override;
    void postToFacebook(const std::string& text) override;
    void vibrate() override;
    void copyToClipboard(const std::string& text) override;

    bool spawnXdgOpen(const std::string& address);
    void post(const std::string& address);
    void reapFinishedChildren();

    Mode mode_;
    Opener opener_;
    bool watching_ = false;
    bool awaitingReturn_ = false;
    std::vector<pid_t> children_;
};
