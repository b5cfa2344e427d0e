/*
 * Draws a sprite frame stretched to the content size as a grid of up to nine quads, whose corners
 * keep their own size while there is room. The file and frame name factories both end in the
 * sprite frame one, which stores the insets and takes the frame's size as the content size.
 * Drawing works the grid out afresh from the current size, so a later resize needs no extra step.
 */
#include "mk/nodes/NineSliceSprite.h"

#include "mk/base/CreateInitialised.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"

#include <algorithm>

namespace mk {

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    // A null texture leads to a null frame; initialisation still succeeds, and the node draws
    // nothing until it is given a frame.
    SpriteFrame* frame =
        texture ? SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())) : nullptr;
    return createWithSpriteFrame(frame, capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name), capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createInitialised(new NineSliceSprite(), &NineSliceSprite::initWithSpriteFrame, frame, capInsets);
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    frame_ = frame;
    // A new frame replaces any size set before, so stretch the node after this call.
    setContentSize(frame->getRect().size);
}

void NineSliceSprite::draw(DrawList& list) {
    if (!frame_) {
        return;
    }
    const Size picture = frame_->getRect().size;
    Rect centre = capInsets_;
    // The insets describe the stretchable centre, not border widths. If either side is not
    // positive, both axes fall back to thirds: a 30 by 30 picture gets a centre from 10 to 20.
    if (centre.size.width <= 0 || centre.size.height <= 0) {
        centre = Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    }
    // Source columns and rows in picture pixels (rows from the top).
    const float srcX[] = {0, centre.getMinX(), centre.getMaxX(), picture.width};
    const float srcY[] = {0, centre.getMinY(), centre.getMaxY(), picture.height};
    // Target columns and rows in node space (rows from the bottom); borders shrink when the size is too
    // small.
    const Size& size = getContentSize();
    float left = srcX[1], right = picture.width - srcX[2];
    float top = srcY[1], bottom = picture.height - srcY[2];
    // With borders of 10 and 10, a width of 90 puts the columns at 0, 10, 80 and 90. A width of 10
    // shrinks the borders by 0.5 to 0, 5, 5 and 10, leaving no middle.
    float shrinkX = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    float shrinkY = top + bottom > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1.0f;
    const float dstX[] = {0, left * shrinkX, size.width - right * shrinkX, size.width};
    const float dstY[] = {size.height, size.height - top * shrinkY, bottom * shrinkY, 0};

    Color3B tint = getDisplayedColor();
    Color4B color{tint.r, tint.g, tint.b, getDisplayedOpacity()};
    const AffineTransform& world = getNodeToWorldTransform();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float x0 = dstX[column], x1 = dstX[column + 1];
            float yTop = dstY[row], yBottom = dstY[row + 1];
            // Collapsed cells, such as the middle of a shrunken node or a centre touching the
            // picture's edge, add no quad.
            if (x1 <= x0 || yTop <= yBottom) {
                continue;
            }
            // Corners run bottom left, bottom right, top left, top right; the lower edge reads row
            // + 1 because source rows count downwards.
            std::array<Vec2, 4> uv{frame_->textureCoordOf(Vec2(srcX[column], srcY[row + 1])),
                                   frame_->textureCoordOf(Vec2(srcX[column + 1], srcY[row + 1])),
                                   frame_->textureCoordOf(Vec2(srcX[column], srcY[row])),
                                   frame_->textureCoordOf(Vec2(srcX[column + 1], srcY[row]))};
            list.addQuad(frame_->getTexture(),
                         DrawList::makeVertices(world, Rect(x0, yBottom, x1 - x0, yTop - yBottom), uv), color,
                         getGlobalZOrder(), this);
        }
    }
}

} // namespace mk
