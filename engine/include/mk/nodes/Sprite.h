#pragma once

#include "mk/base/RefPtr.h"
#include "mk/caches/SpriteFrame.h"
#include "mk/nodes/Node.h"

#include <string>

namespace mk {

class Texture2D;

/// A picture: a rectangle of a texture, or a frame of a sprite sheet, drawn at its content size.
///
/// The sprite keeps its texture (through its frame) alive, so emptying the texture cache does not
/// take the picture away. Anchor (0.5, 0.5). Missing content (a file or frame name not found) gives
/// an empty sprite of size zero after the log line "missing content: <name>", so callers go on safely.
class Sprite : public Node {
public:
    /// A sprite with no picture.
    static Sprite* create();
    /// The whole image of a content file (through the texture cache).
    static Sprite* create(const std::string& file);
    /// A frame of a loaded sprite sheet, by name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    bool init() override;

    /// Shows the whole of `texture`; the content size becomes its size.
    void setTexture(Texture2D* texture);
    /// Shows the image of a content file.
    void setTexture(const std::string& file);
    Texture2D* getTexture() const;
    /// Shows `rect` (pixels, origin top left) of the current texture; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    /// The rectangle of the texture shown.
    Rect getTextureRect() const;
    /// Shows `frame`; the content size becomes the frame's original size.
    void setSpriteFrame(SpriteFrame* frame);
    /// Shows a frame of a loaded sheet; an unknown name keeps the current picture.
    void setSpriteFrame(const std::string& name);
    /// What the sprite shows now (null for none).
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    /// Mirrors the picture left to right (the node's transform stays as it is).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    /// Mirrors the picture top to bottom.
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void draw(DrawList& list) override;

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace mk
