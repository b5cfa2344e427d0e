/*
 * Keeps a hidden sign at mid-height of the visible screen and blinks it on request; it is hidden
 * again afterwards.
 */
#include "pullout/TCumberWarning.h"

#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxUI.h"

TCumberWarning* TCumberWarning::create() {
    return mk::createInitialised(new TCumberWarning());
}

bool TCumberWarning::init() {
    if (!mk::Layer::init()) {
        return false;
    }
    const float height = mk::Director::getInstance()->getVisibleSize().height;
    mk::Sprite* sign =
        QxUI::createSprite("t_cumber0602.png", mk::Vec2(320.0f, height / 2), mk::Vec2(0.5f, 0.5f));
    sign->setVisible(false);
    addChild(sign, 1, TAG_WARNING);
    return true;
}

void TCumberWarning::startBlink() {
    if (mk::Node* sign = getChildByTag(TAG_WARNING)) {
        // Five blinks in 4 s are 0.8 s each. The closing Hide leaves the sign hidden whatever
        // state the blinking ends in.
        sign->runAction(mk::Sequence::create(mk::Blink::create(4.0f, 5), mk::Hide::create()));
    }
}
