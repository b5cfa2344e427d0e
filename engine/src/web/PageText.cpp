#include "mk/web/PageText.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace mk {

namespace {

const char REPLACEMENT[] = "\xEF\xBF\xBD"; // U+FFFD

// Elements whose content is never shown as text.
const char* const HIDDEN_ELEMENTS[] = {"script", "style", "template"};

// Elements that stand on lines of their own.
const char* const BLOCK_ELEMENTS[] = {
    "address", "article", "aside", "blockquote", "body",     "caption",    "center", "dd",      "details",
    "dialog",  "div",     "dl",    "dt",         "fieldset", "figcaption", "figure", "footer",  "form",
    "h1",      "h2",      "h3",    "h4",         "h5",       "h6",         "header", "hr",      "html",
    "li",      "main",    "nav",   "ol",         "option",   "p",          "pre",    "section", "summary",
    "table",   "tbody",   "td",    "tfoot",      "th",       "thead",      "tr",     "ul"};

struct Entity {
    const char* name;
    std::uint32_t codePoint;
};

const Entity NAMED_ENTITIES[] = {
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
    {"nbsp", ' '},     {"copy", 0x00A9},   {"reg", 0x00AE},    {"trade", 0x2122},  {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013},  {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"laquo", 0x00AB},  {"raquo", 0x00BB},  {"middot", 0x00B7}, {"bull", 0x2022},
    {"times", 0x00D7}, {"divide", 0x00F7}, {"yen", 0x00A5},    {"euro", 0x20AC},   {"pound", 0x00A3},
    {"cent", 0x00A2},  {"deg", 0x00B0},    {"plusmn", 0x00B1}, {"sect", 0x00A7},   {"para", 0x00B6},
    {"larr", 0x2190},  {"rarr", 0x2192},   {"uarr", 0x2191},   {"darr", 0x2193},   {"hearts", 0x2665},
    {"star", 0x2606},  {"emsp", ' '},      {"ensp", ' '},      {"thinsp", ' '}};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool startsWithAt(const std::string& s, std::size_t at, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (at + n > s.size()) {
        return false;
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (lower(s[at + k]) != prefix[k]) {
            return false;
        }
    }
    return true;
}

bool isOneOf(const std::string& name, const char* const* names, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        if (name == names[k]) {
            return true;
        }
    }
    return false;
}

bool isControl(std::uint32_t cp) {
    return (cp < 0x20 && !isSpace(char(cp))) || (cp >= 0x7F && cp <= 0x9F);
}

// Controls show as nothing, like the raw bytes.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out += REPLACEMENT;
    } else if (isControl(cp)) {
        return;
    } else if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at `at` (shortest form, no surrogates), or 0.
std::size_t utf8SequenceLength(const std::string& s, std::size_t at) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (byte(at + k) & 0x3F);
    }
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    return overlong || invalid ? 0 : length;
}

// Lines of text as they are built: white space collapses, line breaks come from the markup only.
class TextBuilder {
public:
    TextBuilder() : lines_(1) {}

    void space() { spacePending_ = true; }

    void append(const std::string& piece) {
        if (spacePending_ && !lines_.back().empty()) {
            lines_.back() += ' ';
        }
        spacePending_ = false;
        lines_.back() += piece;
    }

    // `forced` (a <br>) always starts a line; a block edge only ends a line that has text.
    void lineBreak(bool forced) {
        spacePending_ = false;
        if (forced || !lines_.back().empty()) {
            lines_.emplace_back();
        }
    }

    // The lines trimmed, without blank lines at either end or two in a row.
    std::string text() const {
        std::string out;
        bool blankPending = false;
        for (const std::string& raw : lines_) {
            std::size_t first = raw.find_first_not_of(' ');
            std::string line = first == std::string::npos ? std::string() : raw.substr(first);
            line.erase(line.find_last_not_of(' ') + 1);
            if (line.empty()) {
                blankPending = !out.empty();
                continue;
            }
            if (!out.empty()) {
                out += blankPending ? "\n\n" : "\n";
            }
            blankPending = false;
            out += line;
        }
        return out;
    }

private:
    std::vector<std::string> lines_;
    bool spacePending_ = false;
};

class Reducer {
public:
    explicit Reducer(const std::string& html) : html_(html) {}

    PageText run() {
        while (at_ < html_.size()) {
            if (html_[at_] == '<' && readMarkup()) {
                continue;
            }
            readText(html_.size(), body_);
        }
        return PageText{title_.text(), body_.text()};
    }

private:
    // Reads a comment, declaration or tag at '<'; false when the '<' is plain text ("a < b").
    bool readMarkup() {
        if (startsWithAt(html_, at_, "<!--")) {
            skipPast("-->", at_ + 4);
            return true;
        }
        char next = at_ + 1 < html_.size() ? html_[at_ + 1] : '\0';
        if (next == '!' || next == '?') {
            skipPast(">", at_ + 2);
            return true;
        }
        bool closing = next == '/';
        std::size_t nameStart = at_ + (closing ? 2 : 1);
        if (nameStart >= html_.size() || !isAsciiLetter(html_[nameStart])) {
            return false;
        }
        std::string name;
        std::size_t k = nameStart;
        while (k < html_.size() && (isAsciiLetter(html_[k]) || isAsciiDigit(html_[k]))) {
            name += lower(html_[k++]);
        }
        at_ = endOfTag(k);
        handleTag(name, closing);
        return true;
    }

