/*
 * Turns a string into a texture the size of its box or its text, and draws that as one quad.
 * Setters that affect measurement run updateLayout, which wraps the text, shrinks the font if the
 * box demands it, sets the node's size and marks the texture dirty. Colour and alignment leave the
 * size alone and only mark it dirty. The picture itself is made lazily by render, on the first
 * getTexture or draw after a change. The font must be resolved before any layout, since measuring
 * reads the resolved path, face and embolden flag.
 */
#include "mk/ui/Label.h"

#include "mk/base/Log.h"
#include "mk/director/DrawList.h"
#include "mk/files/FileUtils.h"
#include "mk/ui/LineBreaker.h"
#include "mk/ui/SystemFonts.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

// A label's picture is cut to this many pixels a side: no device takes a larger texture, and a
// picture of a page of text (a 600,000-character title) would take gigabytes and seconds.
constexpr long long MAX_PICTURE_SIDE = 4096;

} // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return make(text, fontFile, false, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return make(text, fontName, true, fontSize, dimensions, hAlignment, vAlignment);
}

// Fields are set directly rather than through the setters, so that layout runs once, after
// everything it reads is in place. Returns null if init fails; otherwise the label is
// autoreleased, and a caller that keeps it must retain it or add it to a parent.
Label* Label::make(const std::string& text, const std::string& fontName, bool systemFont, float fontSize,
                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->text_ = text;
    label->fontName_ = fontName;
    label->systemFont_ = systemFont;
    label->fontSize_ = fontSize;
    label->drawnSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->resolveFont();
    label->updateLayout();
    label->autorelease();
    return label;
}

void Label::resolveFont() {
    FontFace face;
    if (!systemFont_) {
        face.path = FileUtils::getInstance().fullPathForFilename(fontName_);
        if (face.path.empty()) {
            logTagged(Log::Priority::WARN, "engine", "missing content: %s", fontName_.c_str());
        }
    }
    // Reached for system fonts and for font files that were not found. The missing file's name is
    // not passed on as a system font name.
    if (face.path.empty()) {
        face = SystemFonts::find(systemFont_ ? fontName_ : std::string());
    }
    fontPath_ = face.path;
    faceIndex_ = face.index;
    embolden_ = face.embolden;
}

TextRasterizer::Font Label::font(int outline) const {
    // The rasterizer takes whole sizes, so a drawnSize_ of 20.4 is measured and drawn at 20.
    // Measuring and drawing both build their font here and therefore agree.
    return TextRasterizer::Font{fontPath_, faceIndex_, int(std::lround(drawnSize_)), outline, embolden_};
}

float Label::measure(const std::string& line) const {
    return TextRasterizer::get().measure(font(0), line).width;
}

float Label::measureGlyphHeight(const std::string& line) const {
    return TextRasterizer::get().measure(font(0), line).height;
}

// Breaks the text at the current drawnSize_ and returns whether it fits the box. It refills
// lines_, lineWidths_, lineHeight_ and overhang_ on each call, so after the shrinking loop they
// describe the last size tried.
bool Label::wrapLines(int maxLines) {
    lines_.clear();
    lineWidths_.clear();
    overhang_ = 0;
    TextRasterizer& text = TextRasterizer::get();
    lineHeight_ = float(text.lineSkip(font(0)));
    // With no font or no text there is nothing to shrink: lines_ stays empty, and true ends the
    // loop in updateLayout at once.
    if (!text.hasFont(font(0)) || text_.empty()) {
        return true;
    }
    // The outline takes room on both sides: a width of 100 with an outline of 2 wraps at 96. The
    // floor of 1 matters because 0 means no wrapping, so a box narrower than its outline must not
    // reach it.
    float wrapWidth = dimensions_.width > 0 ? std::max(1.0f, dimensions_.width - 2.0f * outline_) : 0.0f;
    auto measureLine = [this](const std::string& s) { return measure(s); };
    // Yields at least one line for any text, even a lone newline, which the lines_.back() below
    // relies on.
    lines_ = LineBreaker::breakLines(text_, wrapWidth, measureLine);
    for (const std::string& line : lines_) {
        lineWidths_.push_back(measure(line));
    }
    // Some fonts draw a row or two below their line height; the picture keeps them.
    overhang_ = std::max(0, int(std::ceil(measureGlyphHeight(lines_.back()) - lineHeight_)));
    // A word cut in the middle counts as not fitting even when the resulting lines do, so the font
    // shrinks before words are split.
    bool fitsWidth = wrapWidth <= 0 || !LineBreaker::cutsWords(text_, wrapWidth, measureLine);
    bool fitsHeight = dimensions_.height <= 0 ||
                      (int(lines_.size()) <= maxLines &&
                       lineHeight_ * float(lines_.size()) + 2.0f * outline_ <= dimensions_.height);
    return fitsWidth && fitsHeight;
}

