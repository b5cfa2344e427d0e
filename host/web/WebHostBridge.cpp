/*
 * Passes the game's requests to the page's script functions and tells the game when a post is
 * over. post raises awaitingPost and starts the share; postingMayHaveClosed, called from the
 * page's side or by post itself when nothing opened, lowers it and sends the event that reports
 * the end.
 */
#include "WebHostBridge.h"

#include "ShareAddress.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"

#include <emscripten.h>

namespace {

const char* const TAG = "host";

// Set while a post waits for the player to come back to the page.
bool awaitingPost = false;

} // namespace

// The page's side of the bridge lives in bridge.js.
extern "C" {
int mimi_open_address(const char* address);
int mimi_share(const char* text, const char* address);
void mimi_vibrate(int milliseconds);
void mimi_copy_text(const char* text);
}

bool WebHostBridge::open(const std::string& address) {
    if (!ShareAddress::isOpenable(address)) {
        mk::logTagged(mk::Log::Priority::WARN, TAG, "not opened (not a web or file address): %s",
                      address.c_str());
        return false;
    }
    if (!mimi_open_address(address.c_str())) {
        mk::logTagged(mk::Log::Priority::WARN, TAG, "cannot open %s (the browser blocked the tab)",
                      address.c_str());
        return false;
    }
    mk::logTagged(mk::Log::Priority::INFO, TAG, "open %s", address.c_str());
    return true;
}

// The picture is not used; only the text is shared.
void WebHostBridge::postTweet(const std::string& text, const std::string&) {
    post(text, ShareAddress::twitter(text));
}

void WebHostBridge::postToFacebook(const std::string& text) {
    mimi_copy_text(text.c_str());
    post(text, ShareAddress::facebook(text));
}

void WebHostBridge::vibrate() {
    mk::logTagged(mk::Log::Priority::INFO, TAG, "vibration");
    mimi_vibrate(150);
}

void WebHostBridge::copyToClipboard(const std::string& text) {
    mimi_copy_text(text.c_str());
}

void WebHostBridge::post(const std::string& text, const std::string& address) {
    mk::logTagged(mk::Log::Priority::INFO, TAG, "post %s", address.c_str());
    // Raised before the share starts, so an answer that comes during the call is not lost.
    awaitingPost = true;
    // Nothing opened (a blocked tab): the posting screen counts as closed at once.
    if (!mimi_share(text.c_str(), address.c_str())) {
        postingMayHaveClosed();
    }
}

void WebHostBridge::postingMayHaveClosed() {
    if (!awaitingPost) {
        return;
    }
    // Lowered before the event is queued, so when the sheet closes and the page also becomes
    // visible, the game hears of it once.
    awaitingPost = false;
    mk::Director::getInstance()->performInMainThread([] {
        mk::log("callbackTwitter");
        mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ce_WaitTwitter");
    });
}
