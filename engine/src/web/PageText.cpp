#include "mk/web/PageText.h"

#include "PageBlockBuilder.h"
#include "PageStyleSheet.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace mk {

namespace {

const char REPLACEMENT[] = "\xEF\xBF\xBD"; // U+FFFD

// Elements whose content is never shown as text.
const char* const HIDDEN_ELEMENTS[] = {"script", "template", "noscript", "svg"};

// Elements that hold nothing: never open, so they never need closing.
const char* const VOID_ELEMENTS[] = {"area", "base", "col",   "embed",  "hr",    "img", "input",
                                     "link", "meta", "param", "source", "track", "wbr"};

// Elements that make their text bold.
const char* const BOLD_ELEMENTS[] = {"b", "strong", "th", "h1", "h2", "h3", "h4", "h5", "h6"};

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

// What an element is, as bits: hidden, void, block, bold (an element may be several).
enum ElementKind : unsigned { HIDDEN = 1, VOID = 2, BLOCK = 4, BOLD = 8 };

unsigned kindOf(const std::string& name) {
    static const std::unordered_map<std::string, unsigned> kinds = [] {
        std::unordered_map<std::string, unsigned> made;
        for (const char* n : HIDDEN_ELEMENTS) {
            made[n] |= HIDDEN;
        }
        for (const char* n : VOID_ELEMENTS) {
            made[n] |= VOID;
        }
        for (const char* n : BLOCK_ELEMENTS) {
            made[n] |= BLOCK;
        }
        for (const char* n : BOLD_ELEMENTS) {
            made[n] |= BOLD;
        }
        return made;
    }();
    auto found = kinds.find(name);
    return found == kinds.end() ? 0u : found->second;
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

// The colour of a link the page gives no colour of its own.
const Color4B LINK_COLOR{26, 95, 180, 255};
// Deeper nesting than this is read as if the extra elements were not there.
const std::size_t MAX_DEPTH = 256;
const std::size_t MAX_LINK = 2048;
const std::size_t MAX_RUN = 4096;
// Reading stops at the element past this many: a page of a few screens has a few hundred, and
// markup without end would otherwise cost its full length in the frame it arrives in.
const std::size_t MAX_ELEMENTS = 8192;

bool isHeading(const std::string& name) {
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// An absolute http or https address of printable ASCII, or "" (a tap never leaves for anything else).
std::string linkAddress(const std::string& href) {
    std::size_t first = href.find_first_not_of(" \t\r\n\f");
    if (first == std::string::npos) {
        return std::string();
    }
    std::string address = href.substr(first, href.find_last_not_of(" \t\r\n\f") - first + 1);
    if (!(startsWithAt(address, 0, "http://") || startsWithAt(address, 0, "https://")) ||
        address.size() > MAX_LINK) {
        return std::string();
    }
    for (char c : address) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            return std::string();
        }
    }
    return address;
}

// "&amp;" in an attribute's value, the one entity addresses carry.
std::string decodeAmpersands(std::string value) {
    for (std::size_t at = value.find("&amp;"); at != std::string::npos; at = value.find("&amp;", at + 1)) {
        value.erase(at + 1, 4);
    }
    return value;
}

// An open element and what it hands down.
struct Element {
    std::string name;
    PageStyle style;
    std::string link;
    bool block = false;
    /// 1 for <ul>, 2 for <ol>, 0 for any other.
    int list = 0;
    /// The items of an <ol> so far.
    int items = 0;
    /// A list item's marker until its first block takes it.
    std::string marker;
};

// The attributes of a tag that the view uses.
struct Attributes {
    std::string href;
    std::string classes;
    std::string style;
    std::string color;

