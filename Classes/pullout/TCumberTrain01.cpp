/*
 * Places rails and a train, and sends the train across once per call of move(). The direction is
 * drawn anew for each passage, without regard to where the last one ended.
 */
#include "pullout/TCumberTrain01.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

namespace {
const mk::Vec2 RIGHT_END(740.0f, 680.0f);
const mk::Vec2 LEFT_END(-100.0f, 680.0f);
} // namespace

TCumberTrain01* TCumberTrain01::create() {
    return mk::createInitialised(new TCumberTrain01());
}

bool TCumberTrain01::init() {
    if (!TCumberBase::init()) {
        return false;
    }
    initRail();
    initTrain();
    return true;
}

void TCumberTrain01::initRail() {
    addChild(QxUI::createSprite("t_cumber050301.png", mk::Vec2(0.0f, 600.0f), mk::Vec2()), 10, TAG_RAIL);
}

void TCumberTrain01::initTrain() {
    // The higher z draws the train over its rails.
    addChild(QxUI::createSprite("t_cumber050302.png", RIGHT_END, mk::Vec2(0.5f, 0.5f)), 15, TAG_CHARA);
}

void TCumberTrain01::move(bool) {
    startPassing();
}

void TCumberTrain01::startPassing() {
    mk::Sprite* train = getChara();
    if (!train) {
        return;
    }
    const bool leftward = random()->randomBernoulliAtOnce(0.5f);
    // The train may jump from one end to the other here, which does not show because both ends are
    // off screen.
    train->setPosition(leftward ? RIGHT_END : LEFT_END);
    // A passage lasts 4 s, half pause and half run at 420 units per second. Nothing reports its
    // end, so the caller has to time the next request itself.
    train->runAction(mk::Sequence::create(mk::DelayTime::create(2.0f),
                                          mk::MoveTo::create(2.0f, leftward ? LEFT_END : RIGHT_END)));
}
