#pragma once

#include <string>

/// The web addresses every host hands to a browser for the game's posts and links.
class ShareAddress {
public:
    /// `text` with every byte but letters, digits and "-._~" written as %XX (UTF-8 stays UTF-8).
    static std::string percentEncode(const std::string& text);
    /// The Twitter web page that opens a post holding `text`.
    static std::string twitter(const std::string& text);
    /// The Facebook web share page for the last web address in `text` (the post's link); the text
    /// itself goes to the clipboard for the player to paste.
    static std::string facebook(const std::string& text);
    /// Whether `address` may be handed to the browser: http, https or file, without control characters.
    static bool isOpenable(const std::string& address);
};