    // The position after the '>' that ends a tag, stepping over quoted attribute values.
    std::size_t endOfTag(std::size_t from) const {
        char quote = '\0';
        for (std::size_t k = from; k < html_.size(); ++k) {
            char c = html_[k];
            if (quote) {
                if (c == quote) {
                    quote = '\0';
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return k + 1;
            }
        }
        return html_.size();
    }

    void handleTag(const std::string& name, bool closing) {
        if (!closing && isOneOf(name, HIDDEN_ELEMENTS, std::size(HIDDEN_ELEMENTS))) {
            skipPastClosingTag(name);
        } else if (!closing && name == "title") {
            std::size_t end = findClosingTag(name);
            TextBuilder& target = titleSeen_ ? ignored_ : title_;
            titleSeen_ = true;
            while (at_ < end) {
                readText(end, target);
            }
            skipPastClosingTag(name);
        } else if (name == "br") {
            body_.lineBreak(true);
        } else if (isOneOf(name, BLOCK_ELEMENTS, std::size(BLOCK_ELEMENTS))) {
            body_.lineBreak(false);
        }
    }

    // Where "</name" starts from the current position (the end of the page when it is missing).
    std::size_t findClosingTag(const std::string& name) const {
        std::string closing = "</" + name;
        for (std::size_t k = at_; k < html_.size(); ++k) {
            if (html_[k] == '<' && startsWithAt(html_, k, closing.c_str())) {
                return k;
            }
        }
        return html_.size();
    }

    void skipPastClosingTag(const std::string& name) {
        std::size_t start = findClosingTag(name);
        at_ = start >= html_.size() ? start : endOfTag(start + 2 + name.size());
    }

    void skipPast(const char* terminator, std::size_t from) {
        std::size_t found = html_.find(terminator, from);
        at_ = found == std::string::npos ? html_.size() : found + std::strlen(terminator);
    }

    // Reads one piece of text before `end`: an entity, white space, a character or a stray byte.
    void readText(std::size_t end, TextBuilder& out) {
        char c = html_[at_];
        if (isSpace(c)) {
            out.space();
            ++at_;
        } else if (c == '&') {
            std::string decoded = readEntity(end);
            if (decoded.size() == 1 && decoded[0] != ' ' && isSpace(decoded[0])) {
                out.space(); // an encoded line feed or tab is white space like any other
            } else if (!decoded.empty()) {
                out.append(decoded);
            }
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            ++at_; // control characters show as nothing
        } else if (static_cast<unsigned char>(c) < 0x80) {
            out.append(std::string(1, c));
            ++at_;
        } else {
            std::size_t length = utf8SequenceLength(html_, at_);
            if (length == 0 || at_ + length > end) {
                out.append(REPLACEMENT);
                ++at_;
            } else {
                bool c1Control = length == 2 && static_cast<unsigned char>(c) == 0xC2 &&
                                 static_cast<unsigned char>(html_[at_ + 1]) <= 0x9F;
                if (!c1Control) {
                    out.append(html_.substr(at_, length));
                }
                at_ += length;
            }
        }
    }

    // Decodes the entity at '&'; an unknown or malformed one stands for itself.
    std::string readEntity(std::size_t end) {
        std::size_t k = at_ + 1;
        std::string decoded;
        if (k < end && html_[k] == '#') {
            ++k;
            bool hex = k < end && (html_[k] == 'x' || html_[k] == 'X');
            k += hex ? 1 : 0;
            std::uint32_t cp = 0;
            std::size_t digits = 0;
            for (; k < end; ++k, ++digits) {
                char d = lower(html_[k]);
                int value = isAsciiDigit(d) ? d - '0' : (hex && d >= 'a' && d <= 'f') ? d - 'a' + 10 : -1;
                if (value < 0) {
                    break;
                }
                // Past the last code point the value only needs to stay out of range.
                cp = cp > 0x10FFFF ? cp : cp * (hex ? 16 : 10) + std::uint32_t(value);
            }
            if (digits == 0) {
                ++at_;
                return "&";
            }
            if (k < end && html_[k] == ';') {
                ++k;
            }
            appendUtf8(decoded, cp);
            at_ = k;
            return decoded;
        }
        std::string name;
        while (k < end && name.size() < 8 && (isAsciiLetter(html_[k]) || isAsciiDigit(html_[k]))) {
            name += html_[k++];
        }
        if (k < end && html_[k] == ';') {
            for (const Entity& entity : NAMED_ENTITIES) {
                if (name == entity.name) {
                    appendUtf8(decoded, entity.codePoint);
                    at_ = k + 1;
                    return decoded;
                }
            }
        }
        ++at_;
        return "&";
    }

    const std::string& html_;
    std::size_t at_ = 0;
    TextBuilder body_;
    TextBuilder title_;
    TextBuilder ignored_;
    bool titleSeen_ = false;
};

} // namespace

PageText PageText::fromHtml(const std::string& html) {
    return Reducer(html).run();
}

} // namespace mk
