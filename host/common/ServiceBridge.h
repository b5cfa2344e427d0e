#pragma once

#include "mk/host/HostBridge.h"

#include <string>

/// The game's host calls as the hosts that carry them out themselves read them (the desktop, the
/// browser page): each call names one service, and the host provides each service its own way.
class ServiceBridge : public mk::HostBridge {
public:
    /// Hands one of the game's host calls ("launchUrl", "launchUrlEncording", "launchTwitter",
    /// "launchFacebook", "vibration", "CopyClipBoard") to its service; any other is dropped.
    void call(const mk::HostCall& call) override;

private:
    // The services, each called only from `call`.

    /// Opens a web or file address; false when it was refused or could not be opened.
    virtual bool open(const std::string& address) = 0;
    /// Offers `text` for a short post; `picture` is the file of a screenshot to go with it (empty: none).
    virtual void postTweet(const std::string& text, const std::string& picture) = 0;
    /// Offers `text`, which holds the post's link, for a post on the social network.
    virtual void postToFacebook(const std::string& text) = 0;
    /// Shakes the device once.
    virtual void vibrate() = 0;
    /// Puts `text` on the clipboard.
    virtual void copyToClipboard(const std::string& text) = 0;
};
