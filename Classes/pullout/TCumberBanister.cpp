/*
 * Sends a slider over a banister pass after pass. The side, the height and the start point are
 * drawn once during init and stay the same for every pass. move puts him back at charaStart and
 * waits on this node; moveChara then runs jump, tilt and slide on the sprite and ends by calling
 * move again.
 */
#include "pullout/TCumberBanister.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

TCumberBanister* TCumberBanister::create(bool upper) {
    return mk::createInitialised(new TCumberBanister(), upper);
}

bool TCumberBanister::init(bool upper) {
    if (!TCumberBase::init()) {
        return false;
    }
    initBanister(upper);
    initChara();
    return true;
}

void TCumberBanister::initBanister(bool upper) {
    const float y =
        upper ? random()->randomFloatAtOnce(1135.0f, 1250.0f) : random()->randomFloatAtOnce(670.0f, 785.0f);
    fromRight = random()->randomBernoulliAtOnce(0.5f);
    mk::Sprite* banister =
        QxUI::createSprite("t_cumber040201.png", mk::Vec2(320.0f, y), mk::Vec2(0.5f, 0.5f));
    banister->setFlippedX(fromRight);
    addChild(banister, 1, TAG_BANISTER);
}

void TCumberBanister::initChara() {
    mk::Node* banister = getChildByTag(TAG_BANISTER);
    // Both starting points lie 400 from the banister's centre at x = 320, so the two sides mirror
    // each other.
    charaStart = mk::Vec2(fromRight ? 720.0f : -80.0f, banister ? banister->getPositionY() : 0.0f);
    mk::Sprite* slider = QxUI::createSprite("t_cumber040202.png", charaStart, mk::Vec2(0.5f, 0.5f));
    slider->setFlippedX(fromRight);
    addChild(slider, 1, TAG_CHARA);
}

void TCumberBanister::move(bool) {
    mk::Sprite* slider = getChara();
    if (!slider) {
        return;
    }
    slider->setPosition(charaStart);
    const float wait = random()->randomFloatAtOnce(0.2f, 6.0f);
    runAction(
        mk::Sequence::create(mk::DelayTime::create(wait), mk::CallFunc::create([this] { moveChara(); })));
}

void TCumberBanister::moveChara() {
    mk::Sprite* slider = getChara();
    if (!slider) {
        return;
    }
    // The sign turns one set of offsets into either direction. From the left at height 700 he
    // starts at (-80, 700), jumps to (110, 875) and slides to (582, 690); from the right the x
    // values are 720, 530 and 58.
    const float side = fromRight ? -1.0f : 1.0f;
    const mk::Vec2 jump(charaStart.x + side * 190.0f, charaStart.y + 175.0f);
    const mk::Vec2 end(charaStart.x + side * 662.0f, charaStart.y - 10.0f);
    const float slide = isLoveLoveArea() ? 1.5f : 2.0f;
    slider->runAction(mk::Sequence::create(
        mk::JumpTo::create(0.5f, jump, 200.0f, 1), mk::RotateTo::create(0.1f, side * 26.0f),
        mk::MoveTo::create(slide, end), mk::CallFunc::create([this] { move(true); })));
}
