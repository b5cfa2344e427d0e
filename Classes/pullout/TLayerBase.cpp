/*
 * Runs the pull-out game that the member courses share: the player drags a pick up a scrolling
 * course past hairs and obstacles. init builds the scene and lets subclasses fill it through
 * initMimige and initCumber; the game starts once the transition, and a manual shown the first
 * time, are over. Touches change scrollPos and the pick, and update then scrolls, tests the goal
 * and tests mimigeList and cumberList. A win carries itemState and geIndex to the success scene; a
 * loss goes through two timers back to the main scene.
 */
#include "pullout/TLayerBase.h"

#include "app/AndroidKeyController.h"
#include "app/Services.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "mk/actions/Actions.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/events/Touch.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "pullout/TCumberBase.h"
#include "pullout/TMimige001.h"
#include "pullout/TMimikaki001.h"
#include "results/SuccessLayer.h"
#include "toolkit/ManualPop.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <algorithm>
#include <cstdio>

namespace {
const char* const TREASURE_SHEET = "tex_treasure001.plist";
const char* const FAILED_ACTION = "TLayerBase.failedAction";
const char* const TRAN_MAIN_SCENE = "TLayerBase.tranMainScene";
// While the course can still scroll, the pick rises no higher than this.
constexpr float PICK_CEILING = 430.0f;
// The goal line lies this far below the top of the screen.
constexpr float GOAL_MARGIN = 130.0f;

float visibleHeight() {
    return mk::Director::getInstance()->getVisibleSize().height;
}
} // namespace

TLayerBase::TLayerBase() = default;

TLayerBase::~TLayerBase() {
    removeTexture();
}

