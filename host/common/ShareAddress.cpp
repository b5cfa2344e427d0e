/*
 * Builds the share addresses and decides which addresses may be opened. Both share pages put their
 * text through percentEncode, so that it stays one query value whatever characters it holds.
 */
#include "ShareAddress.h"

#include <algorithm>

namespace {

// rfind with position 0 can match only at the start, so the rest of the text is not searched.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The last blank-separated word of `text` that is a web address, or empty.
std::string lastWebAddress(const std::string& text) {
    std::string found;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(" \t\n", at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string word = text.substr(at, end - at);
        if (startsWith(word, "http://") || startsWith(word, "https://")) {
            // Later matches overwrite earlier ones, which leaves the last address.
            found = word;
        }
        // Steps over the blank. Two blanks in a row give an empty word, which matches neither
        // prefix.
        at = end + 1;
    }
    return found;
}

} // namespace

std::string ShareAddress::percentEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that bytes from 0x80 up shift to an index of 0 to 15: "é" in UTF-8 becomes
    // "%C3%A9".
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xf];
        }
    }
    return encoded;
}

std::string ShareAddress::twitter(const std::string& text) {
    return "https://twitter.com/intent/tweet?text=" + percentEncode(text);
}

std::string ShareAddress::facebook(const std::string& text) {
    return "https://www.facebook.com/sharer/sharer.php?u=" + percentEncode(lastWebAddress(text));
}

bool ShareAddress::isOpenable(const std::string& address) {
    bool knownScheme =
        startsWith(address, "http://") || startsWith(address, "https://") || startsWith(address, "file://");
    bool printable = std::none_of(address.begin(), address.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    return knownScheme && printable;
}
