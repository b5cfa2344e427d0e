/*
 * Converts UTF-8 text to UTF-16. A loop over the bytes decodes one code point at a time and
 * appends it as one or two 16-bit units; broken input turns into U+FFFD instead of stopping the
 * conversion.
 */
#include "mk/host/Utf16.h"

namespace mk {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one code point at `i`, moving `i` past it; malformed input yields the replacement character.
char32_t decodeOne(const std::string& text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0) {
        ++i;
        return REPLACEMENT;
    }
    if (i + length > text.size()) {
        // A sequence cut short by the end of the text is one broken character, not several.
        for (++i; i < text.size() && (byte(i) & 0xC0) == 0x80; ++i) {
        }
        return REPLACEMENT;
    }
    // The mask keeps the payload bits of the lead byte: for three bytes 0xFF >> 4 is 0x0F, so 0xE2
    // gives 2.
    char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // The offending byte is not consumed, so C3 41 yields a replacement and then A.
            i += k;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    static const char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = cp < SMALLEST[length];
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return overlong || surrogate || cp > 0x10FFFF ? REPLACEMENT : cp;
}

} // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // No sequence yields more units than it has bytes, so the appends never reallocate.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = decodeOne(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, giving the pair D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

} // namespace mk
