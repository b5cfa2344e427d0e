/*
 * Sends a rider through a half pipe from right to left, pass after pass. The pipe's height is
 * drawn once, and charaStart is derived from it, so the pipe must be built before the rider. move
 * resets his position and waits on this node; moveChara runs the ride on the sprite and calls move
 * again at its end.
 */
#include "pullout/TCumberHalfPipe.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

TCumberHalfPipe* TCumberHalfPipe::create(bool upper) {
    return mk::createInitialised(new TCumberHalfPipe(), upper);
}

bool TCumberHalfPipe::init(bool upper) {
    if (!TCumberBase::init()) {
        return false;
    }
    initPipe(upper);
    initChara();
    return true;
}

void TCumberHalfPipe::initPipe(bool upper) {
    const float y =
        upper ? random()->randomFloatAtOnce(1135.0f, 1250.0f) : random()->randomFloatAtOnce(670.0f, 785.0f);
    addChild(QxUI::createSprite("t_cumber040101.png", mk::Vec2(320.0f, y), mk::Vec2(0.5f, 0.5f)), 1,
             TAG_PIPE);
}

void TCumberHalfPipe::initChara() {
    mk::Node* pipe = getChildByTag(TAG_PIPE);
    charaStart = mk::Vec2(720.0f, (pipe ? pipe->getPositionY() : 0.0f) + 30.0f);
    addChild(QxUI::createSprite("t_cumber040102.png", charaStart, mk::Vec2(0.5f, 0.5f)), 1, TAG_CHARA);
}

void TCumberHalfPipe::move(bool) {
    mk::Sprite* rider = getChara();
    if (!rider) {
        return;
    }
    rider->setPosition(charaStart);
    const float wait = random()->randomFloatAtOnce(0.2f, 5.0f);
    runAction(
        mk::Sequence::create(mk::DelayTime::create(wait), mk::CallFunc::create([this] { moveChara(); })));
}

void TCumberHalfPipe::moveChara() {
    mk::Sprite* rider = getChara();
    if (!rider) {
        return;
    }
    // The whole ride is laid out from this landing point. With charaStart at (720, 730) he lands
    // at (520, 870), the curve bends through control points (520, 870) and (360, 610) to (30,
    // 780), and he leaves to (-80, 730).
    const mk::Vec2 p(charaStart.x - 200.0f, charaStart.y + 140.0f);
    const float ride = isLoveLoveArea() ? 2.0f : 3.0f;
    mk::BezierConfig curve;
    curve.controlPoint1 = p;
    curve.controlPoint2 = mk::Vec2(p.x - 160.0f, p.y - 260.0f);
    curve.endPosition = mk::Vec2(p.x - 490.0f, p.y - 90.0f);
    // The two turns inside the Spawn take 3/5 and 2/5 of the ride, 1.8 s and 1.2 s of 3 s, so they
    // finish together with the curve. Changing one share without the other would delay the exit or
    // end the turning early.
    rider->runAction(mk::Sequence::create(
        mk::JumpTo::create(0.5f, p, 180.0f, 1), mk::RotateTo::create(0.1f, -55.0f),
        mk::Spawn::create(mk::BezierTo::create(ride, curve),
                          mk::Sequence::create(mk::RotateTo::create(ride * 3.0f / 5.0f, 6.0f),
                                               mk::RotateTo::create(ride * 2.0f / 5.0f, 52.0f))),
        mk::MoveTo::create(0.3f, mk::Vec2(-80.0f, charaStart.y)),
        mk::CallFunc::create([this] { move(true); })));
}
