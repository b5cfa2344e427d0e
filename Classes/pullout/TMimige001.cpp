/*
 * Draws one hair at random and keeps it sweeping sideways. init prepares the picture names for the
 * current stage and area; setRandom then makes the draws, adds the sprite and starts its endless
 * movement. A collectible hair also gets a balloon, a sibling of the hair sprite that runs the
 * same sweep shifted by a fixed offset. setRandom belongs on a fresh object, because it adds its
 * sprites without taking out earlier ones.
 */
#include "pullout/TMimige001.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

#include <cstdio>

namespace {
// The balloon stands this far from the hair's foot.
const mk::Vec2 FUKIDASI_OFFSET(-50.0f, 84.0f);
constexpr int Z_MIMIGE = 1;
constexpr int Z_FUKIDASI = 10;

mk::RepeatForever* sweepForever(float speed, const mk::Vec2& first, const mk::Vec2& second) {
    return mk::RepeatForever::create(
        mk::Sequence::create(mk::MoveTo::create(speed, first), mk::MoveTo::create(speed, second)));
}
} // namespace

TMimige001* TMimige001::create() {
    return mk::createInitialised(new TMimige001());
}

bool TMimige001::init() {
    if (!mk::Layer::init()) {
        return false;
    }
    normalImages = {"mimige001.png", "mimige002.png"};
    GameDM* gdm = InitScene::sharedInstance()->gdm();
    // File numbers run from 1 while geNum runs from 0, so geNum 0 is the picture ending in 01.
    // TMimikaki001::replaceKatamari builds the same names once a hair is caught.
    for (int i = 1; i <= 3; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "s_treasmimige%02d%02d%02d.png", gdm->getStageNum(),
                      gdm->getAreaNum(), i);
        charaImages.emplace_back(name);
    }
    return true;
}

void TMimige001::setRandom() {
    QxRandom* random = InitScene::sharedInstance()->grd();
    isChara = random->randomBernoulliAtOnce(0.2f);
    std::string image;
    if (isChara) {
        geNum = random->getRandomIndexAsVectorString(charaImages);
        image = charaImages[geNum];
        get = random->randomBernoulliAtOnce(0.1f);
    } else {
        image = normalImages[random->getRandomIndexAsVectorString(normalImages)];
    }
    const float height = random->randomFloatAtOnce(500.0f, 1399.0f);
    const int pattern = random->randomIntAtOnce(0, 2);
    // This is the duration of one leg, not a velocity: 600 units in 5 seconds is 120 a second, in
    // 8 seconds only 75.
    const float speed = random->randomFloatAtOnce(5.0f, 8.0f);
    mk::log("毛ステータス: みみげちゃん[%d] 移動:高さ[%f] 移動パターン[%d] 移動スピード[%f]", isChara ? 1 : 0,
            height, pattern, speed);

    const float far = isChara ? 620.0f : 600.0f;
    const float near = isChara ? 30.0f : 0.0f;
    // These presets are pattern 1; the branches change only what differs. Pattern 2 starts a
    // character at 310, and its short first leg down to 30 takes as long as a full sweep, so it
    // looks slower.
    float first = near;
    float second = far;
    float startX = far;
    if (pattern == 0) {
        first = far;
        second = near;
        startX = near;
    } else if (pattern == 2) {
        startX = far / 2;
    }

    mk::Sprite* hair = QxUI::createSprite(image, mk::Vec2(startX, height), mk::Vec2(0.5f, 0.0f));
    addChild(hair, Z_MIMIGE, TAG_MIMIGE);
    if (get) {
        initFukidasi(mk::Vec2(startX, height) + FUKIDASI_OFFSET);
    }
    hair->runAction(sweepForever(speed, mk::Vec2(first, height), mk::Vec2(second, height)));
    if (mk::Node* fukidasi = getChildByTag(TAG_FUKIDASI)) {
        // The balloon gets the same legs and duration as the hair, which keeps the two together: a
        // hair at (310, 900) has its balloon at (260, 984).
        fukidasi->runAction(sweepForever(speed, mk::Vec2(first, height) + FUKIDASI_OFFSET,
                                         mk::Vec2(second, height) + FUKIDASI_OFFSET));
        // The delay is part of the repeated cycle: with 0.4 the balloon blinks every 2.9 seconds
        // and is shown for 1.5 of them.
        const float delay = random->randomFloatAtOnce(0.0f, 0.9f);
        fukidasi->runAction(mk::RepeatForever::create(mk::Sequence::create(
            mk::DelayTime::create(delay), mk::Show::create(), mk::DelayTime::create(1.5f), mk::Hide::create(),
            mk::DelayTime::create(1.0f))));
    }
}

void TMimige001::initFukidasi(const mk::Vec2& pos) {
    mk::Sprite* fukidasi = QxUI::createSprite("mimige_fukidashi.png", pos, mk::Vec2());
    addChild(fukidasi, Z_FUKIDASI, TAG_FUKIDASI);
    const mk::ValueVector texts = InitScene::sharedInstance()->gdm()->getPlistMimigeWords(geNum);
    const int index = InitScene::sharedInstance()->grd()->getRandomIndexAsValueVector(texts);
    std::string text;
    if (index < 0) {
        mk::log("TMimige001: no line for hair [%d]", geNum);
    } else {
        text = texts[index].asString();
    }
    const mk::Size size = fukidasi->getContentSize();
    fukidasi->addChild(QxUI::createLabel(text, mk::Vec2(size.width / 2, size.height * 2 / 3), 24.0f,
                                         "pomelle.ttf", mk::Color3B::BLACK, mk::Vec2(0.5f, 0.5f), mk::Size(),
                                         mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER),
                       1, TAG_FUKIDASI_LABEL);
}

void TMimige001::removeMimige() {
    for (int tag : {TAG_MIMIGE, TAG_FUKIDASI}) {
        if (mk::Node* node = getChildByTag(tag)) {
            // Without the stop, the balloon's blinking would show it again.
            node->stopAllActions();
            node->setVisible(false);
        }
    }
}

mk::Sprite* TMimige001::getMimigeSprite() const {
    return getChildByTag<mk::Sprite>(TAG_MIMIGE);
}