    // Where the value of the attribute named by `length` bytes at `at` goes; null for one not used.
    std::string* slot(const std::string& html, std::size_t at, std::size_t length) {
        struct Named {
            const char* name;
            std::string Attributes::*value;
        };
        static const Named NAMES[] = {{"href", &Attributes::href},
                                      {"class", &Attributes::classes},
                                      {"style", &Attributes::style},
                                      {"color", &Attributes::color}};
        for (const Named& named : NAMES) {
            if (std::strlen(named.name) == length && startsWithAt(html, at, named.name)) {
                return &(this->*named.value);
            }
        }
        return nullptr;
    }
};

class Reducer {
public:
    Reducer(const std::string& html, std::size_t maxText)
        : html_(html), body_(maxText), title_(std::string::npos) {
        stack_.push_back(Element());
        updateSpan();
    }

    PageText run() {
        while (at_ < html_.size() && !body_.isFull() && elements_ <= MAX_ELEMENTS) {
            if (html_[at_] == '<' && readMarkup()) {
                continue;
            }
            readText(html_.size(), body_, span_);
        }
        PageText page;
        page.title = flatten(title_.finish());
        page.blocks = body_.finish();
        page.background = background_;
        page.text = plainText(page.blocks);
        return page;
    }

private:
    static std::string flatten(const std::vector<PageBlock>& blocks) {
        std::string text;
        for (const PageBlock& block : blocks) {
            for (const PageSpan& span : block.spans) {
                text += span.text;
            }
        }
        return text;
    }

    static std::string plainText(const std::vector<PageBlock>& blocks) {
        std::string text;
        for (const PageBlock& block : blocks) {
            text += text.empty() ? "" : "\n";
            for (const PageSpan& span : block.spans) {
                text += span.text;
            }
        }
        return text;
    }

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
        std::size_t attributesStart = k;
        at_ = endOfTag(k);
        if (closing) {
            closeTag(name);
        } else {
            openTag(name, attributesStart, at_);
        }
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

    // The attributes the view uses, read between `from` and `to` (the tag's attributes).
    Attributes attributes(std::size_t from, std::size_t to) const {
        Attributes found;
        std::size_t k = from;
        while (k < to) {
            while (k < to && (isSpace(html_[k]) || html_[k] == '/')) {
                ++k;
            }
            std::size_t nameStart = k;
            while (k < to && !isSpace(html_[k]) && html_[k] != '=' && html_[k] != '>' && html_[k] != '/') {
                ++k;
            }
            std::size_t nameEnd = k;
            while (k < to && isSpace(html_[k])) {
                ++k;
            }
            std::size_t valueStart = k;
            std::size_t valueEnd = k;
            if (k < to && html_[k] == '=') {
                ++k;
                while (k < to && isSpace(html_[k])) {
                    ++k;
                }
                char quote = k < to && (html_[k] == '"' || html_[k] == '\'') ? html_[k] : '\0';
                valueStart = quote ? k + 1 : k;
                valueEnd = valueStart;
                while (valueEnd < to && (quote ? html_[valueEnd] != quote
                                               : !isSpace(html_[valueEnd]) && html_[valueEnd] != '>')) {
                    ++valueEnd;
                }
                k = quote && valueEnd < to ? valueEnd + 1 : valueEnd;
            }
            if (nameEnd == nameStart) {
                ++k;
            } else if (std::string* value = found.slot(html_, nameStart, nameEnd - nameStart)) {
                *value = html_.substr(valueStart, valueEnd - valueStart);
            }
        }
        return found;
    }

    void openTag(const std::string& name, std::size_t attributesStart, std::size_t tagEnd) {
        unsigned kind = kindOf(name);
        if (kind & HIDDEN) {
            skipPastClosingTag(name);
        } else if (name == "style") {
            std::size_t end = findClosingTag(name);
            sheet_.add(html_.substr(at_, end - at_));
            skipPastClosingTag(name);
            applyPageRules();
        } else if (name == "title") {
            readTitle();
        } else if (name == "br") {
            body_.lineBreak();
        } else {
            if (kind & BLOCK) {
                body_.endBlock();
            }
            if (!(kind & VOID)) {
                closeImplied(name);
                push(name, kind, attributesStart, tagEnd);
            }
        }
    }

