/*
 * Sets up a course of three obstacles that start one after another. All three are created at the
 * beginning and listed for the collision check, and startAction only staggers when they begin to
 * move. They are found by tag at that moment, so one that has left the course by then is skipped.
 */
#include "pullout/TLayer07.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "pullout/TCumberCat.h"
#include "pullout/TCumberHorizontal.h"

namespace {
constexpr int Z_CUMBER = 30;
constexpr float PICK_DELAY = 3.0f;
constexpr float CAT_DELAY = 4.0f;
} // namespace

TLayer07* TLayer07::create() {
    return mk::createInitialised(new TLayer07());
}

void TLayer07::initMimige() {
    createMimige(2, 3);
}

void TLayer07::initCumber() {
    initCloud();
    initPick();
    initCat();
}

void TLayer07::initCloud() {
    TCumberHorizontal* cloud = TCumberHorizontal::create("t_cumber0703.png", false);
    getGeLayer()->addChild(cloud, Z_CUMBER, TAG_CLOUD);
    cumberList.push_back(cloud);
}

void TLayer07::initPick() {
    TCumberHorizontal* pick = TCumberHorizontal::create("t_cumber0704.png", false);
    getGeLayer()->addChild(pick, Z_CUMBER, TAG_PICK);
    cumberList.push_back(pick);
}

void TLayer07::initCat() {
    TCumberCat* cat = TCumberCat::create();
    getGeLayer()->addChild(cat, Z_CUMBER, TAG_CAT);
    cumberList.push_back(cat);
}

void TLayer07::startAction() {
    startCumber(TAG_CLOUD);
    runAction(mk::Sequence::create(mk::DelayTime::create(PICK_DELAY),
                                   mk::CallFunc::create([this] { startCumber(TAG_PICK); })));
    // A second, separate action rather than a longer sequence: both delays count from the start.
    // Chained after the pick, the cat would set off at 7 s instead of 4 s.
    runAction(mk::Sequence::create(mk::DelayTime::create(CAT_DELAY),
                                   mk::CallFunc::create([this] { startCumber(TAG_CAT); })));
}

void TLayer07::stopAction() {
    stopCumber(TAG_CLOUD);
    stopCumber(TAG_PICK);
    stopCumber(TAG_CAT);
}
