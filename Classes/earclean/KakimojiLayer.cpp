/*
 * Shows the hit image, moves it up and back, and hides it after a short wait. setMoji starts the
 * move, the last step of the move calls dispedKakimoji, and that schedules removeAllEffect.
 * isShowing_ stays true from the start of the move until that removal.
 */
#include "earclean/KakimojiLayer.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"

namespace {
constexpr int Z_IMAGE = 10;
constexpr float JUMP_TIME = 0.1f;
constexpr const char* REMOVE_TIMER = "removeAllEffect";
const mk::Vec2 REST(320, 480);
const mk::Vec2 TOP(320, 540);
} // namespace

KakimojiLayer* KakimojiLayer::create() {
    return mk::createInitialised(new KakimojiLayer());
}

bool KakimojiLayer::init() {
    if (!mk::Layer::init()) {
        return false;
    }
    loadKakimoji();
    return true;
}

void KakimojiLayer::loadKakimoji() {
    initKakimoji();
}

void KakimojiLayer::initKakimoji() {
    removeChildByTag(TAG_IMAGE);
    mk::Sprite* image = mk::Sprite::createWithSpriteFrameName("kakimoji_main0000.png");
    image->setPosition(REST);
    image->setAnchorPoint(mk::Vec2(0.5f, 0.5f));
    image->setVisible(false);
    addChild(image, Z_IMAGE, TAG_IMAGE);
}

mk::Sprite* KakimojiLayer::getImage() const {
    return getChildByTag<mk::Sprite>(TAG_IMAGE);
}

void KakimojiLayer::setMoji(int moji) {
    // While the image shows, setMoji(0) ends here, but setMoji(-1) goes on and restarts the jump.
    if (isShowing_ && moji >= 0) {
        return;
    }
    mk::Sprite* image = getImage();
    if (!image) {
        return;
    }
    // This also drops the callback at the end of the old jump, which would otherwise start the
    // removal timer during the new one.
    image->stopAllActions();
    image->setVisible(false);
    if (moji != HIT_EFFECT) {
        return;
    }
    // A hit cutting into the last one must not be hidden by the last one's timer.
    unschedule(REMOVE_TIMER);
    // A jump that was cut short can leave the image anywhere between REST and TOP.
    image->setPosition(REST);
    image->setVisible(true);
    image->runAction(mk::Sequence::create(mk::MoveTo::create(JUMP_TIME, TOP),
                                          mk::MoveTo::create(JUMP_TIME, REST),
                                          mk::CallFunc::create([this] { dispedKakimoji(); })));
    isShowing_ = true;
}

void KakimojiLayer::dispedKakimoji() {
    unschedule(REMOVE_TIMER);
    scheduleOnce([this](float dt) { removeAllEffect(dt); }, SHOW_TIME, REMOVE_TIMER);
}

void KakimojiLayer::setHitEffect() {
    setMoji(HIT_EFFECT);
}

void KakimojiLayer::removeAllEffect(float) {
    unschedule(REMOVE_TIMER);
    isShowing_ = false;
    if (mk::Sprite* image = getImage()) {
        image->setVisible(false);
    }
}
