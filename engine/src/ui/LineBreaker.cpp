#include "mk/ui/LineBreaker.h"

#include <cstdint>
#include <set>

namespace mk {

namespace {

using Unit = LineBreaker::Unit;

/// The length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xf0 && lead < 0xf8) {
        return 4;
    }
    if (lead >= 0xe0) {
        return lead < 0xf0 ? 3 : 1;
    }
    if (lead >= 0xc0) {
        return 2;
    }
    return 1;
}

/// The code points of `text` as (code point, UTF-8 bytes) pairs; broken sequences pass byte by byte.
std::vector<std::pair<std::uint32_t, std::string>> codePoints(const std::string& text) {
    std::vector<std::pair<std::uint32_t, std::string>> result;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = sequenceLength(lead);
        if (i + length > text.size()) {
            length = 1;
        }
        std::uint32_t cp = length == 1 ? lead : lead & (0xff >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        result.emplace_back(cp, text.substr(i, length));
        i += length;
    }
    return result;
}

bool isSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

/// Scripts written without spaces (CJK, kana, full-width forms): a break may fall on either side.
bool isWide(std::uint32_t cp) {
    return cp >= 0x2e80;
}

/// The code points of a UTF-8 list of characters.
std::set<std::uint32_t> characterSet(const std::string& characters) {
    std::set<std::uint32_t> set;
    for (const auto& entry : codePoints(characters)) {
        set.insert(entry.first);
    }
    return set;
}

/// Characters that do not start a line: closing punctuation, prolonged sound marks, small kana.
bool isNoStart(std::uint32_t cp) {
    static const std::set<std::uint32_t> set = characterSet(
        "!),.:;?]}、。」』】〉》！？），．：；ー…‥・～〜ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ");
    return set.count(cp) > 0;
}

/// Characters that do not end a line: opening brackets.
bool isNoEnd(std::uint32_t cp) {
    static const std::set<std::uint32_t> set = characterSet("([{「『【〈《（");
    return set.count(cp) > 0;
}

/// The units of one paragraph (text without "\n").
std::vector<Unit> splitUnits(const std::string& paragraph) {
    std::vector<Unit> units;
    bool pendingSpace = false;
    bool inWord = false;   // the last unit is a word that may grow
    bool glueNext = false; // the last unit ends with an opening bracket
    for (const auto& [cp, bytes] : codePoints(paragraph)) {
        if (isSpace(cp)) {
            pendingSpace = true;
            inWord = false;
            glueNext = false;
            continue;
        }
        bool joins =
            !units.empty() && !pendingSpace && (glueNext || isNoStart(cp) || (inWord && !isWide(cp)));
        if (joins) {
            units.back().text += bytes;
        } else {
            units.push_back({bytes, pendingSpace});
        }
        inWord = !isWide(cp);
        glueNext = isNoEnd(cp);
        pendingSpace = false;
    }
    return units;
}

/// Splits a unit wider than the line into pieces that fit, character by character (at least one
/// character per piece).
std::vector<std::string> splitWide(const std::string& text, float maxWidth,
                                   const LineBreaker::Measure& measure) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const auto& entry : codePoints(text)) {
        std::string candidate = piece + entry.second;
        if (!piece.empty() && measure(candidate) > maxWidth) {
            pieces.push_back(piece);
            piece = entry.second;
        } else {
            piece = candidate;
        }
    }
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

void wrapParagraph(const std::string& paragraph, float maxWidth, const LineBreaker::Measure& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    bool lineHasText = false;
    for (const Unit& unit : splitUnits(paragraph)) {
        std::string candidate = lineHasText ? line + (unit.spaceBefore ? " " : "") + unit.text : unit.text;
        if (!lineHasText || measure(candidate) <= maxWidth) {
            line = candidate;
            lineHasText = true;
        } else {
            lines.push_back(line);
            line = unit.text;
        }
        if (measure(line) > maxWidth) {
            std::vector<std::string> pieces = splitWide(line, maxWidth, measure);
            lines.insert(lines.end(), pieces.begin(), pieces.end() - 1);
            line = pieces.back();
        }
    }
    lines.push_back(line);
}

/// The paragraphs of `text` (its pieces between "\n").
std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        result.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return result;
        }
        start = end + 1;
    }
}

} // namespace

std::vector<LineBreaker::Unit> LineBreaker::units(const std::string& line) {
    return splitUnits(line);
}

bool LineBreaker::cutsWords(const std::string& text, float maxWidth, const Measure& measure) {
    for (const std::string& paragraph : paragraphs(text)) {
        for (const Unit& unit : splitUnits(paragraph)) {
            if (measure(unit.text) > maxWidth) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> LineBreaker::breakLines(const std::string& text, float maxWidth,
                                                 const Measure& measure) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs(text)) {
        if (maxWidth > 0) {
            wrapParagraph(paragraph, maxWidth, measure, lines);
        } else {
            lines.push_back(paragraph);
        }
    }
    return lines;
}

} // namespace mk
