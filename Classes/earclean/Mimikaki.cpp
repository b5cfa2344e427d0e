/*
 * Holds the pick's angle and depth and turns them into what is seen: the angle becomes the image's
 * rotation, the depth a shorter texture window. The fluffy end is a child of the image, so it
 * turns along by itself, but it has to be lowered separately as the depth grows. Touch testing
 * goes the other way and turns the point back to compare it with upright boxes. Angle and depth
 * can change without an image; the drawing steps are then skipped.
 */
#include "earclean/Mimikaki.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "earclean/Bonten.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int Z_PICK = 1;
constexpr int Z_BONTEN = 1;
constexpr float DEGREES_TO_RADIANS = 0.0174533f;

// Falls back to grade 1 when there is no save store.
int currentGrade() {
    GameDM* gdm = InitScene::sharedInstance()->gdm();
    return gdm ? gdm->getMimikakiNo() : 1;
}
} // namespace

Mimikaki* Mimikaki::create() {
    return mk::createInitialised(new Mimikaki());
}

bool Mimikaki::init() {
    return mk::Layer::init();
}

mk::Sprite* Mimikaki::getPickImage() const {
    return getChildByTag<mk::Sprite>(TAG_PICK);
}

Bonten* Mimikaki::getBonten() const {
    mk::Sprite* image = getPickImage();
    return image ? image->getChildByTag<Bonten>(TAG_BONTEN) : nullptr;
}

void Mimikaki::setMimikaki() {
    anchorPos_ = mk::Vec2(356.0f, 320.0f);
    int grade = currentGrade();
    char name[32];
    // The stick has pictures for grades up to 2, so grade 5 also loads bou02.png, while the fluffy
    // end still receives the real grade.
    std::snprintf(name, sizeof name, "bou%02d.png", std::min(grade, 2));
    mk::Sprite* image = QxUI::createSprite(name, anchorPos_, mk::Vec2(0.5f, 0.0f));
    addChild(image, Z_PICK, TAG_PICK);
    bontenBaseY_ = 442;
    Bonten* bonten = Bonten::create();
    bonten->init(grade, mk::Vec2(image->getContentSize().width / 2, float(bontenBaseY_)));
    image->addChild(bonten, Z_BONTEN, TAG_BONTEN);
    // Must be read before showDepth first cuts the window; every later cut is measured from this
    // full rectangle, so cuts do not add up.
    fullRect_ = image->getTextureRect();
    insert_ = 0.0f;
    angle_ = 0.0f;
    showDepth();
}

void Mimikaki::removeMimikaki() {
    removeChildByTag(TAG_PICK);
}

void Mimikaki::reset() {
    angle_ = 0.0f;
    insert_ = 0.0f;
    mk::Sprite* image = getPickImage();
    if (!image) {
        return;
    }
    image->setRotation(0.0f);
    showDepth();
    if (Bonten* bonten = getBonten()) {
        bonten->setBontenPos(mk::Vec2(image->getContentSize().width / 2, float(bontenBaseY_)));
    }
}

void Mimikaki::setAngle(float delta) {
    // std::clamp lets a NaN through, and once stored it would spoil every later sum.
    if (std::isnan(delta)) {
        return;
    }
    angle_ = std::clamp(angle_ + delta, -MAX_ANGLE, MAX_ANGLE);
    if (mk::Sprite* image = getPickImage()) {
        image->setRotation(angle_);
    }
}

void Mimikaki::setInsert(float delta) {
    if (std::isnan(delta)) {
        return;
    }
    float next = std::clamp(insert_ - delta, MIN_INSERT, 0.0f);
    // The fluffy end moves by the depth really gained, not by the request. At -300 a delta of 50
    // stops at -330, so applied is 30 and the end sinks by 30, staying on the visible top.
    float applied = insert_ - next;
    insert_ = next;
    showDepth();
    if (Bonten* bonten = getBonten()) {
        mk::Vec2 pos = bonten->getBontenPos();
        bonten->setBontenPos(mk::Vec2(pos.x, pos.y - applied));
    }
}

void Mimikaki::showDepth() {
    mk::Sprite* image = getPickImage();
    if (!image || fullRect_.size.height <= 0) {
        return;
    }
    mk::Rect window = fullRect_;
    // A picture 500 high at depth -100 keeps a window of 400. The floor of 0 covers a picture
    // shorter than the depth.
    window.size.height = std::max(0.0f, fullRect_.size.height + insert_);
    image->setTextureRect(window);
}

mk::Rect Mimikaki::RectWithSprite(const mk::Sprite* sprite) {
    mk::Size size = sprite->getContentSize();
    if (size.width > 1000) {
        size = mk::Size(262, 249);
    }
    const mk::Vec2& pos = sprite->getPosition();
    const mk::Vec2& anchor = sprite->getAnchorPoint();
    // Position minus anchor share gives the lower-left corner: an 80 wide sprite at (356, 320)
    // with anchor (0.5, 0) starts at (316, 320).
    return mk::Rect(pos.x - anchor.x * size.width, pos.y - anchor.y * size.height, size.width, size.height);
}

bool Mimikaki::forTouch(const mk::Vec2& point) const {
    mk::Sprite* image = getPickImage();
    if (!enabled_ || !image) {
        return false;
    }
    // The pick turns clockwise for positive angles, so the point is turned counter-clockwise about
    // the pivot by the same amount. At 30 degrees, an offset of (50, 86.6) becomes about (0, 100),
    // straight up the upright stick.
    float a = angle_ * DEGREES_TO_RADIANS;
    mk::Vec2 d(point.x - anchorPos_.x, point.y - anchorPos_.y);
    mk::Vec2 unturned(anchorPos_.x + (d.x * std::cos(a) - d.y * std::sin(a)),
                      anchorPos_.y + (d.x * std::sin(a) + d.y * std::cos(a)));
    mk::Rect pickBox = RectWithSprite(image);
    if (pickBox.containsPoint(unturned)) {
        return true;
    }
    Bonten* bonten = getBonten();
    if (!bonten) {
        return false;
    }
    // The fluffy end's box is in the pick image's own space, whose origin is the image's lower-left
    // corner in this layer.
    mk::Rect fluffBox = bonten->getBontenRect();
    fluffBox.origin.x += pickBox.origin.x;
    fluffBox.origin.y += pickBox.origin.y;
    return fluffBox.containsPoint(unturned);
}

// Without an image just the flag changes, as there is no fluffy end to start or stop.
void Mimikaki::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) {
        startBontenAction();
    } else {
        stopBontenAction();
    }
}

void Mimikaki::startBontenAction() {
    if (Bonten* bonten = getBonten()) {
        bonten->startAction();
    }
}

void Mimikaki::stopBontenAction() {
    if (Bonten* bonten = getBonten()) {
        bonten->stopAction();
    }
}

void Mimikaki::setBontenActionSlow() {
    if (Bonten* bonten = getBonten()) {
        bonten->setActionSlow();
    }
}

void Mimikaki::setBontenActionFast() {
    if (Bonten* bonten = getBonten()) {
        bonten->setActionFast();
    }
}
