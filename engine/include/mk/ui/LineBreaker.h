#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mk {

/// Splits text into the lines of a label: explicit "\n" first, then greedy wrapping to a width.
///
/// Wrapping may break between any two characters that have no space between them, so Japanese text
/// without spaces wraps; a run of Latin letters, digits and punctuation (a word) is kept whole unless
/// it alone is wider than the line. Closing punctuation ("、。」！？" and the like) is not put at the
/// start of a line, nor opening brackets at the end, when another break is possible. A space at a
/// break is dropped.
class LineBreaker {
public:
    /// The width of a piece of text (one line, no "\n").
    using Measure = std::function<float(const std::string&)>;

    /// One piece that wrapping never splits unless it alone is too wide: a word, or one wide
    /// character with the punctuation that must stay beside it.
    struct Unit {
        std::string text;
        /// A space came before it in the text (dropped when the unit starts a line).
        bool spaceBefore = false;
    };

    /// The units of one line of text (no "\n"), for callers that lay out runs of their own.
    static std::vector<Unit> units(const std::string& line);

    /// The lines of `text` (UTF-8) no wider than `maxWidth` where possible; `maxWidth` ≤ 0 splits at
    /// "\n" only. An empty text is one empty line.
    static std::vector<std::string> breakLines(const std::string& text, float maxWidth,
                                               const Measure& measure);
    /// Whether some piece that wrapping keeps whole (a word, or a character with the punctuation
    /// that must stay beside it) is wider than `maxWidth`, so that `breakLines` has to cut it.
    static bool cutsWords(const std::string& text, float maxWidth, const Measure& measure);
};

} // namespace mk
