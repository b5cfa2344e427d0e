/*
 * Stacks its pictures by z-order and switches them by tag. The stage wall and the hidden happy
 * wall are placed by init; the mystery picture and the red tint are added when first shown, then
 * only hidden and shown again. Stage, area and random numbers come through the shared InitScene,
 * and a named one-shot timer ends the mystery picture.
 */
#include "earclean/BackLayer.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUtil.h"

#include <cstdio>

namespace {
constexpr int Z_WALL = 0;
constexpr int Z_HAPPY = 10;
constexpr int Z_NAZO = 20;
constexpr int Z_PAIN = 30;
// Random pool 1 gives the mystery picture's number, 1 to 7.
constexpr int NAZO_POOL = 1;
constexpr const char* NAZO_TIMER = "removeNazo";
constexpr mk::Color4B PAIN_TINT{255, 0, 0, 120};

// Stage 3, area 2 gives "bg_kabe_nomal0302.png"; without a GameDM the name falls back to stage 1,
// area 1.
std::string wallName() {
    GameDM* gdm = InitScene::sharedInstance()->gdm();
    char name[40];
    std::snprintf(name, sizeof name, "bg_kabe_nomal%02d%02d.png", gdm ? gdm->getStageNum() : 1,
                  gdm ? gdm->getAreaNum() : 1);
    return name;
}
} // namespace

BackLayer* BackLayer::create() {
    return mk::createInitialised(new BackLayer());
}

bool BackLayer::init() {
    if (!QxBaseLayer::init()) {
        return false;
    }
    initBackGround();
    return true;
}

void BackLayer::initBackGround() {
    setBackLayer(wallName(), TAG_WALL, Z_WALL, false, false, 0);
    setBackLayer("bg_kabe_happy.png", TAG_HAPPY, Z_HAPPY, false, false, 0)->setVisible(false);
}

void BackLayer::replaceBackGround() {
    if (auto* wall = getChildByTag<mk::Sprite>(TAG_WALL)) {
        QxUtil::replaceSprite(wall, wallName());
    }
}

void BackLayer::setHappy(bool happy) {
    if (mk::Node* wall = getChildByTag(TAG_HAPPY)) {
        wall->setVisible(happy);
    }
}

void BackLayer::setNazo() {
    QxRandom* random = InitScene::sharedInstance()->grd();
    int n = random ? random->randomInt(NAZO_POOL) : 1;
    char name[32];
    std::snprintf(name, sizeof name, "bg_kabe_nazo%03d.png", n);
    if (auto* picture = getChildByTag<mk::Sprite>(TAG_NAZO)) {
        QxUtil::replaceSprite(picture, name);
        picture->setVisible(true);
    } else {
        setBackLayer(name, TAG_NAZO, Z_NAZO, false, false, 0);
    }
    // An earlier countdown would hide the new picture too soon: with a second call 0.5 s after the
    // first, the picture goes at 1.2 s, not at 0.7 s.
    unschedule(NAZO_TIMER);
    scheduleOnce([this](float dt) { removeNazo(dt); }, NAZO_TIME, NAZO_TIMER);
}

void BackLayer::removeNazo(float) {
    unschedule(NAZO_TIMER);
    // Only hidden, so the next setNazo finds the sprite by its tag and swaps the image.
    if (mk::Node* picture = getChildByTag(TAG_NAZO)) {
        picture->setVisible(false);
    }
}

void BackLayer::setPain(bool pain) {
    if (mk::Node* tint = getChildByTag(TAG_PAIN)) {
        if (tint->isVisible() != pain) {
            tint->setVisible(pain);
        }
        return;
    }
    // No tint exists yet, so turning pain off needs no work.
    if (pain) {
        mk::Size visible = mk::Director::getInstance()->getVisibleSize();
        mk::LayerColor* tint = mk::LayerColor::create(PAIN_TINT, visible.width, visible.height);
        tint->setAnchorPoint(mk::Vec2(0, 0));
        tint->setPosition(0, 0);
        addChild(tint, Z_PAIN, TAG_PAIN);
    }
}