    // The rules for <html> and <body> hold for the whole page, also when it leaves those tags out
    // or its <style> stands before them: they go to what is open, which holds all that follows.
    void applyPageRules() {
        if (openCount_["body"] > 0) {
            return;
        }
        for (Element& element : stack_) {
            sheet_.apply("html", std::string(), element.style);
            sheet_.apply("body", std::string(), element.style);
            background_ = element.style.background.a ? element.style.background : background_;
        }
        updateSpan();
    }

    void closeTag(const std::string& name) {
        if (kindOf(name) & BLOCK) {
            body_.endBlock();
        }
        auto open = openCount_.find(name);
        if (open == openCount_.end() || open->second == 0) {
            return; // a stray end tag closes nothing
        }
        while (stack_.size() > 1) {
            bool found = stack_.back().name == name;
            pop();
            if (found) {
                break;
            }
        }
        updateSpan();
    }

    // A new list item ends the one before it, and a new paragraph the paragraph before it, as in
    // pages that never close them.
    void closeImplied(const std::string& name) {
        if (name != "li" && name != "p") {
            return;
        }
        for (std::size_t k = stack_.size(); k-- > 1;) {
            const std::string& open = stack_[k].name;
            if (open == name) {
                closeTag(name);
                return;
            }
            if (stack_[k].list || stack_[k].block) {
                return;
            }
        }
    }

    void push(const std::string& name, unsigned kind, std::size_t attributesStart, std::size_t tagEnd) {
        if (++elements_ > MAX_ELEMENTS || stack_.size() >= MAX_DEPTH) {
            return;
        }
        Attributes attributes = this->attributes(attributesStart, tagEnd);
        Element element;
        element.name = name;
        element.style = stack_.back().style;
        element.link = stack_.back().link;
        element.block = (kind & BLOCK) != 0;
        if (isHeading(name)) {
            element.style.fontSize = 0.0f; // a heading is larger than the text around it, not its size
        }
        if (kind & BOLD) {
            element.style.bold = true;
        }
        if (name == "a") {
            std::string link = linkAddress(decodeAmpersands(attributes.href));
            if (!link.empty()) {
                element.link = link;
                element.style.color = LINK_COLOR;
            }
        }
        if (name == "font") {
            if (!attributes.color.empty()) {
                element.style.applyDeclarations("color:" + attributes.color);
            }
        }
        sheet_.apply(name, attributes.classes, element.style);
        element.style.applyDeclarations(attributes.style);
        if (name == "html" || name == "body") {
            background_ = element.style.background.a ? element.style.background : background_;
        }
        element.list = name == "ul" ? 1 : name == "ol" ? 2 : 0;
        if (name == "li") {
            element.marker = listMarker();
        }
        stack_.push_back(std::move(element));
        ++openCount_[name];
        updateSpan();
    }

    void pop() {
        --openCount_[stack_.back().name];
        stack_.pop_back();
    }

    // "・" in a list, the item's number in a numbered one.
    std::string listMarker() {
        for (std::size_t k = stack_.size(); k-- > 1;) {
            if (stack_[k].list == 2) {
                return std::to_string(++stack_[k].items) + ".";
            }
            if (stack_[k].list == 1) {
                break;
            }
        }
        return "・";
    }

    void updateSpan() {
        const Element& top = stack_.back();
        span_.bold = top.style.bold;
        span_.color = top.style.color;
        span_.link = top.link;
    }

    // The shape of a block that starts here: the innermost heading or list item decides its kind.
    PageBlock nextBlock() {
        PageBlock block;
        block.alignment = stack_.back().style.alignment;
        block.fontSize = stack_.back().style.fontSize;
        for (std::size_t k = stack_.size(); k-- > 1;) {
            Element& element = stack_[k];
            if (isHeading(element.name)) {
                block.kind = PageBlock::Kind::HEADING;
                block.level = element.name[1] - '0';
                return block;
            }
            if (element.name == "li") {
                block.kind = PageBlock::Kind::LIST_ITEM;
                block.marker = std::move(element.marker);
                element.marker.clear();
                for (std::size_t j = 1; j < k; ++j) {
                    block.level += stack_[j].list ? 1 : 0;
                }
                block.level = std::max(block.level, 1);
                return block;
            }
        }
        return block;
    }

