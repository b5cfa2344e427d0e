#pragma once

#include "mk/base/Rect.h"
#include "mk/base/Ref.h"
#include "mk/base/RefPtr.h"
#include "mk/caches/Texture2D.h"

namespace mk {

/// A picture cut from a texture: the rectangle it occupies, whether it is stored turned, and where
/// the trimmed picture sits in its original (untrimmed) size.
///
/// The frame keeps its texture alive.
class SpriteFrame : public Ref {
public:
    /// A frame covering `rect` of `texture` (pixels, origin top left), untrimmed and unturned.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    /// A frame from a sheet: `rect` is the picture's unturned size at its place in the texture;
    /// when `rotated`, it is stored turned 90° clockwise, so it covers rect.height × rect.width pixels.
    /// `offset` moves the trimmed picture from the centre of `originalSize` (y up).
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    /// The picture's rectangle in the texture, in pixels, origin top left, unturned size.
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    /// Offset of the trimmed picture's centre from the centre of the original size.
    const Vec2& getOffset() const { return offset_; }
    /// The untrimmed size: the size of a sprite showing this frame.
    const Size& getOriginalSize() const { return originalSize_; }
    /// The texture point (0..1, origin top left) showing `picturePoint`, a point of the unturned
    /// picture in pixels from its top-left corner; turned frames are mapped back.
    Vec2 textureCoordOf(const Vec2& picturePoint) const;

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace mk
