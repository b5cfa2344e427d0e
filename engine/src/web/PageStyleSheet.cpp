/*
 * Files the declarations of <style> text under normalized selector keys and later replays them
 * onto an element's style. Adding strips comments, cuts the text at braces and splits selector
 * groups at commas; a piece that yields no key is dropped. Applying builds keys of the same three
 * forms from a tag and its classes, so both sides must spell them alike. Rules from repeated adds
 * pile up in one map under one shared count, and an element gets only those added before its style
 * is applied.
 */
#include "PageStyleSheet.h"

namespace mk {

namespace {

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
}

// "p", ".foot" or "p.foot" (the element's name in lower case), or "" for any other selector.
std::string simpleSelector(const std::string& selector) {
    std::string key;
    bool inClass = false;
    for (char c : trimmed(selector)) {
        // A second dot falls through to the next test and rejects the selector, so "p.a.b" gives
        // "".
        if (c == '.' && !inClass) {
            inClass = true;
        } else if (!isNameCharacter(c)) {
            return std::string();
        } else if (!inClass && c >= 'A' && c <= 'Z') {
            // Only the element part is lowered; a class keeps its case, so "P.Foot" becomes
            // "p.Foot".
            c = char(c - 'A' + 'a');
        }
        key += c;
    }
    return key == "." ? std::string() : key;
}

std::string withoutComments(const std::string& css) {
    std::string out;
    std::size_t at = 0;
    while (at < css.size()) {
        std::size_t open = css.find("/*", at);
        out.append(css, at, open == std::string::npos ? std::string::npos : open - at);
        if (open == std::string::npos) {
            break;
        }
        std::size_t close = css.find("*/", open + 2);
        // An unclosed comment swallows the rest of the text.
        at = close == std::string::npos ? css.size() : close + 2;
    }
    return out;
}

// The position after the brace that closes the one at `open`.
std::size_t pastMatchingBrace(const std::string& css, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < css.size(); ++k) {
        // The scan starts on the opening brace, so depth is 1 after the first step: "{a{}b}" from
        // 0 returns 6.
        depth += css[k] == '{' ? 1 : css[k] == '}' ? -1 : 0;
        if (depth == 0) {
            return k + 1;
        }
    }
    return css.size();
}

} // namespace

void PageStyleSheet::add(const std::string& text) {
    std::string css = withoutComments(text);
    std::size_t at = 0;
    while (at < css.size()) {
        std::size_t open = css.find('{', at);
        if (open == std::string::npos) {
            return;
        }
        std::string selectors = trimmed(css.substr(at, open - at));
        if (!selectors.empty() && selectors[0] == '@') {
            at = pastMatchingBrace(css, open); // @media and the like: not for a small view
            continue;
        }
        std::size_t close = css.find('}', open);
        // Without a closing brace the declarations run to the end of the text, and this rule is
        // the last.
        close = close == std::string::npos ? css.size() : close;
        std::string declarations = css.substr(open + 1, close - open - 1);
        std::size_t start = 0;
        while (start <= selectors.size()) {
            std::size_t comma = selectors.find(',', start);
            comma = comma == std::string::npos ? selectors.size() : comma;
            addRule(selectors.substr(start, comma - start), declarations);
            start = comma + 1;
        }
        at = close + 1;
    }
}

void PageStyleSheet::addRule(const std::string& selector, const std::string& declarations) {
    std::string key = simpleSelector(selector);
    // The limit counts selectors, not blocks: "h1, h2 {...}" uses two.
    if (key.empty() || ruleCount_ >= MAX_RULES) {
        return;
    }
    rules_[key].push_back(declarations);
    ++ruleCount_;
}

void PageStyleSheet::applyKey(const std::string& key, PageStyle& style) const {
    auto found = rules_.find(key);
    if (found == rules_.end()) {
        return;
    }
    for (const std::string& declarations : found->second) {
        style.applyDeclarations(declarations);
    }
}

void PageStyleSheet::apply(const std::string& tag, const std::string& classes, PageStyle& style) const {
    if (rules_.empty()) {
        return;
    }
    applyKey(tag, style);
    std::vector<std::string> names;
    std::size_t at = 0;
    while (names.size() < MAX_CLASSES) {
        at = classes.find_first_not_of(" \t\r\n\f", at);
        if (at == std::string::npos) {
            break;
        }
        std::size_t end = classes.find_first_of(" \t\r\n\f", at);
        names.push_back(classes.substr(at, end == std::string::npos ? std::string::npos : end - at));
        // After the last name this is npos, which makes the next search fail and ends the loop.
        at = end;
    }
    for (const std::string& name : names) {
        applyKey("." + name, style);
    }
    // A separate pass, so that for "p" with classes "a b" the order is p, .a, .b, p.a, p.b.
    for (const std::string& name : names) {
        applyKey(tag + "." + name, style);
    }
}

} // namespace mk
