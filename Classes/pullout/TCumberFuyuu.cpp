/*
 * Drifts a sprite back and forth between the two sides of the screen. initChara draws the first
 * side and height; from then on each crossing starts where the last one ended. endMove reverses
 * fromRight, so the next move heads for the opposite side.
 */
#include "pullout/TCumberFuyuu.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

namespace {
constexpr float BAND_LOW = 670.0f;
constexpr float BAND_HIGH = 1470.0f;
} // namespace

TCumberFuyuu* TCumberFuyuu::create(const std::string& image) {
    return mk::createInitialised(new TCumberFuyuu(), image);
}

bool TCumberFuyuu::init(const std::string& image) {
    if (!TCumberBase::init()) {
        return false;
    }
    initChara(image);
    return true;
}

void TCumberFuyuu::initChara(const std::string& image) {
    const float y = random()->randomFloatAtOnce(BAND_LOW, BAND_HIGH);
    fromRight = random()->randomBernoulliAtOnce(0.5f);
    addChild(QxUI::createSprite(image, mk::Vec2(fromRight ? 880.0f : -230.0f, y), mk::Vec2(0.5f, 0.5f)), 1,
             TAG_CHARA);
}

void TCumberFuyuu::move(bool loop) {
    mk::Sprite* chara = getChara();
    if (!chara) {
        return;
    }
    const float y = chara->getPositionY();
    const float targetX = fromRight ? -134.0f : 774.0f;
    // The direction is only a wish, reversed when it would leave the band: at y = 1400 a rise of
    // 200 would reach 1600, so the floater sinks to 1200. The reversed move fits too, since the
    // largest distance, 330, is less than half the band's height of 800.
    bool up = random()->randomBernoulliAtOnce(0.5f);
    const float distance = random()->randomFloatAtOnce(50.0f, 330.0f);
    if (!up && y - distance < BAND_LOW) {
        up = true;
    } else if (up && y + distance > BAND_HIGH) {
        up = false;
    }
    const mk::Vec2 target(targetX, up ? y + distance : y - distance);
    const float time = random()->randomFloatAtOnce(7.0f, 12.0f);
    mk::log("浮遊物移動スタート:移動位置[%f:%f]", target.x, target.y);
    chara->runAction(mk::Sequence::create(mk::MoveTo::create(time, target),
                                          mk::CallFunc::create([this, loop] { endMove(loop); })));
}

void TCumberFuyuu::endMove(bool loop) {
    mk::log("浮遊物移動完了");
    fromRight = !fromRight;
    if (loop) {
        move(true);
    }
}
