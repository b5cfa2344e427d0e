/*
 * Gives full-screen layers a back picture and optional touch input. Once setTouchEnabled(true) has
 * been called, a registered listener forwards its four touch events to the virtual handlers, so a
 * subclass only overrides those it needs.
 */
#include "toolkit/QxBaseLayer.h"

#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Sprite.h"

QxBaseLayer* QxBaseLayer::create() {
    return mk::createInitialised(new QxBaseLayer());
}

bool QxBaseLayer::init() {
    return mk::Layer::init();
}

mk::Sprite* QxBaseLayer::setBackLayer(const std::string& file, int tag, int zOrder, bool alignTop,
                                      bool fromFrame, float offset) {
    // The picture is used without a null check, so the file or frame must exist.
    mk::Sprite* back = fromFrame ? mk::Sprite::createWithSpriteFrameName(file) : mk::Sprite::create(file);
    if (alignTop) {
        // With the anchor at the top left, the position is that of the upper edge: a visible
        // height of 1,000 and an offset of 20 put it at y = 980.
        back->setAnchorPoint(mk::Vec2(0, 1));
        back->setPosition(0, mk::Director::getInstance()->getVisibleSize().height - offset);
    } else {
        back->setAnchorPoint(mk::Vec2(0, 0));
        back->setPosition(0, offset);
    }
    addChild(back, zOrder, tag);
    return back;
}

void QxBaseLayer::setTouchEnabled(bool on) {
    if (!on || listening_) {
        return;
    }
    listening_ = true;
    auto* listener = mk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The lambdas call the virtual methods through this, so a subclass's override runs although
    // the listener is registered here.
    listener->onTouchBegan = [this](mk::Touch* touch, mk::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](mk::Touch* touch, mk::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](mk::Touch* touch, mk::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](mk::Touch* touch, mk::Event* event) {
        onTouchCancelled(touch, event);
    };
    mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Accepts a touch anywhere on the screen; an override has to return false for touches it wants to
// leave to others.
bool QxBaseLayer::onTouchBegan(mk::Touch*, mk::Event*) {
    return true;
}

void QxBaseLayer::onTouchMoved(mk::Touch*, mk::Event*) {}

void QxBaseLayer::onTouchEnded(mk::Touch*, mk::Event*) {}

void QxBaseLayer::onTouchCancelled(mk::Touch*, mk::Event*) {}
