/*
 * Describes one picture cut from a texture and maps points of the upright picture to texture
 * coordinates. Both create calls end in the same path, which gives null for a null texture.
 */
#include "mk/caches/SpriteFrame.h"

namespace mk {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) {
        return nullptr;
    }
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

Vec2 SpriteFrame::textureCoordOf(const Vec2& picturePoint) const {
    // With origin (10,20), size 30x40 and rotated set, the region is 40 wide and 30 high. Picture
    // point (0,0) lands on (50,20), its top right corner, and (30,0) on (50,50), its bottom right.
    Vec2 pixel =
        rotated_
            // Stored turned clockwise: the picture's top edge runs down the region's right edge.
            ? Vec2(rect_.origin.x + rect_.size.height - picturePoint.y, rect_.origin.y + picturePoint.x)
            : rect_.origin + picturePoint;
    return Vec2(pixel.x / float(texture_->getPixelsWide()), pixel.y / float(texture_->getPixelsHigh()));
}

} // namespace mk
