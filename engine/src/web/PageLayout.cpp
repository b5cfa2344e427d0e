#include "PageLayout.h"

#include "mk/ui/LineBreaker.h"
#include "mk/ui/SystemFonts.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

// The room between a list item's marker and its text.
constexpr float MARKER_GAP = 4.0f;
// Lines step by this many times the font size, whichever font draws them, so that a page keeps its
// layout where the system font is another (about the Japanese face's own spacing).
constexpr float LINE_SPACING = 1.45f;
// No character advances less than this share of the font size (a thin space or an "i" is about 0.2).
constexpr float NARROWEST_ADVANCE = 0.1f;

std::size_t characterLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

float fontSizeOf(const PageBlock& block, const PageLayout::Sizes& sizes) {
    bool heading = block.kind == PageBlock::Kind::HEADING;
    float size = block.fontSize > 0 ? block.fontSize
                 : heading          ? sizes.headings[std::clamp(block.level, 1, 6) - 1]
                                    : sizes.text;
    return std::round(size);
}

TextRasterizer::Font fontIn(const FontFace& face, float fontSize) {
    return TextRasterizer::Font{face.path, face.index, int(std::lround(fontSize)), 0, face.embolden};
}

bool sameFont(const TextRasterizer::Font& a, const TextRasterizer::Font& b) {
    return a.path == b.path && a.face == b.face && a.size == b.size && a.outline == b.outline &&
           a.embolden == b.embolden;
}

} // namespace

PageLayout::PageLayout(const std::vector<PageBlock>& blocks, float width, const Sizes& sizes)
    : width_(std::max(1.0f, width)), regular_(SystemFonts::find("Helvetica")),
      bold_(SystemFonts::find("Helvetica Bold")) {
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const PageBlock& block = blocks[k];
        if (k > 0) {
            height_ += block.kind == PageBlock::Kind::HEADING ? HEADING_GAP : BLOCK_GAP;
        }
        layBlock(block, fontSizeOf(block, sizes));
    }
}

std::vector<TextRasterizer::Font> PageLayout::fontsOf(const std::vector<PageBlock>& blocks,
                                                      const Sizes& sizes) {
    std::vector<TextRasterizer::Font> fonts;
    const FontFace regular = SystemFonts::find("Helvetica");
    const FontFace bold = SystemFonts::find("Helvetica Bold");
    auto add = [&](bool isBold, float fontSize) {
        TextRasterizer::Font font = fontIn(isBold ? bold : regular, fontSize);
        auto same = [&font](const TextRasterizer::Font& other) { return sameFont(font, other); };
        if (std::none_of(fonts.begin(), fonts.end(), same)) {
            fonts.push_back(font);
        }
    };
    for (const PageBlock& block : blocks) {
        float fontSize = fontSizeOf(block, sizes);
        if (!block.marker.empty()) {
            add(false, fontSize);
        }
        for (const PageSpan& span : block.spans) {
            if (span.text[0] != '\n') {
                add(span.bold, fontSize);
            }
        }
    }
    return fonts;
}

void PageLayout::layBlock(const PageBlock& block, float fontSize) {
    lineHeight_ = std::round(fontSize * LINE_SPACING);
    alignment_ = block.alignment;
    float left =
        block.kind == PageBlock::Kind::LIST_ITEM ? LIST_INDENT * float(std::min(block.level, 4)) : 0.0f;
    left = std::min(left, width_ / 2);
    newLine(left);
    if (!block.marker.empty()) {
        Piece marker;
        marker.text = block.marker;
        marker.fontSize = fontSize;
        marker.x = std::max(0.0f, left - MARKER_GAP - widthOf(block.marker, false, fontSize));
        line_.pieces.push_back(marker);
    }
    for (const PageSpan& span : block.spans) {
        if (span.text[0] != '\n') {
            layRun(span, fontSize, left);
            continue;
        }
        for (std::size_t k = 0; k < span.text.size(); ++k) {
            endLine();
            newLine(left);
        }
    }
    endLine();
}

void PageLayout::layRun(const PageSpan& span, float fontSize, float left) {
    for (const LineBreaker::Unit& unit : LineBreaker::units(span.text)) {
        // A unit of more characters than a line could hold at the narrowest is not measured whole:
        // a word of thousands of letters would cost its full length in one measure.
        bool surelyTooWide = float(unit.text.size()) * fontSize * NARROWEST_ADVANCE > 4 * (width_ - left);
        if (!surelyTooWide && widthOf(unit.text, span.bold, fontSize) <= width_ - left) {
            place(span, fontSize, unit.text, unit.spaceBefore, left);
            continue;
        }
        // Wider than a line alone: it goes character by character.
        bool spaceBefore = unit.spaceBefore;
        for (std::size_t at = 0; at < unit.text.size();) {
            std::size_t length = characterLength(static_cast<unsigned char>(unit.text[at]));
            place(span, fontSize, unit.text.substr(at, length), spaceBefore, left);
            spaceBefore = false;
            at += length;
        }
    }
}

void PageLayout::place(const PageSpan& span, float fontSize, const std::string& text, bool spaceBefore,
                       float left) {
    Piece* last = line_.pieces.empty() || line_.pieces.back().x < left ? nullptr : &line_.pieces.back();
    bool joins = last && last->bold == span.bold && last->color == span.color && last->link == span.link &&
                 last->fontSize == fontSize;
    if (last && !joins) {
        // The run before ends where its label's letters end: a run measured piece by piece can be a
        // little wider than drawn whole, which would show as a gap between the runs.
        cursor_ = last->x + widthOf(last->text, last->bold, last->fontSize);
    }
    float width = widthOf(text, span.bold, fontSize);
    float space = spaceBefore && cursor_ > left ? widthOf(" ", span.bold, fontSize) : 0.0f;
    if (cursor_ > left && cursor_ + space + width > width_) {
        endLine();
        newLine(left);
        space = 0.0f;
        joins = false;
    }
    if (joins) {
        line_.pieces.back().text += (space > 0 ? " " : "") + text;
    } else {
        Piece piece;
        piece.text = text;
        piece.bold = span.bold;
        piece.fontSize = fontSize;
        piece.color = span.color;
        piece.link = span.link;
        piece.x = cursor_ + space;
        line_.pieces.push_back(piece);
    }
    cursor_ += space + width;
    line_.width = cursor_;
}

void PageLayout::newLine(float left) {
    line_ = Line();
    cursor_ = left;
    line_.width = left;
}

void PageLayout::endLine() {
    float room = std::max(0.0f, width_ - line_.width);
    float shift = alignment_ == TextHAlignment::CENTER  ? room / 2
                  : alignment_ == TextHAlignment::RIGHT ? room
                                                        : 0;
    for (Piece& piece : line_.pieces) {
        piece.x += shift;
        piece.top = height_;
        piece.height = lineHeight_;
        pieces_.push_back(std::move(piece));
    }
    line_.pieces.clear();
    height_ += lineHeight_;
}

TextRasterizer::Font PageLayout::fontFor(bool bold, float fontSize) {
    return fontIn(SystemFonts::find(bold ? "Helvetica Bold" : "Helvetica"), fontSize);
}

float PageLayout::widthOf(const std::string& text, bool bold, float fontSize) {
    std::string key = (bold ? "b" : "r") + std::to_string(int(std::lround(fontSize))) + "|" + text;
    auto found = widths_.find(key);
    if (found != widths_.end()) {
        return found->second;
    }
    float width = TextRasterizer::get().measure(fontIn(bold ? bold_ : regular_, fontSize), text).width;
    widths_.emplace(std::move(key), width);
    return width;
}

} // namespace mk
