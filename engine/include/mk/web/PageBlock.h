#pragma once

#include "mk/ui/TextAlignment.h"
#include "mk/web/PageSpan.h"

#include <string>
#include <vector>

namespace mk {

/// One block of a page: a heading, a paragraph or a list item's text, laid out on lines of its own.
struct PageBlock {
    enum class Kind { PARAGRAPH, HEADING, LIST_ITEM };

    Kind kind = Kind::PARAGRAPH;
    /// A heading's level (1 for <h1> to 6); a list item's depth (1 for a list that is in no other).
    int level = 0;
    /// What stands before a list item's first line: "・" in a list, "3." in a numbered one; empty for
    /// the further blocks of the same item.
    std::string marker;
    TextHAlignment alignment = TextHAlignment::LEFT;
    /// The font size the page asks for in pixels; 0 for the view's own size for the kind.
    float fontSize = 0.0f;
    /// The text, never empty, neither starting nor ending with a line break or a space.
    std::vector<PageSpan> spans;
};

} // namespace mk
