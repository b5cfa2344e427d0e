#pragma once

#include "mk/base/Color.h"
#include "mk/web/PageBlock.h"

#include <string>
#include <vector>

namespace mk {

/// What the web view shows of a page: its title and its text in blocks and styled runs, read from
/// the HTML.
///
/// Scripts, comments and unknown markup are dropped; headings, paragraphs, list items and other
/// block elements become blocks, and <br> a line break inside one; white space inside a line
/// collapses into one space; the common named entities and all numeric ones are decoded. Bold
/// (<b>, <strong>, headings), colours and links (<a href> with an http or https address) are kept.
/// Colours, weight, size and alignment also come from a small part of CSS: `color`,
/// `background-color` (of the page), `font-weight`, `font-size` in px (see FONT_SIZES) and
/// `text-align`, in style
/// attributes and in <style> rules whose selectors are an element, a class or both ("h2", ".foot",
/// "p.note"); a rule applies to the elements after it. Elements nested deeper than 256 are read as
/// if they were not there (their text stays); reading stops at the 8192nd element. Bytes that are not valid
/// UTF-8 become U+FFFD and control characters are dropped, so whatever a server sends can be handed to a
/// label.
struct PageText {
    /// The text of <title>, on one line (empty when there is none).
    std::string title;
    /// The blocks of the page, top first.
    std::vector<PageBlock> blocks;
    /// The page's own background colour; alpha 0 when it gives none.
    Color4B background{0, 0, 0, 0};
    /// The text without its styles: each block on its own lines, blocks separated by "\n".
    std::string text;

    /// The font sizes a page's text is shown at: a size the page gives becomes the nearest of them
    /// (the larger on a tie). A page cannot make its text unreadable or a letter wider than the view,
    /// and a page of many sizes costs few: each size of a font is opened once, in the frame that
    /// first needs it, at some 2.5 ms.
    static constexpr float FONT_SIZES[] = {12, 16, 18, 20, 22, 24, 27, 30, 36, 48};
    static float shownFontSize(float pixels);

    /// Reads an HTML page (UTF-8). Reading stops once the blocks hold `maxText` bytes of text (the
    /// last block cut at a character) or at the 8192nd element, so that a huge page costs no more
    /// than what is shown of it.
    static PageText fromHtml(const std::string& html, std::size_t maxText = std::string::npos);
};

/// For example `<title>News &amp; more</title><p>Line one<br>Line&nbsp;<b>two</b></p><script>x()</script>`
/// gives the title "News & more" and one paragraph of the runs "Line one", "\n", "Line " and "two"
/// (bold); its text is "Line one\nLine two".

} // namespace mk
