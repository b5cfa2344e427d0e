#pragma once

#include "mk/base/Color.h"
#include "mk/base/RefPtr.h"
#include "mk/caches/Texture2D.h"
#include "mk/nodes/Node.h"
#include "mk/ui/TextAlignment.h"
#include "mk/ui/TextRasterizer.h"

#include <string>
#include <vector>

namespace mk {

/// A text drawn with a TrueType font: a font file of the content folder or a system font by name.
///
/// The content size comes from the font's real metrics (also headless) as soon as the text or the
/// style changes; the picture is rasterised once per change, at the next draw, never per frame.
/// Anchor (0.5, 0.5).
class Label : public Node {
public:
    /// A label in the font file `fontFile` of the content folder (a missing file logs
    /// "missing content: <file>" and falls back to the regular system font).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    /// A label in a system font ("Helvetica", "Helvetica Bold"; see `SystemFonts`).
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    // Text --------------------------------------------------------------------------------------

    /// The text, UTF-8; "\n" starts a new line.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// The number of lines after wrapping (0 for an empty text).
    int getStringNumLines() const { return int(lines_.size()); }
    /// The lines after wrapping, top first.
    const std::vector<std::string>& getLines() const { return lines_; }

    // Font --------------------------------------------------------------------------------------

    /// Switches to a font file of the content folder.
    void setTTFFont(const std::string& fontFile);
    /// Switches to a system font by name.
    void setSystemFontName(const std::string& fontName);
    /// The font file or system font name in use, as given.
    const std::string& getFontName() const { return fontName_; }
    bool isSystemFont() const { return systemFont_; }
    /// Pixels per em (rounded to whole pixels). Text that does not fit its box at this size (a word
    /// wider than the box, or more lines than the box holds at this size) is drawn smaller, down to
    /// half the size, rather than cut inside a word.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// The size the text is drawn at: the font size, or less where the box is too small.
    float getDrawnFontSize() const { return drawnSize_; }
    /// The same as `setFontSize`, under the name system-font callers know.
    void setSystemFontSize(float size) { setFontSize(size); }
    /// The distance from one line to the next, from the font.
    float getLineHeight() const { return lineHeight_; }

    // Style -------------------------------------------------------------------------------------

    /// The colour the glyphs are drawn in (the node's colour and opacity tint it further).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    /// Draws an outline of `width` pixels in `color` behind the glyphs; it adds `width` on every side.
    void enableOutline(const Color4B& color, int width);
    void disableOutline();
    int getOutlineSize() const { return outline_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    // Box ---------------------------------------------------------------------------------------

    /// A box of `width` × `height`: lines wrap at the width, the content size is the box. A height of
    /// 0 lets the height follow the lines; (0, 0) is no box (the content size is the text's).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Picture -----------------------------------------------------------------------------------

    /// The rasterised text (made now if a change is pending); null for an empty text or no font.
    Texture2D* getTexture();
    /// Where line `i` starts, in pixels of the texture from its top-left corner (glyph box, outline
    /// included); (0, 0) for a line that does not exist.
    Vec2 getLineOrigin(int i) const;
    /// How many times the text has been rasterised.
    unsigned getRenderCount() const { return renderCount_; }

    void draw(DrawList& list) override;

protected:
    Label() = default;

private:
    static Label* make(const std::string& text, const std::string& fontName, bool systemFont, float fontSize,
                       const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    void resolveFont();
    TextRasterizer::Font font(int outline) const;
    float measure(const std::string& line) const;
    /// The height of the font's own picture of `line`, which may pass the line height.
    float measureGlyphHeight(const std::string& line) const;
    /// Wraps the text and sets the content size; the picture is made again at the next draw.
    void updateLayout();
    /// Wraps the text at the drawn size; false when it cuts a word, or makes more than `maxLines`
    /// lines or more than the box's height.
    bool wrapLines(int maxLines);
    void render();

    std::string text_;
    std::string fontName_;
    bool systemFont_ = false;
    std::string fontPath_;
    int faceIndex_ = 0;
    bool embolden_ = false;
    float fontSize_ = 12.0f;
    float drawnSize_ = 12.0f;
    Color4B textColor_;
    Color4B outlineColor_{0, 0, 0, 255};
    int outline_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;

    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    float lineHeight_ = 0.0f;
    /// How far the last line's glyphs reach below the content box.
    int overhang_ = 0;
    /// Where the box's top-left corner lies in the picture (non-zero when text spills out of the box).
    Vec2 pictureOffset_;
    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
    unsigned renderCount_ = 0;
};

/// Usage:
///
///     auto* label = Label::createWithTTF("こんにちは", "pomelle.ttf", 35, Size(320, 170),
///                                        TextHAlignment::CENTER, TextVAlignment::CENTER);
///     label->setTextColor(Color4B{0, 0, 0, 255});
///     label->enableOutline(Color4B{0, 0, 0, 255}, 1);
///     float h = Label::createWithSystemFont("OK", "Helvetica", 26)->getContentSize().height;
///
/// Sizes are in design units, one texture pixel per unit. A box narrower than one character still
/// shows one character per line. Lines taller than a fixed box are cut off at its edge.

} // namespace mk
