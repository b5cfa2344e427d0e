/*
 * Builds a course with two obstacles facing each other, a star and a late, announced character.
 * The obstacles are listed in cumberList and move with the course, while the warning sits on this
 * layer, outside the collision check. startAction sets off the first three at once and leaves the
 * last to a timed sequence that blinks the warning first.
 */
#include "pullout/TLayer06.h"

#include "app/InitScene.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "pullout/TCumberArrow.h"
#include "pullout/TCumberFall.h"
#include "pullout/TCumberNazoChara.h"
#include "pullout/TCumberSpeaker.h"
#include "pullout/TCumberWarning.h"
#include "toolkit/QxRandom.h"

namespace {
constexpr int Z_CUMBER = 30;
// The warning blinks this long before the mystery character sets off.
constexpr float WARNING_LEAD = 3.5f;
} // namespace

TLayer06* TLayer06::create() {
    return mk::createInitialised(new TLayer06());
}

void TLayer06::initMimige() {
    createMimige(2, 3);
}

void TLayer06::initCumber() {
    // One draw for both, negated for the speaker, so the two never stand on the same side.
    const bool side = InitScene::sharedInstance()->grd()->randomBernoulliAtOnce(0.5f);
    initArrow(side);
    initSpeaker(!side);
    initStar();
    initNazoChara();
}

void TLayer06::initArrow(bool fromRight) {
    TCumberArrow* arrow = TCumberArrow::create(fromRight);
    getGeLayer()->addChild(arrow, Z_CUMBER, TAG_ARROW);
    cumberList.push_back(arrow);
}

void TLayer06::initSpeaker(bool fromRight) {
    TCumberSpeaker* speaker = TCumberSpeaker::create(fromRight);
    getGeLayer()->addChild(speaker, Z_CUMBER, TAG_SPEAKER);
    cumberList.push_back(speaker);
}

void TLayer06::initStar() {
    const bool first = InitScene::sharedInstance()->grd()->randomBernoulliAtOnce(0.5f);
    TCumberFall* star = TCumberFall::create(first ? "t_cumber060301.png" : "t_cumber060302.png");
    getGeLayer()->addChild(star, Z_CUMBER, TAG_STAR);
    cumberList.push_back(star);
}

void TLayer06::initNazoChara() {
    // Kept out of cumberList: it is no TCumberBase, and touching it must not count as a hit.
    addChild(TCumberWarning::create(), Z_WARNING, TAG_WARNING);
    TCumberNazoChara* nazo = TCumberNazoChara::create();
    getGeLayer()->addChild(nazo, Z_CUMBER, TAG_NAZO);
    cumberList.push_back(nazo);
}

void TLayer06::startAction() {
    startCumber(TAG_ARROW, true);
    startCumber(TAG_SPEAKER, true);
    startCumber(TAG_STAR, false);
    actionNazoChara();
}

void TLayer06::actionNazoChara() {
    const float delay = InitScene::sharedInstance()->grd()->randomFloatAtOnce(4.5f, 8.0f);
    // With a drawn delay of 5 s the warning starts at 5 s and the character at 8.5 s. The blinking
    // lasts 4 s, so its last half second overlaps the character's start.
    runAction(mk::Sequence::create(mk::DelayTime::create(delay), mk::CallFunc::create([this] {
                                       if (auto* warning = getChildByTag<TCumberWarning>(TAG_WARNING)) {
                                           warning->startBlink();
                                       }
                                   }),
                                   mk::DelayTime::create(WARNING_LEAD),
                                   mk::CallFunc::create([this] { startCumber(TAG_NAZO, true); })));
}

void TLayer06::stopAction() {
    stopCumber(TAG_ARROW);
    stopCumber(TAG_SPEAKER);
    stopCumber(TAG_STAR);
    // stopCumber cannot reach the warning, which is a child of this layer and not of the course.
    if (auto* warning = getChildByTag<TCumberWarning>(TAG_WARNING)) {
        warning->stopAllActions();
        // The class name is needed here: plain TAG_WARNING would mean this layer's own tag, 30,
        // while the sign inside the warning has tag 10.
        if (mk::Node* sign = warning->getChildByTag(TCumberWarning::TAG_WARNING)) {
            sign->stopAllActions();
        }
    }
    stopCumber(TAG_NAZO);
}
