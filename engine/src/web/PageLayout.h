#pragma once

#include "mk/base/Color.h"
#include "mk/ui/SystemFonts.h"
#include "mk/ui/TextRasterizer.h"
#include "mk/web/PageBlock.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace mk {

/// Lays a page's blocks out on lines of a given width: our own line breaking over styled runs, the
/// widths from the fonts' real metrics.
///
/// Each run is cut into the pieces line breaking keeps whole (`LineBreaker::units`), and each piece
/// is measured once per font, so a page of any length costs one pass. Breaks follow the rules of a
/// label's lines within a run; between two runs a break may fall anywhere a space or a wide
/// character allows.
class PageLayout {
public:
    /// A piece of text on one line, in one style, where the view puts a label.
    struct Piece {
        std::string text;
        bool bold = false;
        float fontSize = 0.0f;
        /// Alpha 0: the view's text colour.
        Color4B color{0, 0, 0, 0};
        std::string link;
        /// The left edge, from the left of the laid-out width.
        float x = 0.0f;
        /// The top of its line, downwards from the top of the first block.
        float top = 0.0f;
        /// The line's height.
        float height = 0.0f;
    };

    /// Font sizes the view gives a kind of block when the page gives none, among PageText::FONT_SIZES.
    struct Sizes {
        float text = 24.0f;
        float headings[6] = {30.0f, 27.0f, 24.0f, 24.0f, 24.0f, 24.0f};
    };

    /// Lays `blocks` out in `width`.
    PageLayout(const std::vector<PageBlock>& blocks, float width, const Sizes& sizes);

    /// Every font the layout of `blocks` measures and its labels draw with, each once.
    static std::vector<TextRasterizer::Font> fontsOf(const std::vector<PageBlock>& blocks,
                                                     const Sizes& sizes);
    /// The system font a run in that style is drawn with.
    static TextRasterizer::Font fontFor(bool bold, float fontSize);

    const std::vector<Piece>& getPieces() const { return pieces_; }
    /// From the top of the first block to the bottom of the last.
    float getHeight() const { return height_; }

    /// Room between two blocks, and above a heading that follows another block.
    static constexpr float BLOCK_GAP = 10.0f;
    static constexpr float HEADING_GAP = 16.0f;
    /// How far each level of a list is set in.
    static constexpr float LIST_INDENT = 30.0f;

private:
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
    };

    void layBlock(const PageBlock& block, float fontSize);
    void layRun(const PageSpan& span, float fontSize, float left);
    void place(const PageSpan& span, float fontSize, const std::string& text, bool spaceBefore, float left);
    void newLine(float left);
    void endLine();
    float widthOf(const std::string& text, bool bold, float fontSize);

    float width_;
    /// Looked up once per layout: without the system's fonts each lookup searches the content.
    FontFace regular_;
    FontFace bold_;
    std::vector<Piece> pieces_;
    Line line_;
    float lineHeight_ = 0.0f;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    float cursor_ = 0.0f;
    float height_ = 0.0f;
    /// Widths already measured, by font ("b24" is bold at 24) and text.
    std::unordered_map<std::string, float> widths_;
};

} // namespace mk
