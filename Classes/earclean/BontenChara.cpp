/*
 * Moves one figure image between its rest place and a target worked out once at setup. `init`
 * stores the number and rest place first, because both the target and the image are derived from
 * them. `isMoving_` blocks a second pop-out until the running one ends or is stopped, and the pace
 * picks the durations.
 */
#include "earclean/BontenChara.h"

#include "mk/actions/CallFunc.h"
#include "mk/actions/DelayTime.h"
#include "mk/actions/EaseBackIn.h"
#include "mk/actions/EaseBackOut.h"
#include "mk/actions/MoveTo.h"
#include "mk/actions/Sequence.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <cstdio>

namespace {
// How far a figure pops out of the fluffy end, and the angle between neighbours in the fan.
constexpr float POP_DISTANCE = 62.0f;
constexpr float FAN_STEP_DEGREES = 51.0f;

} // namespace

BontenChara* BontenChara::create() {
    return mk::createInitialised(new BontenChara());
}

bool BontenChara::init(int charaNo, const mk::Vec2& base) {
    charaNo_ = charaNo;
    basePos_ = base;
    dstPos_ = getCharaDstPos();
    initChara();
    return true;
}

void BontenChara::initChara() {
    char name[32];
    std::snprintf(name, sizeof name, "bonten0303%02d.png", charaNo_ + 1);
    addChild(QxUI::createSprite(name, basePos_, mk::Vec2(0.5f, 0.5f)), 1, TAG_IMAGE);
}

// Figure 0 goes straight up; figure 2 takes that same point turned about the rest place by 2 * 51
// = 102 degrees.
mk::Vec2 BontenChara::getCharaDstPos() const {
    mk::Vec2 above(basePos_.x, basePos_.y + POP_DISTANCE);
    if (charaNo_ <= 0) {
        return above;
    }
    return QxUtil::getRotationPoint(above, basePos_, float(charaNo_) * FAN_STEP_DEGREES);
}

void BontenChara::startMoveChara() {
    mk::Node* image = getChildByTag(TAG_IMAGE);
    if (isMoving_ || !image) {
        return;
    }
    isMoving_ = true;
    // One pop-out lasts 0.2 + 0.3 + 0.2 = 0.7 s fast and 3 * 0.7 = 2.1 s slow.
    float move = isFast_ ? 0.2f : 0.7f;
    float wait = isFast_ ? 0.3f : 0.7f;
    image->runAction(mk::Sequence::create(mk::EaseBackOut::create(mk::MoveTo::create(move, dstPos_)),
                                          mk::DelayTime::create(wait),
                                          mk::EaseBackIn::create(mk::MoveTo::create(move, basePos_)),
                                          mk::CallFunc::create([this] { isMoving_ = false; })));
}

void BontenChara::stopMoveChara() {
    if (mk::Node* image = getChildByTag(TAG_IMAGE)) {
        image->stopAllActions();
        image->setPosition(basePos_);
    }
    // Stopping the actions also drops the closing callback, so the flag is cleared here; otherwise
    // the figure could not pop out again.
    isMoving_ = false;
}

void BontenChara::setChangeSpeed(bool fast) {
    if (isFast_ == fast) {
        return;
    }
    stopMoveChara();
    isFast_ = fast;
}
