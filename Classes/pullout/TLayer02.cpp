/*
 * Sets up the space course and its second way to lose, the gauge. The three obstacles are children
 * of the scrolling layer and are listed in cumberList for the collision check. The gauge is a
 * child of this layer and is not listed, so it neither scrolls nor collides. It reports its end
 * through a listener, which starts the same failure sequence as a collision.
 */
#include "pullout/TLayer02.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "pullout/TCumberFallAngle.h"
#include "pullout/TCumberHorizontal.h"
#include "pullout/TCumberMeter.h"
#include "pullout/TCumberUpComing.h"

namespace {
constexpr int Z_CUMBER = 30;
// The star sets off this long after the others.
constexpr float STAR_DELAY = 3.0f;
} // namespace

TLayer02* TLayer02::create() {
    return mk::createInitialised(new TLayer02());
}

void TLayer02::initMimige() {
    createMimige(2, 3);
}

void TLayer02::initCumber() {
    initChara();
}

void TLayer02::initChara() {
    initMeteo();
    initStar();
    initShuttle();
    initMeter();
}

void TLayer02::initMeteo() {
    TCumberFallAngle* meteo = TCumberFallAngle::create("t_cumber0201.png", 500.0f, 900.0f, false, true);
    getGeLayer()->addChild(meteo, Z_CUMBER, TAG_METEO);
    cumberList.push_back(meteo);
}

void TLayer02::initStar() {
    TCumberHorizontal* star = TCumberHorizontal::create("t_cumber0203.png", true);
    getGeLayer()->addChild(star, Z_CUMBER, TAG_STAR);
    cumberList.push_back(star);
}

void TLayer02::initShuttle() {
    TCumberUpComing* shuttle = TCumberUpComing::create("t_cumber0202.png");
    getGeLayer()->addChild(shuttle, Z_CUMBER, TAG_SHUTTLE);
    cumberList.push_back(shuttle);
}

void TLayer02::initMeter() {
    TCumberMeter* meter = TCumberMeter::create();
    meter->addEndMeterEventListener([this](TCumberMeter* gauge) { endMeterCallback(gauge); });
    addChild(meter, Z_METER, TAG_METER);
}

void TLayer02::startAction() {
    startCumber(TAG_METEO);
    // The delay runs as an action on this layer, so the shuttle and the gauge below start at once,
    // without waiting for the star.
    runAction(mk::Sequence::create(mk::DelayTime::create(STAR_DELAY),
                                   mk::CallFunc::create([this] { startCumber(TAG_STAR); })));
    startCumber(TAG_SHUTTLE);
    // startCumber looks only among the children of the scrolling layer, so the gauge has to be
    // fetched from this layer.
    if (auto* meter = getChildByTag<TCumberBase>(TAG_METER)) {
        meter->startAction(true);
    }
}

void TLayer02::stopAction() {
    stopCumber(TAG_METEO);
    stopCumber(TAG_STAR);
    stopCumber(TAG_SHUTTLE);
    if (auto* meter = getChildByTag<TCumberBase>(TAG_METER)) {
        meter->stopAction();
    }
}

void TLayer02::endMeterCallback(TCumberMeter*) {
    // A collision (or the goal) may have ended the pull-out first: it fails only once.
    if (isEnd) {
        return;
    }
    mk::log("酸素メーターおわり");
    // Set before startFailed, as in update(), so that no later collision can start the failure a
    // second time.
    isEnd = true;
    unscheduleUpdate();
    startFailed();
}
