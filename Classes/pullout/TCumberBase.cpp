/*
 * Gives the obstacles a common start, stop and collision geometry, built on one child sprite found
 * by its tag. startAction and stopAction lead to the virtual move and stop, so a subclass changes
 * the motion by overriding those. The sprite is looked up on each call, so a subclass may replace
 * it at run time.
 */
#include "pullout/TCumberBase.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxUtil.h"

void TCumberBase::startAction(bool loop) {
    move(loop);
}

void TCumberBase::stopAction() {
    stop();
}

void TCumberBase::removeCumber() {
    // Stopping comes first, since a running sequence may hold a Show that would bring the figure
    // back.
    stop();
    if (mk::Sprite* chara = getChara()) {
        chara->setVisible(false);
    }
}

mk::Rect TCumberBase::getRect() const {
    mk::Sprite* chara = getChara();
    return chara ? QxUtil::getRectWithSprite(chara, 1.0f, 1.0f) : mk::Rect();
}

float TCumberBase::getRotate() const {
    mk::Sprite* chara = getChara();
    return chara ? chara->getRotation() : 0.0f;
}

mk::Vec2 TCumberBase::getPos() const {
    mk::Sprite* chara = getChara();
    return chara ? chara->getPosition() : mk::Vec2();
}

void TCumberBase::move(bool) {}

void TCumberBase::stop() {
    if (mk::Sprite* chara = getChara()) {
        chara->stopAllActions();
    }
}

mk::Sprite* TCumberBase::getChara() const {
    return getChildByTag<mk::Sprite>(TAG_CHARA);
}

QxRandom* TCumberBase::random() {
    return InitScene::sharedInstance()->grd();
}

bool TCumberBase::isLoveLoveArea() {
    return InitScene::sharedInstance()->gdm()->getAreaNum() > 1;
}
