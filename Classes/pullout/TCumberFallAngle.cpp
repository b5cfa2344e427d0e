/*
 * Moves a sprite diagonally across the screen, hidden between passes. init stores the drop range
 * and the two style flags, which move reads on each pass to build one sequence of pause, flight
 * and hiding. endFall frees isReady and, when looping, starts a pass with newly drawn values.
 */
#include "pullout/TCumberFallAngle.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

TCumberFallAngle* TCumberFallAngle::create(const std::string& image, float dropMin, float dropMax, bool spin,
                                           bool tilt) {
    return mk::createInitialised(new TCumberFallAngle(), image, dropMin, dropMax, spin, tilt);
}

bool TCumberFallAngle::init(const std::string& image, float min, float max, bool spin, bool tilt) {
    if (!TCumberBase::init()) {
        return false;
    }
    dropMin = min;
    dropMax = max;
    isSpin = spin;
    isTilt = tilt;
    initChara(image);
    return true;
}

void TCumberFallAngle::initChara(const std::string& image) {
    mk::Sprite* chara = QxUI::createSprite(image, mk::Vec2(), mk::Vec2(0.5f, 0.5f));
    chara->setVisible(false);
    addChild(chara, 1, TAG_CHARA);
}

void TCumberFallAngle::move(bool loop) {
    mk::Sprite* chara = getChara();
    if (!chara || !isReady) {
        return;
    }
    isReady = false;
    const float y = random()->randomFloatAtOnce(800.0f, 1800.0f);
    const bool right = random()->randomBernoulliAtOnce(0.5f);
    const float wait = random()->randomFloatAtOnce(0.2f, 5.0f);
    const float drop = random()->randomFloatAtOnce(dropMin, dropMax);
    // The sprite is still hidden at this point, so the change of angle between two passes is not
    // seen.
    if (isTilt) {
        chara->setRotation(right ? -147.0f : -33.0f);
    }
    // Here right means flying towards the right: with y = 1500 and a drop of 400 the figure goes
    // from (-200, 1500) to (840, 1100), otherwise from (840, 1500) to (-200, 1100).
    const mk::Vec2 start(right ? -200.0f : 840.0f, y);
    const mk::Vec2 end(right ? 840.0f : -200.0f, y - drop);
    const float time = random()->randomFloatAtOnce(6.0f, 10.0f);
    mk::FiniteTimeAction* path = mk::MoveTo::create(time, end);
    if (isSpin) {
        // The turn lasts exactly as long as the flight, so both end together, and two whole turns
        // leave the figure at the angle it started with.
        path = mk::Spawn::create(path, mk::RotateBy::create(time, 720.0f));
    }
    chara->runAction(mk::Sequence::create(mk::DelayTime::create(wait), mk::Show::create(),
                                          mk::Place::create(start), path, mk::Hide::create(),
                                          mk::CallFunc::create([this, loop] { endFall(loop); })));
    mk::log("斜め落下物スタート:開始位置(%f:%f) 落下位置(%f:%f)", start.x, start.y, end.x, end.y);
}

void TCumberFallAngle::endFall(bool loop) {
    mk::log("斜め落下物の落下完了");
    isReady = true;
    if (loop) {
        move(true);
    }
}
