/*
 * Shoots an arrow across the screen from a bow at one side, over and over. The cycle runs from
 * move to bowAction to moveArrow and back to move, each step started by a callback at the end of
 * the one before. The bow is built first because the arrow's rest position, kept in arrowStart, is
 * measured from it.
 */
#include "pullout/TCumberArrow.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

TCumberArrow* TCumberArrow::create(bool fromRight) {
    return mk::createInitialised(new TCumberArrow(), fromRight);
}

bool TCumberArrow::init(bool right) {
    if (!TCumberBase::init()) {
        return false;
    }
    // The side must be stored before the figures are built, as both read it for their position and
    // flipping.
    fromRight = right;
    initBow();
    initArrow();
    return true;
}

void TCumberArrow::initBow() {
    const float y = random()->randomFloatAtOnce(670.0f, 1250.0f);
    mk::Sprite* bow = QxUI::createSprite("t_cumber060701.png", mk::Vec2(fromRight ? 570.0f : 70.0f, y),
                                         mk::Vec2(0.5f, 0.5f));
    bow->setFlippedX(!fromRight);
    addChild(bow, 1, TAG_BOW);
}

void TCumberArrow::initArrow() {
    mk::Node* bow = getChildByTag(TAG_BOW);
    if (!bow) {
        return;
    }
    const float dy = fromRight ? -10.0f : 10.0f;
    arrowStart = mk::Vec2(bow->getPositionX() - 2.0f, bow->getPositionY() + dy);
    mk::Sprite* arrow = QxUI::createSprite("t_cumber060703.png", arrowStart, mk::Vec2(0.5f, 0.5f));
    arrow->setRotation(fromRight ? -27.5f : 27.5f);
    arrow->setFlippedX(!fromRight);
    addChild(arrow, 1, TAG_CHARA);
}

void TCumberArrow::move(bool) {
    mk::Sprite* arrow = getChara();
    if (!arrow) {
        return;
    }
    arrow->setPosition(arrowStart);
    const float wait = random()->randomFloatAtOnce(1.0f, 6.0f);
    runAction(
        mk::Sequence::create(mk::DelayTime::create(wait), mk::CallFunc::create([this] { bowAction(); })));
}

void TCumberArrow::bowAction() {
    repleceBow(true);
    runAction(mk::Sequence::create(mk::DelayTime::create(1.0f), mk::CallFunc::create([this] {
                                       repleceBow(false);
                                       moveArrow();
                                   })));
}

void TCumberArrow::repleceBow(bool drawn) {
    if (auto* bow = getChildByTag<mk::Sprite>(TAG_BOW)) {
        QxUtil::replaceSprite(bow, drawn ? "t_cumber060702.png" : "t_cumber060701.png");
    }
}

void TCumberArrow::moveArrow() {
    mk::Sprite* arrow = getChara();
    if (!arrow) {
        return;
    }
    const mk::Vec2 from = arrow->getPosition();
    // The end point is relative to where the arrow rests: with the bow at (570, 1000) the arrow
    // starts at (568, 990) and ends at (-82, 680).
    const mk::Vec2 target(fromRight ? from.x - 650.0f : from.x + 650.0f, from.y - 310.0f);
    const float time = isLoveLoveArea() ? 1.0f : 2.0f;
    // Only the callback at the end of the flight starts the next round, so stopping the arrow in
    // flight also ends the cycle.
    arrow->runAction(
        mk::Sequence::create(mk::MoveTo::create(time, target), mk::CallFunc::create([this] { move(true); })));
}
