#pragma once

#include "PageStyle.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace mk {

/// The rules of a page's <style> elements that the web view understands: those whose selectors are
/// an element, a class, or an element with a class. Others (descendants, ids, pseudo-classes, at-rules)
/// are skipped.
class PageStyleSheet {
public:
    /// Adds the rules of one <style> element's text.
    void add(const std::string& css);
    /// Applies the rules that match an element named `tag` (lower case) with the classes in `classes`
    /// (separated by white space): element rules first, then class rules, each in the page's order.
    void apply(const std::string& tag, const std::string& classes, PageStyle& style) const;

    /// Rules beyond this many are ignored, so that a page cannot make every element cost more.
    static constexpr std::size_t MAX_RULES = 512;
    /// Classes of one element beyond this many are ignored.
    static constexpr std::size_t MAX_CLASSES = 8;

private:
    void addRule(const std::string& selector, const std::string& declarations);
    void applyKey(const std::string& key, PageStyle& style) const;

    /// Declarations by selector ("p", ".foot", "p.foot"), in the page's order.
    std::unordered_map<std::string, std::vector<std::string>> rules_;
    std::size_t ruleCount_ = 0;
};

} // namespace mk
