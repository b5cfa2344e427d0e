/*
 * Shows one sprite frame as a textured quad. The texture, rectangle and frame-name setters lead to
 * setSpriteFrame with a frame pointer, which stores the frame and sizes the node to the untrimmed
 * picture. A null texture or frame is ignored, so the sprite keeps what it showed before. draw
 * then places the frame's own rectangle inside that size.
 */
#include "mk/nodes/Sprite.h"

#include "mk/base/CreateInitialised.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"

#include <utility>

namespace mk {

Sprite* Sprite::create() {
    return mk::createInitialised(new Sprite());
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        return;
    }
    setSpriteFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())));
}

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::getInstance()->getTextureCache()->addImage(file));
}

Texture2D* Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setTextureRect(const Rect& rect) {
    // The new rectangle is cut from the present frame's texture, so without a frame the call does
    // nothing.
    if (frame_) {
        setSpriteFrame(SpriteFrame::create(frame_->getTexture(), rect));
    }
}

Rect Sprite::getTextureRect() const {
    return frame_ ? frame_->getRect() : Rect();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

void Sprite::draw(DrawList& list) {
    if (!frame_) {
        return;
    }
    const Size& size = frame_->getRect().size;
    const Size& content = getContentSize();
    // A trimmed picture sits inside the untrimmed box, moved from its centre by the frame's offset.
    Vec2 origin((content.width - size.width) / 2 + frame_->getOffset().x,
                (content.height - size.height) / 2 + frame_->getOffset().y);
    // Entries 0 and 1 share one horizontal edge, 2 and 3 the other; within each pair the left
    // corner comes first. The swaps for flipping below depend on this order.
    std::array<Vec2, 4> uv{frame_->textureCoordOf(Vec2(0, size.height)),
                           frame_->textureCoordOf(Vec2(size.width, size.height)),
                           frame_->textureCoordOf(Vec2(0, 0)), frame_->textureCoordOf(Vec2(size.width, 0))};
    if (flippedX_) {
        // The margin must be mirrored along with the picture. With content 100 wide, a picture of
        // 60 and an offset of 10, origin.x is 30 and becomes 100 - 30 - 60 = 10.
        origin.x = content.width - origin.x - size.width;
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flippedY_) {
        origin.y = content.height - origin.y - size.height;
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    Color3B color = getDisplayedColor();
    list.addQuad(frame_->getTexture(),
                 DrawList::makeVertices(getNodeToWorldTransform(), Rect(origin, size), uv),
                 Color4B{color.r, color.g, color.b, getDisplayedOpacity()}, getGlobalZOrder(), this);
}

} // namespace mk