    void readTitle() {
        std::size_t end = findClosingTag("title");
        PageBlockBuilder& target = titleSeen_ ? ignored_ : title_;
        titleSeen_ = true;
        PageSpan plain;
        while (at_ < end) {
            readText(end, target, plain);
        }
        skipPastClosingTag("title");
    }

    // Where "</name" starts from the current position (the end of the page when it is missing).
    std::size_t findClosingTag(const std::string& name) const {
        std::string closing = "</" + name;
        for (std::size_t k = html_.find('<', at_); k != std::string::npos; k = html_.find('<', k + 1)) {
            if (startsWithAt(html_, k, closing.c_str())) {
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

    // The end of the run of plain characters from `from` (none of '<', '&', white space, controls,
    // bytes that are not UTF-8), before `end`.
    std::size_t plainRunEnd(std::size_t from, std::size_t end) const {
        std::size_t k = from;
        // In pieces, so that a page of one endless word stops soon after the text that is kept.
        while (k < end && k - from < MAX_RUN) {
            auto c = static_cast<unsigned char>(html_[k]);
            if (c >= 0x80) {
                std::size_t length = utf8SequenceLength(html_, k);
                if (length == 0 || k + length > end || isC1Control(k, end)) {
                    return k;
                }
                k += length;
            } else if (c <= 0x20 || c == 0x7F || c == '<' || c == '&') {
                return k;
            } else {
                ++k;
            }
        }
        return k;
    }

    // U+0080 to U+009F, which show as nothing like the other controls.
    bool isC1Control(std::size_t at, std::size_t end) const {
        return at + 2 <= end && static_cast<unsigned char>(html_[at]) == 0xC2 &&
               static_cast<unsigned char>(html_[at + 1]) >= 0x80 &&
               static_cast<unsigned char>(html_[at + 1]) <= 0x9F;
    }

    void blockFor(PageBlockBuilder& out) {
        if (&out == &body_ && !out.isBlockOpen()) {
            out.setNextBlock(nextBlock());
        }
    }

    // Reads one piece of text before `end`: a run of characters, an entity, white space or a stray byte.
    void readText(std::size_t end, PageBlockBuilder& out, const PageSpan& style) {
        std::size_t run = plainRunEnd(at_, end);
        if (run > at_) {
            blockFor(out);
            out.append(html_.data() + at_, run - at_, style);
            at_ = run;
            return;
        }
        char c = html_[at_];
        if (isSpace(c)) {
            out.space();
            ++at_;
        } else if (c == '&') {
            std::string decoded = readEntity(end);
            if (decoded.size() == 1 && isSpace(decoded[0])) {
                out.space(); // an encoded space, line feed or tab is white space like any other
            } else if (!decoded.empty()) {
                blockFor(out);
                out.append(decoded.data(), decoded.size(), style);
            }
        } else if (static_cast<unsigned char>(c) < 0x80) {
            ++at_; // control characters show as nothing, and so does a '<' (only text when it starts no tag)
            if (c == '<') {
                blockFor(out);
                out.append("<", 1, style);
            }
        } else if (isC1Control(at_, end)) {
            at_ += 2;
        } else {
            blockFor(out);
            out.append(REPLACEMENT, 3, style);
            ++at_;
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
    PageBlockBuilder body_;
    PageBlockBuilder title_;
    PageBlockBuilder ignored_{0};
    bool titleSeen_ = false;
    PageStyleSheet sheet_;
    std::vector<Element> stack_;
    std::unordered_map<std::string, int> openCount_;
    PageSpan span_;
    Color4B background_{0, 0, 0, 0};
    std::size_t elements_ = 0;
};

} // namespace

float PageText::shownFontSize(float pixels) {
    float best = FONT_SIZES[0];
    for (float size : FONT_SIZES) {
        if (std::fabs(size - pixels) <= std::fabs(best - pixels)) {
            best = size;
        }
    }
    return best;
}

PageText PageText::fromHtml(const std::string& html, std::size_t maxText) {
    return Reducer(html, maxText).run();
}

} // namespace mk