void Label::updateLayout() {
    // Starts again from the size asked for, so that a shorter text or a larger box can undo an
    // earlier shrink.
    drawnSize_ = fontSize_;
    // A box holds about as many lines as fit in it at the size asked for; smaller text keeps to that
    // count, so a box one line high keeps a short word on one line.
    int maxLines = 0;
    int lineSkip = TextRasterizer::get().lineSkip(font(0));
    if (lineSkip > 0 && dimensions_.height > 0) {
        float lines = (dimensions_.height - 2.0f * outline_) / float(lineSkip);
        // A box 50 high with a line skip of 20 holds 2.5 lines, rounded to 3. Three lines need 60,
        // so the font shrinks until the skip is 16 or less.
        maxLines = std::max(1, int(std::lround(lines)));
    }
    // Steps down one unit at a time, no lower than half the size asked for: 20 may reach 10, while
    // 21 stops at 11. If the text still does not fit, that smallest size is kept and render lets
    // it spill.
    while (!wrapLines(maxLines) && drawnSize_ - 1.0f >= fontSize_ / 2.0f) {
        drawnSize_ -= 1.0f;
    }
    float textWidth = 0.0f, textHeight = 0.0f;
    if (!lines_.empty()) {
        textWidth = *std::max_element(lineWidths_.begin(), lineWidths_.end()) + 2.0f * outline_;
        textHeight = lineHeight_ * float(lines_.size()) + 2.0f * outline_;
    }
    // A dimension of 0 means that side follows the text; a positive one fixes it whatever the text
    // needs.
    float width = dimensions_.width > 0 ? dimensions_.width : textWidth;
    float height = dimensions_.height > 0 ? dimensions_.height : textHeight;
    // Rounded up because render truncates the size to whole pixels: 52.3 becomes 53 instead of
    // losing the last column.
    Node::setContentSize(Size(std::ceil(width), std::ceil(height)));
    textureDirty_ = true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    updateLayout();
}

void Label::setTTFFont(const std::string& fontFile) {
    // The same name still has to be resolved again if it was a system font before, as the two
    // kinds are looked up differently.
    if (!systemFont_ && fontFile == fontName_) {
        return;
    }
    fontName_ = fontFile;
    systemFont_ = false;
    resolveFont();
    updateLayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (systemFont_ && fontName == fontName_) {
        return;
    }
    fontName_ = fontName;
    systemFont_ = true;
    resolveFont();
    updateLayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) {
        return;
    }
    fontSize_ = size;
    updateLayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) {
        return;
    }
    textColor_ = color;
    textureDirty_ = true;
}

void Label::enableOutline(const Color4B& color, int width) {
    // Negative widths become 0, which means no outline.
    width = std::max(0, width);
    if (color == outlineColor_ && width == outline_) {
        return;
    }
    outlineColor_ = color;
    outline_ = width;
    // The outline width narrows the wrapping width and adds to the text's size, so a new texture
    // alone would not do.
    updateLayout();
}

void Label::disableOutline() {
    // Keeps the colour and drops only the width.
    enableOutline(outlineColor_, 0);
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0, leaving that side to follow the text.
    Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions == dimensions_) {
        return;
    }
    dimensions_ = dimensions;
    updateLayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) {
        return;
    }
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    textureDirty_ = true;
}

Vec2 Label::getLineOrigin(int i) const {
    if (i < 0 || i >= int(lines_.size())) {
        return Vec2();
    }
    const Size& box = getContentSize();
    float blockHeight = lineHeight_ * float(lines_.size()) + 2.0f * outline_;
    float top = vAlignment_ == TextVAlignment::TOP      ? 0.0f
                : vAlignment_ == TextVAlignment::CENTER ? (box.height - blockHeight) / 2
                                                        : box.height - blockHeight;
    float lineWidth = lineWidths_[std::size_t(i)] + 2.0f * outline_;
    float left = hAlignment_ == TextHAlignment::LEFT     ? 0.0f
                 : hAlignment_ == TextHAlignment::CENTER ? (box.width - lineWidth) / 2
                                                         : box.width - lineWidth;
    return Vec2(std::floor(left), std::floor(top + lineHeight_ * float(i)));
}

