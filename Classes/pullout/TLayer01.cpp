/*
 * Fills the scrolling course of TLayerBase with hairs, a curtain, two floating men and a faller.
 * The men and the faller go into cumberList, which the base class checks for collisions; the
 * curtain stays out of it, so touching it never ends the pull-out. The end of a fall calls back
 * into this layer, which gives the faller a new picture and starts it again.
 */
#include "pullout/TLayer01.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "pullout/TCumberFall.h"
#include "pullout/TCumberFuyuu.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

#include <cstdio>

namespace {
constexpr int Z_CUMBER = 30;
// The curtain's z-order on the background (area 1) and in front of the course (area 2).
constexpr int Z_NOREN_BACK = 10;
constexpr int Z_NOREN_FRONT = 50;
} // namespace

TLayer01* TLayer01::create() {
    return mk::createInitialised(new TLayer01());
}

void TLayer01::initMimige() {
    createMimige(2, 3);
}

void TLayer01::initCumber() {
    initNoren();
    initMen();
    initFall();
}

// The background and the course are scrolled by the same amount, so the drawn height of 687 to
// 1380 means the same place under either parent.
void TLayer01::initNoren() {
    const float y = InitScene::sharedInstance()->grd()->randomFloatAtOnce(687.0f, 1380.0f);
    mk::Sprite* noren = QxUI::createSprite("t_cumber0101.png", mk::Vec2(321.5f, y), mk::Vec2(0.5f, 0.5f));
    mk::Node* back = getChildByTag(TAG_BACK);
    if (InitScene::sharedInstance()->gdm()->getAreaNum() == 1 && back) {
        back->addChild(noren, Z_NOREN_BACK, TAG_NOREN);
    } else {
        getGeLayer()->addChild(noren, Z_NOREN_FRONT, TAG_NOREN);
    }
}

void TLayer01::initMen() {
    for (int i = 0; i < 2; ++i) {
        TCumberFuyuu* man = TCumberFuyuu::create("t_cumber0102.png");
        getGeLayer()->addChild(man, Z_CUMBER, TAG_MEN);
        cumberList.push_back(man);
    }
}

void TLayer01::initFall() {
    TCumberFall* fall = TCumberFall::create(randomFallChara());
    fall->addEndFallEventListener([this](TCumberFall* sender) { endFallCallback(sender); });
    getGeLayer()->addChild(fall, Z_CUMBER, TAG_FALL);
    cumberList.push_back(fall);
}

std::string TLayer01::randomFallChara() {
    char name[32];
    // A draw of 4 gives "t_cumber0104.png".
    std::snprintf(name, sizeof name, "t_cumber01%02d.png",
                  InitScene::sharedInstance()->grd()->randomIntAtOnce(3, 5));
    return name;
}

void TLayer01::startAction() {
    if (auto* man = getGeLayer()->getChildByTag<TCumberBase>(TAG_MEN)) {
        man->startAction(true);
    }
    // Started without looping: endFallCallback starts the next fall, so the picture can change in
    // between.
    if (auto* fall = getGeLayer()->getChildByTag<TCumberBase>(TAG_FALL)) {
        fall->startAction(false);
    }
}

void TLayer01::stopAction() {
    // Goes through the list because both men share TAG_MEN, and a lookup by tag would reach only
    // one of them.
    for (TCumberBase* cumber : cumberList) {
        cumber->stopAction();
    }
}

void TLayer01::endFallCallback(TCumberFall* obstacle) {
    if (!obstacle) {
        return;
    }
    obstacle->replecaChara(randomFallChara());
    obstacle->startAction(false);
}
