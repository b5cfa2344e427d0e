#pragma once

#include "mk/base/Color.h"

#include <string>

namespace mk {

/// A run of a page's text in one style, as the web view draws it.
struct PageSpan {
    /// UTF-8 text on one line, or "\n" (a line break of the page; two for an empty line between).
    std::string text;
    bool bold = false;
    /// The colour the page gives the text; alpha 0 when it gives none (the view's own then).
    Color4B color{0, 0, 0, 0};
    /// The http or https address a tap on the text opens; empty for text that is no link.
    std::string link;

    /// Whether `other` is drawn the same way and goes to the same place.
    bool sameStyle(const PageSpan& other) const {
        return bold == other.bold && color == other.color && link == other.link;
    }
};

} // namespace mk