void Label::render() {
    // Cleared before any early return, so an empty label or a failed draw is not tried again until
    // something changes.
    textureDirty_ = false;
    texture_ = nullptr;
    int width = int(getContentSize().width), height = int(getContentSize().height);
    if (lines_.empty() || width <= 0 || height <= 0) {
        return;
    }
    // Text that does not fit its box still shows whole, spilling out around it as the alignment puts
    // it; the picture covers the box and the text.
    long long left = 0, top = 0, right = width, bottom = height + overhang_;
    // Grows the box's rectangle to take in each line, so left and top end at 0 or below.
    for (int i = 0; i < int(lines_.size()); ++i) {
        Vec2 origin = getLineOrigin(i);
        left = std::min(left, (long long)origin.x);
        top = std::min(top, (long long)origin.y);
        right = std::max(right, (long long)origin.x + (long long)std::ceil(lineWidths_[std::size_t(i)]) +
                                    2 * outline_);
        bottom = std::max(bottom, (long long)origin.y + (long long)lineHeight_ + 2 * outline_ + overhang_);
    }
    if (right - left > MAX_PICTURE_SIDE || bottom - top > MAX_PICTURE_SIDE) {
        logTagged(Log::Priority::WARN, "engine",
                  "label picture of %lldx%lld pixels cut to %lld a side (%zu lines)", right - left,
                  bottom - top, MAX_PICTURE_SIDE, lines_.size());
        // The cut keeps the left and top edges and drops what lies to the right and below.
        right = std::min(right, left + MAX_PICTURE_SIDE);
        bottom = std::min(bottom, top + MAX_PICTURE_SIDE);
    }
    // Where the box's top left corner sits inside the picture: text starting at -15 gives an
    // offset of 15. draw uses it to put the picture back in place.
    pictureOffset_ = Vec2(float(-left), float(-top));
    std::vector<TextRasterizer::Run> runs;
    for (int i = 0; i < int(lines_.size()); ++i) {
        Vec2 origin = getLineOrigin(i);
        long long y = (long long)origin.y - top;
        if (y >= bottom - top) {
            break; // the lines below the cut are not rendered at all
        }
        int x = int((long long)origin.x - left);
        const std::string& line = lines_[std::size_t(i)];
        // The outline font's glyphs are `outline_` larger on each side, so the fill sits inside it.
        if (outline_ > 0) {
            runs.push_back({font(outline_), line, outlineColor_, x, int(y)});
        }
        // The line origin includes the outline, so the fill moves in by its width on both axes.
        runs.push_back({font(0), line, textColor_, x + outline_, int(y) + outline_});
    }
    texture_ = TextRasterizer::get().draw(int(right - left), int(bottom - top), runs);
    if (texture_) {
        ++renderCount_;
    }
}

Texture2D* Label::getTexture() {
    if (textureDirty_) {
        render();
    }
    return texture_.get();
}

void Label::draw(DrawList& list) {
    Texture2D* texture = getTexture();
    if (!texture) {
        return;
    }
    // For a box 40 high and a picture 60 high that starts 10 above it, the origin's y is 40 + 10 -
    // 60 = -10, and the quad spans -10 to 50.
    Size size = texture->getContentSize();
    // The picture's top lies on the box's top, or above it by what spills over; the rest hangs below.
    Vec2 origin(-pictureOffset_.x, getContentSize().height + pictureOffset_.y - size.height);
    std::array<Vec2, 4> uv{Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
    Color3B color = getDisplayedColor();
    // The text colour is already in the picture; the quad carries only the node's own tint and
    // opacity, which can thus change without a new render.
    list.addQuad(texture, DrawList::makeVertices(getNodeToWorldTransform(), Rect(origin, size), uv),
                 Color4B{color.r, color.g, color.b, getDisplayedOpacity()}, getGlobalZOrder(), this);
}

} // namespace mk
