/*
 * Moves the pick with the player's finger and keeps the one box that collisions are tested
 * against. Whatever is carried hangs in the pick sprite under a single tag, so a lump and a caught
 * hair take each other's place there. The box is derived from the pick's position and the carried
 * sprite's size, and each drag step recomputes it. After a catch, a keyed one-second timer fills
 * the balloon and starts it blinking; porori cancels that timer when the load drops.
 */
#include "pullout/TMimikaki001.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"

#include <algorithm>
#include <cstdio>

namespace {
const char* const FUKIDASI_SET = "TMimikaki001.fukidasi_set";
const mk::Vec2 START_POS(320.0f, 300.0f);
const mk::Vec2 BOTTOM_CENTRE(0.5f, 0.0f);
constexpr int Z_BOU = 10;
constexpr int Z_KATAMARI = 20;
constexpr int Z_FUKIDASI = 30;

// Whatever the stored value, a pick below grade 1 looks and behaves like grade 1.
int storedGrade() {
    return std::max(1, InitScene::sharedInstance()->gdm()->getMimikakiNo());
}

mk::RepeatForever* blinkForever() {
    return mk::RepeatForever::create(mk::Sequence::create(mk::Show::create(), mk::DelayTime::create(1.5f),
                                                          mk::Hide::create(), mk::DelayTime::create(1.0f)));
}
} // namespace

TMimikaki001* TMimikaki001::create() {
    return mk::createInitialised(new TMimikaki001());
}

bool TMimikaki001::init() {
    if (!mk::Layer::init()) {
        return false;
    }
    const int grade = storedGrade();
    char name[32];
    std::snprintf(name, sizeof name, "treasure_bou%03d.png", grade <= 1 ? grade : 2);
    mk::Sprite* bou = QxUI::createSprite(name, START_POS, BOTTOM_CENTRE);
    addChild(bou, Z_BOU, TAG_BOU);
    startPos = bou->getPosition();
    guardCount = grade > 2 ? 1 : 0;
    return true;
}

mk::Sprite* TMimikaki001::getBou() const {
    return getChildByTag<mk::Sprite>(TAG_BOU);
}

mk::Vec2 TMimikaki001::getPos() const {
    mk::Sprite* bou = getBou();
    return bou ? bou->getPosition() : mk::Vec2();
}

void TMimikaki001::setLeftRightLimit(float left, float right) {
    // Both limits are 0 until this runs, which pins the pick to its starting x.
    limitLeft = left;
    limitRight = right;
}

void TMimikaki001::setKatamari(bool special) {
    mk::Sprite* bou = getBou();
    if (!bou) {
        return;
    }
    bou->removeChildByTag(TAG_KATAMARI);
    const char* name = special ? "treasure_katamari002.png" : "treasure_katamari001.png";
    bou->addChild(QxUI::createSprite(name, mk::Vec2(bou->getContentSize().width / 2, 0.0f), BOTTOM_CENTRE),
                  Z_KATAMARI, TAG_KATAMARI);
    setRectforHit();
}

void TMimikaki001::setRectforHit() {
    mk::Sprite* bou = getBou();
    mk::Node* carried = bou ? bou->getChildByTag(TAG_KATAMARI) : nullptr;
    if (!carried) {
        hitRect = mk::Rect();
        return;
    }
    const mk::Vec2 p = bou->getPosition();
    const mk::Size size = carried->getContentSize();
    // The load stands bottom centre on the pick's own foot, so the box can be measured from p. For
    // a 120 by 90 load with the pick at (320, 300) it is 40 by 30 with its corner at (300, 330).
    hitRect = mk::Rect(p.x - size.width / 6, p.y + size.height / 3, size.width / 3, size.height / 3);
}

void TMimikaki001::move(const mk::Vec2& delta) {
    mk::Sprite* bou = getBou();
    if (!bou) {
        return;
    }
    // The delta is previous minus current, so subtracting it follows the finger. With a start of
    // 320 and limits of 130 and 120, x stays within 190 to 440.
    float x = bou->getPositionX() - delta.x;
    if (x < startPos.x - limitLeft) {
        x = startPos.x - limitLeft;
    } else if (x > startPos.x + limitRight) {
        x = startPos.x + limitRight;
    }
    // Only the start height bounds y; there is no upper limit here.
    const float y = std::max(bou->getPositionY() - delta.y, startPos.y);
    bou->setPosition(x, y);
    setRectforHit();
}

