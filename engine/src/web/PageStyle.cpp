/*
 * Reads inline style declarations into a PageStyle. The text is split at semicolons, each name and
 * value is trimmed and lower-cased, and the value then goes to the parser its property needs.
 * Declarations apply in order, so a later one overrides an earlier one for the same field. Unknown
 * properties and values that cannot be read leave the style as it was, which relies on the colour
 * parsers writing their result only on success.
 */
#include "PageStyle.h"

#include "mk/web/PageText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace mk {

namespace {

struct NamedColor {
    const char* name;
    Color4B color;
};

const NamedColor NAMED_COLORS[] = {
    {"black", {0, 0, 0, 255}},      {"white", {255, 255, 255, 255}},  {"gray", {128, 128, 128, 255}},
    {"grey", {128, 128, 128, 255}}, {"silver", {192, 192, 192, 255}}, {"red", {255, 0, 0, 255}},
    {"maroon", {128, 0, 0, 255}},   {"orange", {255, 165, 0, 255}},   {"yellow", {255, 255, 0, 255}},
    {"green", {0, 128, 0, 255}},    {"teal", {0, 128, 128, 255}},     {"blue", {0, 0, 255, 255}},
    {"navy", {0, 0, 128, 255}},     {"purple", {128, 0, 128, 255}},   {"pink", {255, 192, 203, 255}},
    {"brown", {165, 42, 42, 255}}};

std::string trimmedLower(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string::npos) {
        return std::string();
    }
    std::size_t last = text.find_last_not_of(" \t\r\n\f");
    std::string out = text.substr(first, last - first + 1);
    // Only ASCII letters change, whatever the locale, so the bytes of UTF-8 text stay intact.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return out;
}

// Expects lower case, which trimmedLower has already ensured; -1 marks any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

bool parseHex(const std::string& hex, Color4B& color) {
    int d[6];
    for (std::size_t k = 0; k < hex.size(); ++k) {
        // The length test comes first, so a seventh digit is refused before it could be written
        // past the end of d.
        if (k >= 6 || (d[k] = hexDigit(hex[k])) < 0) {
            return false;
        }
    }
    if (hex.size() == 3) {
        // One digit stands for two equal ones, and 17 times it gives that byte: "f80" becomes 255,
        // 136, 0.
        color = Color4B{std::uint8_t(d[0] * 17), std::uint8_t(d[1] * 17), std::uint8_t(d[2] * 17), 255};
        return true;
    }
    if (hex.size() == 6) {
        color = Color4B{std::uint8_t(d[0] * 16 + d[1]), std::uint8_t(d[2] * 16 + d[3]),
                        std::uint8_t(d[4] * 16 + d[5]), 255};
        return true;
    }
    return false;
}

// "rgb(1, 2, 3)"; channels past 255 are 255.
bool parseRgb(const std::string& value, Color4B& color) {
    if (value.compare(0, 4, "rgb(") != 0 || value.back() != ')') {
        return false;
    }
    long channel[3];
    const char* at = value.c_str() + 4;
    for (long& c : channel) {
        char* end = nullptr;
        c = std::strtol(at, &end, 10);
        // No digits were read, so a channel is missing, as in "rgb(1, 2)", and the whole colour is
        // refused.
        if (end == at) {
            return false;
        }
        at = end + std::strspn(end, " ,");
    }
    auto clamp = [](long c) { return std::uint8_t(std::clamp(c, 0L, 255L)); };
    color = Color4B{clamp(channel[0]), clamp(channel[1]), clamp(channel[2]), 255};
    return true;
}

// The first colour in a value ("#fff7fb", "red", "rgb(0,0,0)", or "#fff url(x) no-repeat").
bool parseColor(const std::string& value, Color4B& color) {
    // With no space in the value, find gives npos and the whole value is taken.
    std::string first = value.substr(0, value.find(' '));
    if (value.compare(0, 4, "rgb(") == 0) {
        // Cut from the whole value, since the channels may have spaces between them. Without a ")"
        // npos + 1 wraps to 0, and parseRgb refuses the empty string at its first test, before
        // back() could be called on it.
        return parseRgb(value.substr(0, value.find(')') + 1), color);
    }
    if (!first.empty() && first[0] == '#') {
        return parseHex(first.substr(1), color);
    }
    for (const NamedColor& named : NAMED_COLORS) {
        if (first == named.name) {
            color = named.color;
            return true;
        }
    }
    return false;
}

void applyOne(const std::string& property, const std::string& value, PageStyle& style) {
    if (property == "color") {
        parseColor(value, style.color);
    } else if (property == "background-color" || property == "background") {
        parseColor(value, style.background);
    } else if (property == "font-weight") {
        if (value == "bold" || value == "bolder") {
            style.bold = true;
        } else if (value == "normal" || value == "lighter") {
            style.bold = false;
        } else if (value.size() == 3 && value[1] == '0' && value[2] == '0' && value[0] >= '1' &&
                   value[0] <= '9') {
            // Of the weights 100 to 900, those from 600 up are bold: "500" is not, "700" is.
            style.bold = value[0] >= '6';
        }
    } else if (property == "font-size") {
        char* end = nullptr;
        float px = std::strtof(value.c_str(), &end);
        // Only a number directly followed by "px" counts, so "1.5em" and a bare "20" are ignored.
        // Comparing px with itself rejects NaN, which strtof can return for text such as "nanpx".
        if (end != value.c_str() && std::strcmp(end, "px") == 0 && px == px) {
            style.fontSize = PageText::shownFontSize(px);
        }
    } else if (property == "text-align") {
        if (value == "center") {
            style.alignment = TextHAlignment::CENTER;
        } else if (value == "right") {
            style.alignment = TextHAlignment::RIGHT;
        } else if (value == "left") {
            style.alignment = TextHAlignment::LEFT;
        }
    }
}

} // namespace

void PageStyle::applyDeclarations(const std::string& declarations) {
    std::size_t start = 0;
    while (start < declarations.size()) {
        std::size_t end = declarations.find(';', start);
        // The last declaration needs no semicolon; start then moves past the end and the loop
        // stops.
        end = end == std::string::npos ? declarations.size() : end;
        std::string declaration = declarations.substr(start, end - start);
        std::size_t colon = declaration.find(':');
        if (colon != std::string::npos) {
            std::string value = trimmedLower(declaration.substr(colon + 1));
            std::size_t important = value.find("!important");
            if (important != std::string::npos) {
                // Trimmed again because the cut leaves the space before the mark: "red !important"
                // becomes "red", which the exact comparisons in applyOne need.
                value = trimmedLower(value.substr(0, important));
            }
            if (!value.empty()) {
                applyOne(trimmedLower(declaration.substr(0, colon)), value, *this);
            }
        }
        start = end + 1;
    }
}

} // namespace mk
