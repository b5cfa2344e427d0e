/*
 * Drops a sprite straight down through the course. move draws the column, the pause and the
 * duration, and endFall either starts the next fall or tells the listener. isReady is false from
 * the start of the pause until the sprite has reached the bottom.
 */
#include "pullout/TCumberFall.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

namespace {
constexpr float TOP = 1850.0f;
constexpr float BOTTOM = -100.0f;
} // namespace

TCumberFall* TCumberFall::create(const std::string& image) {
    return mk::createInitialised(new TCumberFall(), image);
}

bool TCumberFall::init(const std::string& image) {
    if (!TCumberBase::init()) {
        return false;
    }
    initChara(image);
    return true;
}

void TCumberFall::initChara(const std::string& image) {
    addChild(QxUI::createSprite(image, mk::Vec2(0.0f, TOP), mk::Vec2(0.5f, 0.5f)), 1, TAG_CHARA);
}

void TCumberFall::replecaChara(const std::string& image) {
    // The old figure goes first, because both carry TAG_CHARA and a lookup must find the new one.
    removeChildByTag(TAG_CHARA);
    initChara(image);
}

void TCumberFall::move(bool loop) {
    mk::Sprite* chara = getChara();
    if (!chara || !isReady) {
        return;
    }
    isReady = false;
    const float x = random()->randomFloatAtOnce(115.0f, 530.0f);
    chara->setPosition(x, TOP);
    const float wait = random()->randomFloatAtOnce(0.2f, 4.5f);
    // The distance is fixed at 1950, so this time sets the speed: 325 units a second at 6 s, 195
    // at 10 s.
    const float time = random()->randomFloatAtOnce(6.0f, 10.0f);
    chara->runAction(mk::Sequence::create(mk::DelayTime::create(wait),
                                          mk::MoveTo::create(time, mk::Vec2(x, BOTTOM)),
                                          mk::CallFunc::create([this, loop] { endFall(loop); })));
    mk::log("落下物スタート:横位置[%f]", x);
}

void TCumberFall::endFall(bool loop) {
    mk::log("落下物の落下完了");
    isReady = true;
    if (loop) {
        move(true);
    } else if (endFallListener) {
        // isReady is already true here, so the listener can start the next fall itself.
        endFallListener(this);
    }
}
