/*
 * Carries out the game's host calls on a desktop: addresses go to an opener, the clipboard and the
 * window shake go through SDL, and headless mode only logs them. A post has a second half: once
 * its page is opened, awaitingReturn_ is set, and the next focus gain seen by watchFocus queues
 * the event that tells the game the posting screen has closed. With no page to wait for, that
 * event is queued at once. Openers started as child processes are kept in children_ until a later
 * call or the destructor collects them.
 */
#include "DesktopHostBridge.h"

#include "ShareAddress.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"

#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Handed to the opener, so that it runs with the same environment as the game.
extern char** environ;

namespace {

const char* const TAG = "host";

// Window offsets of one vibration, one per frame.
const int SHAKE_OFFSETS[] = {8, -8, 6, -6, 4, -4, 2, -2, 0};

} // namespace

DesktopHostBridge::DesktopHostBridge(Mode mode, Opener opener) : mode_(mode), opener_(std::move(opener)) {}

DesktopHostBridge::~DesktopHostBridge() {
    // SDL holds this object's address for the watch and would go on calling it after the object is
    // gone.
    if (watching_) {
        SDL_DelEventWatch(&DesktopHostBridge::watchFocus, this);
    }
    reapFinishedChildren();
}

void DesktopHostBridge::call(const mk::HostCall& call) {
    // Done before every call so that finished openers do not pile up as zombie processes.
    reapFinishedChildren();
    ServiceBridge::call(call);
}

bool DesktopHostBridge::open(const std::string& address) {
    if (!ShareAddress::isOpenable(address)) {
        mk::logTagged(mk::Log::Priority::WARN, TAG, "not opened (not a web or file address): %s",
                      address.c_str());
        return false;
    }
    if (mode_ == Mode::HEADLESS) {
        mk::logTagged(mk::Log::Priority::INFO, TAG, "open %s", address.c_str());
        return true;
    }
    // An opener given to the constructor takes the place of xdg-open.
    if (!(opener_ ? opener_(address) : spawnXdgOpen(address))) {
        mk::logTagged(mk::Log::Priority::WARN, TAG, "cannot open %s", address.c_str());
        return false;
    }
    mk::logTagged(mk::Log::Priority::INFO, TAG, "open %s", address.c_str());
    return true;
}

bool DesktopHostBridge::spawnXdgOpen(const std::string& address) {
    // The address goes to the opener as one argument, never through a shell.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    // Returns an error number, 0 for success. Success means only that the child was started: what
    // xdg-open does later is not seen here.
    int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        return false;
    }
    children_.push_back(child);
    return true;
}

void DesktopHostBridge::postTweet(const std::string& text, const std::string& picture) {
    if (!picture.empty()) {
        mk::logTagged(mk::Log::Priority::INFO, TAG, "the web page takes no picture: %s left out",
                      picture.c_str());
    }
    post(ShareAddress::twitter(text));
}

void DesktopHostBridge::postToFacebook(const std::string& text) {
    post(ShareAddress::facebook(text));
}

void DesktopHostBridge::post(const std::string& address) {
    bool opened = open(address);
    if (mode_ == Mode::HEADLESS || !opened) {
        // No browser will take the focus away, so the posting screen counts as closed now.
        postPostingClosed();
        return;
    }
    // The watch is added once and stays until the destructor, however many posts follow;
    // awaitingReturn_ decides whether a focus gain counts.
    if (!watching_) {
        SDL_AddEventWatch(&DesktopHostBridge::watchFocus, this);
        watching_ = true;
    }
    awaitingReturn_ = true;
}

int DesktopHostBridge::watchFocus(void* self, SDL_Event* event) {
    auto* bridge = static_cast<DesktopHostBridge*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
        bridge->awaitingReturn_) {
        // Cleared first, so one post is answered by one event and later focus changes send
        // nothing.
        bridge->awaitingReturn_ = false;
        postPostingClosed();
    }
    // SDL ignores what an event watch returns, so the event still reaches the queue.
    return 0;
}

void DesktopHostBridge::postPostingClosed() {
    // Queued rather than dispatched on the spot, so listeners do not run inside the host call or
    // SDL's event watch.
    mk::Director::getInstance()->performInMainThread([] {
        mk::log("callbackTwitter");
        mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ce_WaitTwitter");
    });
}

void DesktopHostBridge::vibrate() {
    mk::logTagged(mk::Log::Priority::INFO, TAG, "vibration");
    // Without SDL's video part there is no window to ask for.
    if (mode_ == Mode::HEADLESS || !SDL_WasInit(SDL_INIT_VIDEO)) {
        return;
    }
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) {
        return;
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    // The id is passed on instead of the pointer, which would dangle if the window were destroyed
    // between two steps.
    shakeStep(SDL_GetWindowID(window), 0, x, y);
}

void DesktopHostBridge::shakeStep(Uint32 windowId, std::size_t step, int x, int y) {
    // One offset a frame, so the game keeps running while the window shakes; a window closed
    // meanwhile ends the shake.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window || step >= std::size(SHAKE_OFFSETS)) {
        return;
    }
    // Offsets count from the starting position, not from the last step: from x = 100 the window
    // goes to 108, 92, 106 and so on, and the final 0 puts it back at 100.
    SDL_SetWindowPosition(window, x + SHAKE_OFFSETS[step], y);
    mk::Director::getInstance()->performInMainThread([=] { shakeStep(windowId, step + 1, x, y); });
}

void DesktopHostBridge::copyToClipboard(const std::string& text) {
    if (mode_ == Mode::HEADLESS || !SDL_WasInit(SDL_INIT_VIDEO)) {
        mk::logTagged(mk::Log::Priority::INFO, TAG, "clipboard: %s", text.c_str());
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        mk::logTagged(mk::Log::Priority::WARN, TAG, "clipboard not set: %s", SDL_GetError());
    }
}

void DesktopHostBridge::reapFinishedChildren() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t child) {
                                       int status = 0;
                                       // With WNOHANG the result is 0 while the child still runs,
                                       // and it stays in the list. Its id (finished) or -1
                                       // (nothing to wait for) removes it, and the call never
                                       // blocks.
                                       return waitpid(child, &status, WNOHANG) != 0;
                                   }),
                    children_.end());
}
