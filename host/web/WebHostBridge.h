#pragma once

#include "ServiceBridge.h"

#include <string>

/// The host application's services in a browser page: addresses open in a new tab, a post goes to
/// the browser's share sheet where it has one (`navigator.share`) or else to the service's public
/// share page, vibration is `navigator.vibrate` and the clipboard is the browser's.
///
/// The "posting screen closed" answer (the custom event "ce_WaitTwitter") comes when the share
/// sheet closes, or when the page is visible again after the share page took the player away.
class WebHostBridge : public ServiceBridge {
public:
    /// The page tells that a post's share sheet closed or that the page is visible again.
    static void postingMayHaveClosed();

private:
    bool open(const std::string& address) override;
    void postTweet(const std::string& text, const std::string& picture) override;
    /// The share page takes only the link, so the text also goes to the clipboard to be pasted.
    void postToFacebook(const std::string& text) override;
    void vibrate() override;
    void copyToClipboard(const std::string& text) override;
    void post(const std::string& text, const std::string& address);
};
