/*
 * Resolves picture names to sprite frames and packs them into an animation action. Both public
 * methods share one path: createWithForever wraps what createAnimate returns, and createAnimate
 * asks frameOf for each name in list order.
 */
#include "toolkit/QxFrameAnimation.h"

#include "mk/actions/Animate.h"
#include "mk/actions/Animation.h"
#include "mk/actions/RepeatForever.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"

namespace {

// The cached frame of that name, else a frame of the whole image file; null when neither exists.
mk::SpriteFrame* frameOf(const std::string& name) {
    mk::SpriteFrameCache& frames = mk::SpriteFrameCache::getInstance();
    // The frame cache is asked first, so a cached frame wins over an image file of the same name.
    if (frames.hasSpriteFrame(name)) {
        return frames.getSpriteFrameByName(name);
    }
    mk::Texture2D* texture = mk::Director::getInstance()->getTextureCache()->addImage(name);
    if (!texture) {
        return nullptr;
    }
    mk::Size size = texture->getContentSize();
    return mk::SpriteFrame::create(texture, mk::Rect(0, 0, size.width, size.height));
}

} // namespace

mk::Animate* QxFrameAnimation::createAnimate(const std::vector<std::string>& names, float delay) {
    std::vector<mk::SpriteFrame*> frames;
    for (const std::string& name : names) {
        // A null frame takes no slot, so the animation gets shorter: three names at 0.2 seconds
        // with one missing play for 0.4 seconds.
        if (mk::SpriteFrame* frame = frameOf(name)) {
            frames.push_back(frame);
        }
    }
    return mk::Animate::create(mk::Animation::create(frames, delay));
}

mk::RepeatForever* QxFrameAnimation::createWithForever(const std::vector<std::string>& names, float delay) {
    return mk::RepeatForever::create(createAnimate(names, delay));
}
