/*
 * Moves a train round a fixed centre by a small angle per frame. move() and stop() only switch the
 * per-frame update() on and off, so a restart goes on from where the train stands.
 */
#include "pullout/TCumberTrain02.h"

#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

namespace {
const mk::Vec2 CIRCLE_CENTRE(320.0f, 1122.5f);
} // namespace

TCumberTrain02* TCumberTrain02::create() {
    return mk::createInitialised(new TCumberTrain02());
}

bool TCumberTrain02::init() {
    if (!TCumberBase::init()) {
        return false;
    }
    initRail();
    initTrain();
    return true;
}

void TCumberTrain02::initRail() {
    addChild(QxUI::createSprite("t_cumber050401.png", mk::Vec2(0.0f, 740.0f), mk::Vec2()), 10, TAG_RAIL);
}

void TCumberTrain02::initTrain() {
    // Straight below the centre: 1122.5 - 824 makes the radius 298.5.
    addChild(QxUI::createSprite("t_cumber050402.png", mk::Vec2(320.0f, 824.0f), mk::Vec2(0.5f, 0.5f)), 15,
             TAG_CHARA);
}

void TCumberTrain02::move(bool) {
    scheduleUpdate();
}

void TCumberTrain02::stop() {
    unscheduleUpdate();
}

void TCumberTrain02::update(float) {
    mk::Sprite* train = getChara();
    if (!train) {
        return;
    }
    const float step = isLoveLoveArea() ? 2.0f : 1.0f;
    // The new point is computed from the current one, so the start position alone sets the radius.
    // Turning the sprite by the same step keeps it along the track: after 90 steps of one degree
    // it has gone a quarter round and is turned by 90.
    train->setPosition(QxUtil::getRotationPoint(train->getPosition(), CIRCLE_CENTRE, step));
    train->setRotation(train->getRotation() + step);
}
