/*
 * Builds a course whose size depends on the area: one man and a bat, with a second man from area 2
 * on. Everything is put on the scrolling layer and into cumberList, then started and stopped by
 * tag.
 */
#include "pullout/TLayer03.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "pullout/TCumberBat.h"
#include "pullout/TCumberIkemen.h"

namespace {
constexpr int Z_CUMBER = 30;
// The second man sets off this long after the first.
constexpr float SECOND_MAN_DELAY = 3.0f;
} // namespace

TLayer03* TLayer03::create() {
    return mk::createInitialised(new TLayer03());
}

void TLayer03::initMimige() {
    createMimige(2, 3);
}

void TLayer03::initCumber() {
    initIkemen();
    initBat();
}

void TLayer03::initIkemen() {
    TCumberIkemen* first = TCumberIkemen::create(1);
    getGeLayer()->addChild(first, Z_CUMBER, TAG_IKEMEN1);
    cumberList.push_back(first);
    if (InitScene::sharedInstance()->gdm()->getAreaNum() >= 2) {
        TCumberIkemen* second = TCumberIkemen::create(2);
        getGeLayer()->addChild(second, Z_CUMBER, TAG_IKEMEN2);
        cumberList.push_back(second);
    }
}

void TLayer03::initBat() {
    TCumberBat* bat = TCumberBat::create();
    getGeLayer()->addChild(bat, Z_CUMBER, TAG_BAT);
    cumberList.push_back(bat);
}

void TLayer03::startAction() {
    startCumber(TAG_IKEMEN1);
    // Scheduled in every area. In area 1 there is no child with TAG_IKEMEN2, so startCumber finds
    // nothing and the call has no effect; stopCumber in stopAction relies on the same check.
    runAction(mk::Sequence::create(mk::DelayTime::create(SECOND_MAN_DELAY),
                                   mk::CallFunc::create([this] { startCumber(TAG_IKEMEN2); })));
    startCumber(TAG_BAT);
}

void TLayer03::stopAction() {
    stopCumber(TAG_IKEMEN1);
    stopCumber(TAG_IKEMEN2);
    stopCumber(TAG_BAT);
}
