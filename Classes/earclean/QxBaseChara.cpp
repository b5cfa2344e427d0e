/*
 * Creates figure sprites and keeps them in one list and their looping animations in another, both
 * addressed by the index setChara hands out. Starting and stopping look up the pair and ignore an
 * index that lacks either half, apart from a log line. The sprites are drawn by whichever parent
 * the caller passes, not necessarily by this layer.
 */
#include "earclean/QxBaseChara.h"

#include "mk/actions/Action.h"
#include "mk/actions/RepeatForever.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxFrameAnimation.h"

#include <cstdio>

QxBaseChara* QxBaseChara::create() {
    return mk::createInitialised(new QxBaseChara());
}

bool QxBaseChara::init() {
    return mk::Layer::init();
}

int QxBaseChara::setChara(mk::Node* parent, const std::string& name, const mk::Vec2& position,
                          const mk::Vec2& anchor, int frameCount, float delay, int z, int tag, float scale) {
    // Starts from -1 and grows with each sprite stored, so it equals the new sprite's place in
    // sprites_.
    lastIndex_ += 1;
    std::string first = name + ".png";
    if (frameCount >= 2) {
        std::vector<std::string> frames;
        // Numbering starts at 01: "walk" with 3 frames gives walk01.png to walk03.png, and the
        // first is shown until the animation starts.
        for (int i = 1; i <= frameCount; ++i) {
            char number[12];
            std::snprintf(number, sizeof number, "%02d", i);
            frames.push_back(name + number + ".png");
        }
        first = frames.front();
        animations_.emplace_back(QxFrameAnimation::createWithForever(frames, delay));
    }
    mk::Sprite* sprite = mk::Sprite::createWithSpriteFrameName(first);
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    if (scale != 1.0f) {
        sprite->setScale(scale);
    }
    parent->addChild(sprite, z, tag);
    sprites_.emplace_back(sprite);
    return lastIndex_;
}

mk::Sprite* QxBaseChara::getChara(int index) const {
    if (index < 0 || index >= int(sprites_.size())) {
        return nullptr;
    }
    return sprites_[index].get();
}

bool QxBaseChara::hasAnime(int index) const {
    if (index < 0 || index >= int(animations_.size()) || !getChara(index)) {
        mk::log("[Chara]アニメーションがありません index=[%d]", index);
        return false;
    }
    return true;
}

void QxBaseChara::startAnime(int index) {
    if (hasAnime(index)) {
        mk::Sprite* sprite = getChara(index);
        // The same action object is reused for every start, so it is taken off the sprite before
        // it runs again.
        sprite->stopAction(animations_[index].get());
        sprite->runAction(animations_[index].get());
    }
}

void QxBaseChara::stopAnime(int index) {
    if (hasAnime(index)) {
        getChara(index)->stopAction(animations_[index].get());
    }
}

void QxBaseChara::removeCharaAnimeAll() {
    animations_.clear();
    sprites_.clear();
    // Numbering restarts with the emptied lists, so the next figure gets 0 and indexes handed out
    // earlier must be dropped.
    lastIndex_ = -1;
}
