#pragma once

#include <cstddef>
#include <string>

/// The web addresses and the short link that the game leaves to its publisher, and how much memory
/// its pictures may keep, read from "settings.plist" in the content folder.
///
/// Each value falls back to its default (the one shipped in the file) when the file is missing or
/// unreadable, or when the key is absent, of the wrong kind or empty; every fallback is logged once
/// per read.
///
///     NativeLink::launchUrl(AppSettings::load().officialSiteUrl.c_str());
struct AppSettings {
    /// The official web site, opened by the settings' and the main menu's site buttons.
    std::string officialSiteUrl = "https://www.example.org/mimi/";
    /// The start-up information page: an address with a scheme, or a content file name.
    std::string infoPageUrl = "info.html";
    /// The campaign short link at the end of every post.
    std::string campaignShortLink = "https://example.org/pomel";
    /// The host of the LINE service's text-message address (scheme and host, no trailing slash).
    std::string lineHost = "https://line.example.org";
    /// The megabytes of decoded pictures the texture cache keeps for screens to come (a whole number
    /// from 16 to 1024). The default holds the main game's pictures with the pull-out's beside them,
    /// so that going between the two decodes nothing again.
    int textureBudgetMegabytes = 128;

    /// The settings as the content folder holds them now.
    static AppSettings load();

    /// The address of the information page for the web view: `infoPageUrl` itself when it has a
    /// scheme, otherwise the content file of that name as a file:// address (empty when the file
    /// is not there).
    std::string infoPageAddress() const;
    /// The LINE text-message prefix: `lineHost` followed by "/R/msg/text/".
    std::string linePrefix() const;
    /// `textureBudgetMegabytes` in bytes.
    std::size_t textureBudgetBytes() const;
};