// The order matters. The pain value and the pick must exist before drawingMimikuso uses them, the
// background before initGeLayer copies its size, and the course layer before initMimige and
// initCumber add to it. Those two are virtual and run here rather than in the constructor, where
// the subclass versions would not be called.
bool TLayerBase::init() {
    if (!QxBaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    mimiPain = gdm()->getMimiPain();
    loadTexture();
    initBackLayer();
    initMimikaki();
    initTxtReady();
    drawingMimikuso();
    initGeLayer();
    initMimige();
    initCumber();
    initFukidasi();
    initAndrodKey();
    gam()->bgmTreasure();
    return true;
}

void TLayerBase::loadTexture() {
    char name[40];
    std::snprintf(name, sizeof name, "tex_treasmimige%02d.plist", gdm()->getStageNum());
    mimigeSheet_ = name;
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(TREASURE_SHEET);
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(mimigeSheet_);
}

void TLayerBase::removeTexture() {
    // An empty name means loadTexture has not run, as when init fails early, or the sheets are
    // already released; then there is nothing to give back.
    if (mimigeSheet_.empty()) {
        return;
    }
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(TREASURE_SHEET);
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(mimigeSheet_);
    mimigeSheet_.clear();
}

void TLayerBase::initBackLayer() {
    char name[32];
    std::snprintf(name, sizeof name, "bg_treasure%02d.png", gdm()->getStageNum());
    mk::Sprite* back = QxUI::createSprite(name, mk::Vec2(), mk::Vec2());
    // With a background 2000 high on a screen 960 high, the course scrolls by up to 1040.
    addChild(back, Z_BACK, TAG_BACK);
    // A background no taller than the screen (or a missing one) does not scroll: a negative
    // limit would lift the course off the bottom of the screen.
    scrollMax = std::max(0.0f, back->getContentSize().height - visibleHeight());
}

void TLayerBase::initMimikaki() {
    TMimikaki001* pick = TMimikaki001::create();
    pick->setLeftRightLimit(130.0f, 120.0f);
    addChild(pick, Z_MIMIKAKI, TAG_MIMIKAKI);
}

void TLayerBase::initGeLayer() {
    mk::Layer* ge = mk::Layer::create();
    ge->setAnchorPoint(mk::Vec2());
    if (mk::Node* back = getChildByTag(TAG_BACK)) {
        ge->setContentSize(back->getContentSize());
    }
    ge->setPosition(mk::Vec2());
    addChild(ge, Z_GE_LAYER, TAG_GE_LAYER);
}

void TLayerBase::initFukidasi() {
    mk::Sprite* balloon = QxUI::createSprite("fukidasi1.png", mk::Vec2(260.0f, 160.0f), mk::Vec2());
    // Shown by failedAction once the piece has dropped.
    balloon->setVisible(false);
    const mk::Size size = balloon->getContentSize();
    balloon->addChild(QxUI::createLabel("ポロッ！", mk::Vec2(size.width / 2, size.height / 2 + 30), 60.0f,
                                        "pomelle.ttf", mk::Color3B{255, 0, 0}, mk::Vec2(0.5f, 0.5f),
                                        mk::Size(130.0f, 70.0f), mk::TextHAlignment::LEFT,
                                        mk::TextVAlignment::CENTER),
                      10);
    addChild(balloon, Z_FUKIDASI, TAG_FUKIDASI);
}

void TLayerBase::initTxtReady() {
    addChild(QxUI::createSprite("moji_wait01.png", mk::Vec2(320.0f, 360.0f), mk::Vec2(0.5f, 0.5f)),
             Z_TXT_READY, TAG_TXT_READY);
}

void TLayerBase::removeTxtReady() {
    auto* text = getChildByTag<mk::Sprite>(TAG_TXT_READY);
    if (!text) {
        return;
    }
    // Swaps the picture, then slides it out to the left at its own height within a second.
    QxUtil::replaceSprite(text, "moji_wait02.png");
    text->runAction(mk::MoveTo::create(1.0f, mk::Vec2(-200.0f, text->getPositionY())));
}

void TLayerBase::initAndrodKey() {
    addChild(AndroidKeyController::create(), Z_ANDROID_KEY);
}

void TLayerBase::initMimige() {}

void TLayerBase::initCumber() {}

void TLayerBase::startAction() {}

void TLayerBase::stopAction() {}

// Looks only among the course layer's children, and does nothing if the tag is absent, so callers
// may name obstacles that were not created or have been removed. Call it only after initGeLayer.
void TLayerBase::startCumber(int tag, bool loop) {
    if (auto* cumber = getGeLayer()->getChildByTag<TCumberBase>(tag)) {
        cumber->startAction(loop);
    }
}

void TLayerBase::stopCumber(int tag) {
    if (auto* cumber = getGeLayer()->getChildByTag<TCumberBase>(tag)) {
        cumber->stopAction();
    }
}

void TLayerBase::createMimige(int min, int max) {
    mk::Layer* ge = getGeLayer();
    if (!ge) {
        return;
    }
    // Equal limits give a fixed number without using up a random draw.
    const int count = min == max ? min : grd()->randomIntAtOnce(min, max);
    mk::log("--毛情報----------------");
    mk::log("みみげ本数:[%d]", count);
    for (int i = 0; i < count; ++i) {
        TMimige001* hair = TMimige001::create();
        hair->setRandom();
        ge->addChild(hair, Z_MIMIGE);
        mimigeList.push_back(hair);
    }
}

// Decides the prize before the game starts. Pain of 100 or more gives the small piece; otherwise
// one draw in five gives the super piece, unless area 2 still holds it back. The result is
// provisional, since collecting a hair replaces it with MIMIGE.
void TLayerBase::drawingMimikuso() {
    QxRandom* random = grd();
    GameDM* store = gdm();
    if (mimiPain >= 100) {
        itemState = SuccessLayer::MIMIKUSO_SMALL;
    } else {
        bool super = random->randomBernoulliAtOnce(0.2f);
        // The LoveLove pieces stay out of reach until the normal ones are all open.
        if (store->getAreaNum() == 2 && store->getItemUnlock(store->getStageNum()) <= 5) {
            super = false;
        }
        itemState = super ? SuccessLayer::S_MIMIKUSO : SuccessLayer::MIMIKUSO;
    }
    TMimikaki001* pick = getMimikaki();
    if (!pick) {
        return;
    }
    if (itemState == SuccessLayer::S_MIMIKUSO) {
        // Nine super pieces in ten show on the pick, so about 18% of unrestricted draws are super
        // and shown, and 2% are super but look like a normal one.
        pick->setKatamari(!random->randomBernoulliAtOnce(0.1f));
    } else {
        pick->setKatamari(false);
    }
}

void TLayerBase::onEnterTransitionDidFinish() {
    QxBaseLayer::onEnterTransitionDidFinish();
    TreasureInitialize();
}

void TLayerBase::TreasureInitialize() {
    GameDM* store = gdm();
    if (store->isShowManual(1)) {
        startTreasure();
        return;
    }
    showManualPopup();
    // Saved as soon as the manual opens, not when it closes, so it counts as seen even if the game
    // is quit while it is open.
    store->setShowManual(1, true);
    store->saveMainData();
}

void TLayerBase::showManualPopup() {
    ManualPop* popup = ManualPop::create();
    popup->init(2);
    // The course waits behind the manual; closing it is what starts the game.
    popup->addCloseEventListener([this](QxBasePopup*) { startTreasure(); });
    addChild(popup, Z_MANUAL, TAG_MANUAL);
    popup->startShowPopup();
    gam()->seCount();
}

void TLayerBase::startTreasure() {
    // Until this is set, onTouchBegan turns touches away, so the pick cannot be moved early.
    isStart = 1;
    scheduleUpdate();
    startAction();
    removeTxtReady();
}

void TLayerBase::update(float) {
    if (isEnd) {
        return;
    }
    // Scrolling comes first because the collision checks use the course layer's new position. The
    // goal comes before the collisions, so a frame that reaches the line while touching something
    // is a win.
    setScroll();
    if (checkGoal()) {
        return;
    }
    bool lost = checkCollisionCumber();
    if (!lost) {
        lost = checkCollisionMimige();
    }
    if (lost) {
        mk::log("[ヒット！引き抜き失敗！]");
        isEnd = true;
        unscheduleUpdate();
        startFailed();
    }
}

void TLayerBase::setScroll() {
    // scrollPos may run past scrollMax, so it is capped here. Background and course get the same
    // offset and stay aligned.
    const float s = scrollPos < scrollMax ? scrollPos : scrollMax;
    for (int tag : {TAG_BACK, TAG_GE_LAYER}) {
        if (mk::Node* node = getChildByTag(tag)) {
            node->setPosition(0.0f, -s);
        }
    }
}

// delta is the old touch position minus the new one, so dragging up gives a negative y and raises
// scrollPos.
void TLayerBase::move(const mk::Vec2& delta) {
    TMimikaki001* pick = getMimikaki();
    if (!pick) {
        return;
    }
    scrollPos -= delta.y;
    if (scrollPos <= 0) {
        scrollPos = 0;
    }
    mk::Vec2 step = delta;
    const float pickY = pick->getPos().y;
    if (scrollPos < scrollMax && pickY - step.y > PICK_CEILING) {
        // Shortens the step to end exactly at the ceiling: from 420 with a step of -30 the pick
        // would reach 450, so the step becomes -10 and it stops at 430. The course still scrolls
        // by the full drag.
        step.y = pickY - PICK_CEILING;
    }
    pick->move(step);
}

bool TLayerBase::checkGoal() {
    TMimikaki001* pick = getMimikaki();
    // On a screen 960 high the pick has to pass 830. That is above PICK_CEILING, so the course
    // must be scrolled to its end first.
    if (!pick || pick->getPos().y <= visibleHeight() - GOAL_MARGIN) {
        return false;
    }
    unscheduleUpdate();
    transSuccessScene();
    return true;
}

bool TLayerBase::checkCollisionCumber() {
    TMimikaki001* pick = getMimikaki();
    mk::Layer* ge = getGeLayer();
    if (!pick || !ge) {
        return false;
    }
    // Obstacles are placed in course coordinates and the pick in screen coordinates. Adding the
    // layer's offset makes them comparable: an obstacle at 900 with the layer at -500 is tested at
    // 400.
    const float geY = ge->getPositionY();
    for (std::size_t i = 0; i < cumberList.size(); ++i) {
        TCumberBase* cumber = cumberList[i];
        mk::Rect r = cumber->getRect();
        mk::Vec2 p = cumber->getPos();
        r.origin.y += geY;
        p.y += geY;
        if (!QxUtil::collidingWithRotationRect(pick->getRect(), 0.0f, pick->getPos(), r, cumber->getRotate(),
                                               p, 0.0f)) {
            continue;
        }
        if (checkFailCancelCumber(int(i))) {
            mk::log("障害物に衝突したけどキャンセル！");
            // The entry has just been erased, so the loop must not go on with the old index; the
            // rest are tested in the next frame.
            return false;
        }
        mk::log("障害物に衝突！");
        return true;
    }
    return false;
}

bool TLayerBase::checkCollisionMimige() {
    TMimikaki001* pick = getMimikaki();
    mk::Layer* ge = getGeLayer();
    if (!pick || !ge) {
        return false;
    }
    const float geY = ge->getPositionY();
    for (std::size_t i = 0; i < mimigeList.size(); ++i) {
        TMimige001* hair = mimigeList[i];
        mk::Sprite* sprite = hair->getMimigeSprite();
        if (!sprite) {
            continue;
        }
        // Hairs are tested with upright rectangles, without the rotation that obstacles get.
        mk::Rect r = QxUtil::getRectWithSprite(sprite, 1.0f, 1.0f);
        r.origin.y += geY;
        if (!pick->getRect().intersectsRect(r)) {
            continue;
        }
        if (hair->isGet()) {
            // Must be set before getMimigeAction, which passes it to the pick. Such a hair is a
            // prize and never costs the game.
            geIndex = hair->getGeNum();
            mk::log("ゲトみみげゲット！[%d]", geIndex);
            getMimigeAction(int(i));
            itemState = SuccessLayer::MIMIGE;
            return false;
        }
        if (checkFailCancelMimige(int(i))) {
            mk::log("みみげに衝突したけどキャンセル！");
            return false;
        }
        mk::log("みみげに衝突！");
        return true;
    }
    return false;
}

bool TLayerBase::checkFailCancelCumber(int index) {
    TMimikaki001* pick = getMimikaki();
    // A true result from hit() lets the collision count; otherwise the obstacle is removed and the
    // game goes on.
    if (!pick || pick->hit()) {
        return false;
    }
    gam()->seEscape();
    // Removed through the list entry, so this has to come before the erase.
    cumberList[index]->removeCumber();
    cumberList.erase(cumberList.begin() + index);
    return true;
}

bool TLayerBase::checkFailCancelMimige(int index) {
    TMimikaki001* pick = getMimikaki();
    if (!pick || pick->hit()) {
        return false;
    }
    gam()->seEscape();
    mimigeList[index]->removeMimige();
    mimigeList.erase(mimigeList.begin() + index);
    return true;
}

void TLayerBase::getMimigeAction(int index) {
    mimigeList[index]->removeMimige();
    if (TMimikaki001* pick = getMimikaki()) {
        pick->replaceKatamari(geIndex);
    }
    gam()->seMimiget();
    mimigeList.erase(mimigeList.begin() + index);
}

void TLayerBase::startFailed() {
    gam()->seFall();
    if (TMimikaki001* pick = getMimikaki()) {
        pick->porori();
    }
    // The drop plays for 0.8 s, then the balloon stays for 0.5 s, so the scene changes 1.3 s after
    // the hit. Obstacles keep moving until tranMainScene stops them.
    scheduleOnce([this](float dt) { failedAction(dt); }, 0.8f, FAILED_ACTION);
}

void TLayerBase::failedAction(float) {
    if (mk::Node* balloon = getChildByTag(TAG_FUKIDASI)) {
        balloon->setVisible(true);
    }
    scheduleOnce([this](float dt) { tranMainScene(dt); }, 0.5f, TRAN_MAIN_SCENE);
}

void TLayerBase::tranMainScene(float) {
    stopAction();
    gts()->toMainSceneFromTreasureScene();
}

void TLayerBase::transSuccessScene() {
    stopAction();
    gts()->toSccessScene(itemState, geIndex);
}

bool TLayerBase::onTouchBegan(mk::Touch* touch, mk::Event*) {
    if (isStart != 1) {
        return false;
    }
    touchPos = touch->getLocation();
    return true;
}

void TLayerBase::onTouchMoved(mk::Touch* touch, mk::Event*) {
    const mk::Vec2 location = touch->getLocation();
    // Passes on only the movement since the last event; touchPos is then renewed, or earlier
    // movement would be counted again.
    move(touchPos - location);
    touchPos = location;
}

void TLayerBase::onTouchEnded(mk::Touch*, mk::Event*) {}

mk::Layer* TLayerBase::getGeLayer() const {
    return getChildByTag<mk::Layer>(TAG_GE_LAYER);
}

TMimikaki001* TLayerBase::getMimikaki() const {
    return getChildByTag<TMimikaki001>(TAG_MIMIKAKI);
}
