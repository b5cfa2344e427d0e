#pragma once

#include "mk/base/Color.h"
#include "mk/base/Size.h"

#include <string>
#include <vector>

namespace mk {

class Texture2D;

/// What labels need of a font library: font metrics, the size of a line, and a picture of lines.
///
/// Needs no window, so labels have real metrics in headless runs too. The engine's text backend
/// (SDL_ttf) is the one implementation; `get` returns it.
class TextRasterizer {
public:
    /// A font as a label asks for it.
    struct Font {
        /// Full path of the font file (read through the content reader); empty for no font.
        std::string path;
        /// The face of a font collection (.ttc); 0 for a plain font file.
        int face = 0;
        /// Pixels per em.
        int size = 0;
        /// Width of the outline drawn around each glyph, in pixels (0: the glyphs themselves).
        int outline = 0;
        /// Whether the glyphs are thickened, for a bold face the font file does not have.
        bool embolden = false;
    };
    /// One line of text to draw: its picture's top-left corner goes to (x, y).
    struct Run {
        Font font;
        std::string text;
        Color4B color;
        int x = 0;
        int y = 0;
    };

    /// The text backend's rasteriser.
    static TextRasterizer& get();
    virtual ~TextRasterizer() = default;

    /// Whether the font opens; one that does not is logged once per file.
    virtual bool hasFont(const Font& font) = 0;
    /// The distance from one line to the next; 0 when the font does not open.
    virtual int lineSkip(const Font& font) = 0;
    /// The size of the picture of `text` in `font`; (0, 0) for an empty text or a font that does not open.
    virtual Size measure(const Font& font, const std::string& text) = 0;
    /// A transparent picture of `width` x `height` pixels (autoreleased) with `runs` drawn in order,
    /// each over the ones before with straight alpha. Null with a log line when it cannot be made.
    virtual Texture2D* draw(int width, int height, const std::vector<Run>& runs) = 0;
};

} // namespace mk