bool TMimikaki001::hit() {
    if (guardCount <= 0) {
        return true;
    }
    // Each call spends a guard, so ask once per collision: with one guard left the first answer is
    // false and the next true.
    --guardCount;
    return false;
}

void TMimikaki001::porori() {
    mk::Sprite* bou = getBou();
    if (!bou) {
        return;
    }
    if (mk::Node* fukidasi = bou->getChildByTag(TAG_FUKIDASI)) {
        // A timer still pending would start the balloon blinking after the drop.
        unschedule(FUKIDASI_SET);
        fukidasi->stopAllActions();
        fukidasi->setVisible(false);
    }
    hitRect = mk::Rect();
    if (mk::Node* carried = bou->getChildByTag(TAG_KATAMARI)) {
        carried->runAction(mk::MoveTo::create(1.0f, mk::Vec2(carried->getPositionX(), -900.0f)));
    }
}

void TMimikaki001::replaceKatamari(int index) {
    mk::Sprite* bou = getBou();
    if (!bou) {
        return;
    }
    if (mk::Node* fukidasi = bou->getChildByTag(TAG_FUKIDASI)) {
        fukidasi->setVisible(false);
        fukidasi->stopAllActions();
    } else {
        mk::Sprite* balloon = QxUI::createSprite("mimige_fukidashi.png", mk::Vec2(-30.0f, 84.0f), mk::Vec2());
        balloon->setVisible(false);
        bou->addChild(balloon, Z_FUKIDASI, TAG_FUKIDASI);
    }
    // A further catch within the second restarts the wait, and the earlier timer no longer fires.
    unschedule(FUKIDASI_SET);
    schedule([this](float dt) { fukidasi_set(dt); }, 1.0f, FUKIDASI_SET);

    bou->removeChildByTag(TAG_KATAMARI);
    GameDM* gdm = InitScene::sharedInstance()->gdm();
    char name[40];
    std::snprintf(name, sizeof name, "s_treasmimige%02d%02d%02d.png", gdm->getStageNum(), gdm->getAreaNum(),
                  index + 1);
    bou->addChild(QxUI::createSprite(name, mk::Vec2(bou->getContentSize().width / 2, 0.0f), BOTTOM_CENTRE),
                  Z_KATAMARI, TAG_KATAMARI);
    // The timer reads this a second later to choose the hair's line.
    geIndex = index;
}

void TMimikaki001::fukidasi_set(float) {
    // The timer would repeat every second; taking itself out makes it run once.
    unschedule(FUKIDASI_SET);
    mk::Sprite* bou = getBou();
    mk::Node* fukidasi = bou ? bou->getChildByTag(TAG_FUKIDASI) : nullptr;
    if (!fukidasi) {
        return;
    }
    const mk::ValueVector texts = InitScene::sharedInstance()->gdm()->getPlistMimigeGetWord(geIndex);
    std::string text;
    // The check keeps the draw from being asked for a number between 0 and -1. With no lines the
    // balloon blinks empty.
    if (texts.empty()) {
        mk::log("TMimikaki001: no caught-hair line for hair [%d]", geIndex);
    } else {
        text =
            texts[InitScene::sharedInstance()->grd()->randomIntAtOnce(0, int(texts.size()) - 1)].asString();
    }
    // The balloon outlives a catch, so from the second one on its label is there and only the text
    // changes.
    if (auto* label = fukidasi->getChildByTag<mk::Label>(TAG_FUKIDASI_LABEL)) {
        label->setString(text);
    } else {
        const mk::Size size = fukidasi->getContentSize();
        fukidasi->addChild(QxUI::createLabel(text, mk::Vec2(size.width / 2, size.height * 2 / 3), 24.0f,
                                             "pomelle.ttf", mk::Color3B::BLACK, mk::Vec2(0.5f, 0.5f),
                                             mk::Size(), mk::TextHAlignment::CENTER,
                                             mk::TextVAlignment::CENTER),
                           1, TAG_FUKIDASI_LABEL);
    }
    // The cycle begins with Show, which is what reveals the balloon that replaceKatamari hid.
    fukidasi->runAction(blinkForever());
}
