/*
 * Builds the fluffy end as one image and, for grade 3, hangs a gold overlay and a set of figures
 * on it. A repeating timer picks figures at random and starts them moving; a speed change affects
 * both the timer's interval and the figures themselves. Since create takes no grade, init with a
 * grade and position has to follow it: the other methods look up by tag the image it adds.
 */
#include "earclean/Bonten.h"

#include "app/InitScene.h"
#include "earclean/BontenChara.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <cstdio>

namespace {
const char* const RANDOM_MOVE = "Bonten.moveRandom";
// Where the overlay and the figures sit in the fluffy-end image.
const mk::Vec2 GOLD_CENTRE(131.0f, 126.0f);
// Figures are drawn behind the gold overlay, although the overlay is added first.
constexpr int Z_CHARA = 20;
constexpr int Z_GOLD = 30;

} // namespace

Bonten* Bonten::create() {
    return mk::createInitialised(new Bonten());
}

bool Bonten::init(int grade, const mk::Vec2& pos) {
    grade_ = grade;
    initBase(grade, pos);
    if (grade == 3) {
        setGoldBonten();
    }
    return true;
}

void Bonten::initBase(int grade, const mk::Vec2& pos) {
    char name[32];
    std::snprintf(name, sizeof name, "bonten%02d.png", grade);
    // Anchored at the middle of its bottom edge, so the image rises from `pos`.
    addChild(QxUI::createSprite(name, pos, mk::Vec2(0.5f, 0.0f)), 1, TAG_IMAGE);
}

mk::Sprite* Bonten::getBontenImage() const {
    return getChildByTag<mk::Sprite>(TAG_IMAGE);
}

void Bonten::setBontenPos(const mk::Vec2& pos) {
    if (mk::Sprite* image = getBontenImage()) {
        image->setPosition(pos);
    }
}

mk::Vec2 Bonten::getBontenPos() const {
    mk::Sprite* image = getBontenImage();
    return image ? image->getPosition() : mk::Vec2();
}

mk::Rect Bonten::getBontenRect() const {
    mk::Sprite* image = getBontenImage();
    return image ? QxUtil::getRectWithSprite(image, 1, 1) : mk::Rect();
}

void Bonten::setGoldBonten() {
    mk::Sprite* image = getBontenImage();
    if (!image) {
        return;
    }
    image->addChild(QxUI::createSprite("bonten0302.png", GOLD_CENTRE, mk::Vec2(0.5f, 0.5f)), Z_GOLD,
                    TAG_GOLD);
    for (int i = 0; i < CHARA_COUNT; ++i) {
        setGoldChara(i);
    }
}

void Bonten::setGoldChara(int i) {
    mk::Sprite* image = getBontenImage();
    if (!image) {
        return;
    }
    BontenChara* chara = BontenChara::create();
    chara->init(i, GOLD_CENTRE);
    // As a child of the image, the figure moves along with setBontenPos. The tag offset by `i` is
    // how the loops and moveRandom find it again.
    image->addChild(chara, Z_CHARA, TAG_FIRST_CHARA + i);
}

void Bonten::startAction() {
    if (hasFigures()) {
        startRandomMove();
    }
}

void Bonten::stopAction() {
    stopRandomMove();
}

void Bonten::setActionSlow() {
    if (hasFigures()) {
        setCharaChangeSpeed(false);
    }
}

void Bonten::setActionFast() {
    if (hasFigures()) {
        setCharaChangeSpeed(true);
    }
}

void Bonten::startRandomMove() {
    // The interval is fixed when the timer is scheduled, so a new isFast_ takes effect only
    // through a stop and a start.
    schedule([this](float dt) { moveRandom(dt); }, isFast_ ? 0.1f : 2.5f, RANDOM_MOVE);
}

void Bonten::stopRandomMove() {
    unschedule(RANDOM_MOVE);
    stopMoveCharaAll();
}

void Bonten::moveRandom(float) {
    QxRandom* random = InitScene::sharedInstance()->grd();
    mk::Sprite* image = getBontenImage();
    if (!random || !image) {
        return;
    }
    int i = random->randomIntAtOnce(0, CHARA_COUNT - 1);
    if (auto* chara = image->getChildByTag<BontenChara>(TAG_FIRST_CHARA + i)) {
        chara->startMove();
    }
}

void Bonten::stopMoveCharaAll() {
    mk::Sprite* image = getBontenImage();
    if (!image) {
        return;
    }
    for (int i = 0; i < CHARA_COUNT; ++i) {
        if (auto* chara = image->getChildByTag<BontenChara>(TAG_FIRST_CHARA + i)) {
            chara->stopMove();
        }
    }
}

// Asking for the current speed again returns early and leaves the timer's wait undisturbed. A real
// change also starts the random moves, even if startAction was not called.
void Bonten::setCharaChangeSpeed(bool fast) {
    if (isFast_ == fast) {
        return;
    }
    // Figures are stopped before their speed changes.
    stopRandomMove();
    isFast_ = fast;
    if (mk::Sprite* image = getBontenImage()) {
        for (int i = 0; i < CHARA_COUNT; ++i) {
            if (auto* chara = image->getChildByTag<BontenChara>(TAG_FIRST_CHARA + i)) {
                chara->setChangeSpeed(fast);
            }
        }
    }
    if (fast) {
        // One figure sets off at once rather than after the first 0.1 s.
        moveRandom(0);
    }
    startRandomMove();
}
