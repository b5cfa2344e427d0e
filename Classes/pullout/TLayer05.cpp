/*
 * Runs a railway course with one train started once and another sent again and again by a timer.
 * startTrain01 starts the straight train and the gate together, then sets the timer for its own
 * next call, so the chain goes on until stopAction or the destructor removes it.
 */
#include "pullout/TLayer05.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "pullout/TCumberGate.h"
#include "pullout/TCumberTrain01.h"
#include "pullout/TCumberTrain02.h"
#include "toolkit/QxRandom.h"

namespace {
// One key for the first and the later timers, so a single unschedule ends the chain whichever is
// pending.
const char* const START_TRAIN01 = "TLayer05.startTrain01";
constexpr float FIRST_TRAIN_DELAY = 1.5f;
constexpr int Z_TRAIN = 10;
// Above Z_TRAIN, so the gate is drawn in front of the trains.
constexpr int Z_GATE = 30;
} // namespace

TLayer05* TLayer05::create() {
    return mk::createInitialised(new TLayer05());
}

TLayer05::~TLayer05() {
    unschedule(START_TRAIN01);
}

void TLayer05::initMimige() {
    createMimige(2, 3);
}

void TLayer05::initCumber() {
    initTrain02();
    initTrain01();
    initGate();
}

void TLayer05::initGate() {
    TCumberGate* gate = TCumberGate::create();
    getGeLayer()->addChild(gate, Z_GATE, TAG_GATE);
    cumberList.push_back(gate);
}

void TLayer05::initTrain01() {
    TCumberTrain01* train = TCumberTrain01::create();
    getGeLayer()->addChild(train, Z_TRAIN, TAG_TRAIN01);
    cumberList.push_back(train);
}

void TLayer05::initTrain02() {
    TCumberTrain02* train = TCumberTrain02::create();
    getGeLayer()->addChild(train, Z_TRAIN, TAG_TRAIN02);
    cumberList.push_back(train);
}

void TLayer05::startAction() {
    startCumber(TAG_TRAIN02);
    scheduleOnce([this](float dt) { startTrain01(dt); }, FIRST_TRAIN_DELAY, START_TRAIN01);
}

void TLayer05::startTrain01(float) {
    unschedule(START_TRAIN01);
    startCumber(TAG_TRAIN01);
    startCumber(TAG_GATE);
    QxRandom* random = InitScene::sharedInstance()->grd();
    const float next = InitScene::sharedInstance()->gdm()->getAreaNum() == 1
                           ? random->randomFloatAtOnce(11.0f, 15.0f)
                           : random->randomFloatAtOnce(7.0f, 10.0f);
    // Counted from this departure: with a first train at 1.5 s and a draw of 12, the second leaves
    // at 13.5 s.
    scheduleOnce([this](float dt) { startTrain01(dt); }, next, START_TRAIN01);
}

void TLayer05::stopAction() {
    unschedule(START_TRAIN01);
    stopCumber(TAG_TRAIN02);
    stopCumber(TAG_TRAIN01);
    stopCumber(TAG_GATE);
}
