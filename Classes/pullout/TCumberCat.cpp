/*
 * Swipes a long arm in from one side and out again, with the paw attached as the arm's child so
 * that it follows by itself. move draws height, side and pause, then runs the whole swipe as one
 * sequence on the arm. isReady guards against overlapping swipes: move clears it and endMove sets
 * it again.
 */
#include "pullout/TCumberCat.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <array>

namespace {
constexpr float PAW_Y = 838.5f;
} // namespace

TCumberCat* TCumberCat::create() {
    return mk::createInitialised(new TCumberCat());
}

bool TCumberCat::init() {
    if (!TCumberBase::init()) {
        return false;
    }
    initChara();
    return true;
}

void TCumberCat::initChara() {
    mk::Sprite* arm = QxUI::createSprite("t_cumber0701.png", mk::Vec2(), mk::Vec2(0.5f, 0.5f));
    arm->setVisible(false);
    addChild(arm, 1, TAG_CHARA);
    arm->addChild(QxUI::createSprite("t_cumber0702.png", mk::Vec2(148.0f, PAW_Y), mk::Vec2(0.5f, 0.5f)), 1,
                  TAG_PAW);
}

void TCumberCat::move(bool loop) {
    mk::Sprite* arm = getChara();
    mk::Sprite* paw = getPaw();
    if (!isReady || !arm || !paw) {
        return;
    }
    isReady = false;
    const float y = random()->randomFloatAtOnce(550.0f, 1100.0f);
    const bool right = random()->randomBernoulliAtOnce(0.5f);
    const float wait =
        isLoveLoveArea() ? random()->randomFloatAtOnce(0.2f, 2.0f) : random()->randomFloatAtOnce(0.2f, 3.0f);
    arm->setFlippedX(right);
    paw->setFlippedX(right);
    // Here right is the direction of reach, so the arm then enters from the left. The paw's place
    // is given in the arm sprite's space and has to be set anew for each facing.
    paw->setPosition(right ? 527.0f : 148.0f, PAW_Y);
    const float outer = right ? -350.0f : 990.0f;
    // With right set and y = 800 the arm goes from (-350, 800) to (30, 760), swipes to (-10, 660)
    // and withdraws to (-350, 660). From the other side the x values are 990, 610, 650 and 990.
    const std::array<mk::Vec2, 4> path =
        right ? std::array<mk::Vec2, 4>{mk::Vec2(outer, y), mk::Vec2(30.0f, y - 40.0f),
                                        mk::Vec2(-10.0f, y - 140.0f), mk::Vec2(outer, y - 140.0f)}
              : std::array<mk::Vec2, 4>{mk::Vec2(outer, y), mk::Vec2(610.0f, y - 40.0f),
                                        mk::Vec2(650.0f, y - 140.0f), mk::Vec2(outer, y - 140.0f)};
    arm->runAction(mk::Sequence::create(mk::DelayTime::create(wait), mk::Show::create(),
                                        mk::Place::create(path[0]), mk::MoveTo::create(1.0f, path[1]),
                                        mk::DelayTime::create(0.2f), mk::MoveTo::create(0.5f, path[2]),
                                        mk::MoveTo::create(0.8f, path[3]), mk::Hide::create(),
                                        mk::CallFunc::create([this, loop] { endMove(loop); })));
    mk::log("猫の手移動スタート:開始位置(%f:%f)", path[0].x, path[0].y);
}

void TCumberCat::endMove(bool loop) {
    mk::log("猫の手 移動完了");
    // This must precede move(true), which returns at once while isReady is false.
    isReady = true;
    if (loop) {
        move(true);
    }
}

void TCumberCat::stop() {
    if (mk::Sprite* arm = getChara()) {
        arm->stopAllActions();
    }
}

mk::Rect TCumberCat::getRect() const {
    mk::Sprite* arm = getChara();
    mk::Sprite* paw = getPaw();
    if (!arm || !paw) {
        return mk::Rect();
    }
    const mk::Rect r = QxUtil::getRectWithSprite(arm, 1.0f, 1.0f);
    const mk::Rect p = QxUtil::getRectWithSprite(paw, 1.0f, 1.0f);
    // The paw's box is relative to the arm's lower-left corner, so the origins add up: an arm box
    // at (100, -50) and a paw box at (60, 780) give (160, 730). This holds only while the arm is
    // neither scaled nor rotated.
    return mk::Rect(r.origin.x + p.origin.x, r.origin.y + p.origin.y, p.size.width, p.size.height);
}

mk::Sprite* TCumberCat::getPaw() const {
    mk::Sprite* arm = getChara();
    return arm ? arm->getChildByTag<mk::Sprite>(TAG_PAW) : nullptr;
}
