/*
 * Holds the back half of the face as one image and changes its picture for each expression.
 * Nothing shows until initFace has built the image: before that getImage returns null, and show,
 * hide and the expression setters do nothing. Each setter passes a picture number to
 * setExpression, which gets the frame name from Face::imageName.
 */
#include "earclean/Faceback.h"

#include "earclean/Face.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxUtil.h"

namespace {
constexpr int Z_IMAGE = 10;
constexpr int BACK_HALF = 1;

// Picture numbers of the expressions.
constexpr int NORMAL = 1;
constexpr int MOUTH_OPEN = 2;
constexpr int HAPPY = 3;
constexpr int FAIL = 4;
constexpr int BOTTOM = 5;
constexpr int CRY = 6;
constexpr int PAIN = 7;
} // namespace

Faceback* Faceback::create() {
    return mk::createInitialised(new Faceback());
}

bool Faceback::init() {
    return mk::Layer::init();
}

void Faceback::initFace() {
    // Removing the old image first lets initFace run again without leaving two children under one
    // tag.
    removeChildByTag(TAG_IMAGE);
    mk::Sprite* image = mk::Sprite::createWithSpriteFrameName(Face::imageName(NORMAL, BACK_HALF));
    image->setAnchorPoint(mk::Vec2(0, 0));
    image->setPosition(0, 0);
    image->setVisible(false);
    addChild(image, Z_IMAGE, TAG_IMAGE);
}

mk::Sprite* Faceback::getImage() const {
    return getChildByTag<mk::Sprite>(TAG_IMAGE);
}

void Faceback::show() {
    if (mk::Sprite* image = getImage()) {
        image->setVisible(true);
    }
}

void Faceback::hide() {
    if (mk::Sprite* image = getImage()) {
        image->setVisible(false);
    }
}

void Faceback::replace() {
    // The number is the one setNormal uses; after a stage change it is the name built by imageName
    // that differs.
    setExpression(NORMAL);
}

void Faceback::setNormal() {
    setExpression(NORMAL);
}

void Faceback::setHappy() {
    setExpression(HAPPY);
}

void Faceback::setFail() {
    setExpression(FAIL);
}

void Faceback::setBottom() {
    setExpression(BOTTOM);
}

void Faceback::setCry() {
    setExpression(CRY);
}

void Faceback::setPain() {
    setExpression(PAIN);
}

void Faceback::replaceMouseOpen() {
    setExpression(MOUTH_OPEN);
}

void Faceback::replaceMouseClose() {
    setExpression(NORMAL);
}

void Faceback::setExpression(int expression) {
    if (mk::Sprite* image = getImage()) {
        QxUtil::replaceSprite(image, Face::imageName(expression, BACK_HALF));
    }
}
