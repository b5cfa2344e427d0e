/*
 * Keeps an on/off state and mirrors it in one child button. A tap and setForceOnOff both go
 * through setOnOff, the one place where the state changes, the button is redrawn and the listener
 * is told.
 */
#include "toolkit/QxToggleButton.h"

#include "mk/base/CreateInitialised.h"
#include "mk/ui/Button.h"
#include "toolkit/QxUI.h"

QxToggleButton* QxToggleButton::create(const mk::Vec2& pos, mk::TextureResType type,
                                       const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    return mk::createInitialised(new QxToggleButton(), &QxToggleButton::initWithButton, pos, type, normal,
                                 pressed, disabled);
}

bool QxToggleButton::initWithButton(const mk::Vec2& pos, mk::TextureResType type, const std::string& normal,
                                    const std::string& pressed, const std::string& disabled) {
    if (!mk::Layer::init()) {
        return false;
    }
    // Keeps the tag unique, because getButton finds the button by it.
    removeChildByTag(TAG_BUTTON, true);
    mk::Button* button = QxUI::createButton(pos, type, normal, pressed, disabled);
    button->addTouchEventListener([this](mk::Ref*, mk::TouchEventType event) {
        if (event == mk::TouchEventType::ENDED) {
            setOnOff();
        }
    });
    addChild(button, 1, TAG_BUTTON);
    return true;
}

mk::Button* QxToggleButton::getButton() const {
    return getChildByTag<mk::Button>(TAG_BUTTON);
}

void QxToggleButton::setOnOff() {
    // Flipped before the listener runs, so isOn already gives the new state there.
    on_ = !on_;
    if (mk::Button* button = getButton()) {
        button->setBright(on_);
        button->setHighlighted(on_);
    }
    if (listener_) {
        listener_(this, on_);
    }
}

void QxToggleButton::setForceOnOff(bool on) {
    // Thanks to this test a listener may pass back the state it was just given without starting
    // another round.
    if (on != on_) {
        setOnOff();
    }
}
