/*
 * Places two obstacles in opposite bands of the course, decided by a single draw when the course
 * is built. Both are listed for the collision check of TLayerBase and are started and stopped
 * together.
 */
#include "pullout/TLayer04.h"

#include "app/InitScene.h"
#include "mk/base/CreateInitialised.h"
#include "pullout/TCumberBanister.h"
#include "pullout/TCumberHalfPipe.h"
#include "toolkit/QxRandom.h"

namespace {
constexpr int Z_CUMBER = 10;
} // namespace

TLayer04* TLayer04::create() {
    return mk::createInitialised(new TLayer04());
}

void TLayer04::initMimige() {
    createMimige(2, 3);
}

void TLayer04::initCumber() {
    // One draw serves both, so they never share a band: true puts the half-pipe in the upper band
    // and the banister in the lower.
    const bool upper = InitScene::sharedInstance()->grd()->randomBernoulliAtOnce(0.5f);
    initHalfPipe(upper);
    initBanister(!upper);
}

void TLayer04::initHalfPipe(bool upper) {
    TCumberHalfPipe* pipe = TCumberHalfPipe::create(upper);
    getGeLayer()->addChild(pipe, Z_CUMBER, TAG_HALF_PIPE);
    cumberList.push_back(pipe);
}

void TLayer04::initBanister(bool upper) {
    TCumberBanister* banister = TCumberBanister::create(upper);
    getGeLayer()->addChild(banister, Z_CUMBER, TAG_BANISTER);
    cumberList.push_back(banister);
}

void TLayer04::startAction() {
    startCumber(TAG_HALF_PIPE);
    startCumber(TAG_BANISTER);
}

void TLayer04::stopAction() {
    stopCumber(TAG_HALF_PIPE);
    stopCumber(TAG_BANISTER);
}
