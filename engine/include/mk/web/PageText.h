#pragma once

#include <string>

namespace mk {

/// What the web view shows of a page: its title and its readable text, reduced from the HTML.
///
/// The reduction is plain: scripts, styles, comments and markup are dropped; block elements and <br>
/// become line breaks; white space inside a line collapses into one space; the common named entities
/// and all numeric ones are decoded. Bytes that are not valid UTF-8 become U+FFFD and control
/// characters are dropped, so whatever a server sends can be handed to a label.
struct PageText {
    /// The text of <title>, on one line (empty when there is none).
    std::string title;
    /// The text of the page, lines separated by "\n"; no blank line at either end, never two blank
    /// lines in a row.
    std::string text;

    /// Reduces an HTML page (UTF-8) to its title and text.
    static PageText fromHtml(const std::string& html);
};

/// For example `<title>News &amp; more</title><p>Line one<br>Line&nbsp;two</p><script>x()</script>`
/// gives the title "News & more" and the text "Line one\nLine two".

} // namespace mk
