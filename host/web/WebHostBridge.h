#pragma once

#include "mk/host/HostBridge.h"

#include <string>

/// The host application's services in a browser page: addresses open in a new tab, a post goes to
/// the browser's share sheet where it has one (`navigator.share`) or else to the service's public
/// share page, vibration is `navigator.vibrate` and the clipboard is the browser's.
///
/// The "posting screen closed" answer (the custom event "ce_WaitTwitter") comes when the share
/// sheet closes, or when the page is visible again after the share page took the player away.
class WebHostBridge : public mk::HostBridge {
public:
    /// Carries out one of the game's host calls ("launchUrl", "launchUrlEncording", "launchTwitter",
    /// "launchFacebook", "vibration", "CopyClipBoard"); any other is dropped.
    void call(const mk::HostCall& call) override;

    /// The page tells that a post's share sheet closed or that the page is visible again.
    static void postingMayHaveClosed();

private:
    void open(const std::string& address);
    void post(const std::string& text, const std::string& address);
};
