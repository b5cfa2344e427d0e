/*
 * Runs the life of a dialog: build hidden, open with an animation, close with an animation, then
 * leave the parent. The parts nest, with the close button on the picture and the picture on the
 * back layer, so they must be added from the back layer inwards. An animated close goes from
 * startClosePopup through endClosePopupPre to the listener and endClosePopup, while closePopup
 * skips all of these.
 */
#include "toolkit/QxBasePopup.h"

#include "app/InitScene.h"
#include "audio/AudioEngineMN.h"
#include "mk/actions/CallFunc.h"
#include "mk/actions/EaseBounceOut.h"
#include "mk/actions/MoveTo.h"
#include "mk/actions/ScaleTo.h"
#include "mk/actions/Sequence.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/base/RefPtr.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "toolkit/QxUI.h"

namespace {

constexpr float GROW_SECONDS = 0.2f;
constexpr float GROWN_SCALE = 1.3f;
constexpr float DROP_SECONDS = 1.5f;
constexpr float SHRINK_SECONDS = 0.2f;
constexpr float SHRUNK_SCALE = 0.1f;

mk::Vec2 visibleCentre() {
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    return mk::Vec2(visible.width / 2, visible.height / 2);
}

} // namespace

QxBasePopup* QxBasePopup::create(ModalType modalType) {
    return mk::createInitialised(new QxBasePopup(), &QxBasePopup::initWithModalType, modalType);
}

bool QxBasePopup::initWithModalType(ModalType modalType) {
    if (!mk::Layer::init()) {
        return false;
    }
    setModalType(modalType);
    if (modalType == ModalType::MODAL) {
        auto* swallow = mk::EventListenerTouchOneByOne::create();
        swallow->setSwallowTouches(true);
        // Takes the touch without testing its position, so a tap beside the picture is blocked as
        // well.
        swallow->onTouchBegan = [](mk::Touch*, mk::Event*) { return true; };
        mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow,
                                                                                                  this);
    }
    return true;
}

mk::LayerColor* QxBasePopup::setBackLayerColor(const mk::Color4B& colour) {
    mk::LayerColor* back = QxUI::createColorLayerFull(colour);
    // Hiding this layer also hides the picture and button on it, as they are its descendants.
    back->setVisible(false);
    addChild(back, 1, TAG_BACK_LAYER);
    return back;
}

mk::LayerColor* QxBasePopup::getBackLayer() const {
    return getChildByTag<mk::LayerColor>(TAG_BACK_LAYER);
}

void QxBasePopup::setPopup(const std::string& file, bool fromFrame, ShowType showType) {
    // The show type is stored even when the picture cannot be added, and startShowPopup later
    // picks its animation from it.
    setShowType(showType);
    mk::LayerColor* back = getBackLayer();
    if (!back) {
        mk::log("QxBasePopup::setPopup: no back layer for %s", file.c_str());
        return;
    }
    mk::Sprite* picture = fromFrame ? mk::Sprite::createWithSpriteFrameName(file) : mk::Sprite::create(file);
    if (showType == ShowType::TOP) {
        mk::Size visible = mk::Director::getInstance()->getVisibleSize();
        // The picture's centre is half a screen above the top edge: at a visible height of 1,000
        // it sits at y = 1,500, so a picture up to 1,000 high is wholly out of view.
        picture->setPosition(visible.width / 2, visible.height * 1.5f);
    } else {
        picture->setPosition(visibleCentre());
        // Starts at the small scale from which startShowPopup grows it.
        picture->setScale(SHRUNK_SCALE);
    }
    picture->setVisible(false);
    back->addChild(picture, 1, TAG_POPUP);
}

mk::Node* QxBasePopup::getPopup() const {
    mk::LayerColor* back = getBackLayer();
    return back ? back->getChildByTag(TAG_POPUP) : nullptr;
}

mk::Button* QxBasePopup::getCloseButton() const {
    mk::Node* picture = getPopup();
    return picture ? picture->getChildByTag<mk::Button>(TAG_CLOSE_BUTTON) : nullptr;
}

mk::Button* QxBasePopup::setCloseButton(const mk::Vec2& pos, const std::string& normal,
                                        const std::string& pressed) {
    mk::Node* picture = getPopup();
    if (!picture) {
        mk::log("QxBasePopup::setCloseButton: no popup picture");
        return nullptr;
    }
    mk::Button* close = QxUI::createButtonClosePopup(pos, normal, pressed);
    close->addTouchEventListener([this](mk::Ref*, mk::TouchEventType type) {
        // Reacts to the lifted finger only, not to the press.
        if (type == mk::TouchEventType::ENDED) {
            startClosePopup();
        }
    });
    picture->addChild(close, 1, TAG_CLOSE_BUTTON);
    return close;
}

void QxBasePopup::startShowPopup() {
    mk::Node* picture = getPopup();
    if (!picture) {
        mk::log("QxBasePopup::startShowPopup: no popup picture");
        return;
    }
    getBackLayer()->setVisible(true);
    picture->setVisible(true);
    mk::FiniteTimeAction* opening;
    if (getShowType() == ShowType::TOP) {
        opening = mk::EaseBounceOut::create(mk::MoveTo::create(DROP_SECONDS, visibleCentre()));
    } else {
        // Grows past full size to 1.3 and settles back to 1.0, 0.2 s each, so this opening takes
        // 0.4 s against 1.5 s for the drop.
        opening = mk::Sequence::create(mk::ScaleTo::create(GROW_SECONDS, GROWN_SCALE),
                                       mk::ScaleTo::create(GROW_SECONDS, 1.0f));
    }
    picture->runAction(mk::Sequence::create(opening, mk::CallFunc::create([this] { endShowPopup(); })));
}

void QxBasePopup::startClosePopup() {
    mk::Node* picture = getPopup();
    // A second tap during the 0.2 s shrink is dropped here; otherwise the listener would be called
    // twice. Nothing sets closing_ back to false, so a popup object runs this close once.
    if (closing_ || !picture) {
        return;
    }
    closing_ = true;
    if (!closeSound_.empty()) {
        if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
            audio->playSe(closeSound_, false, 1.0f);
        }
    }
    // The rest of the close waits for the shrink to finish, so the listener is told only after the
    // animation.
    picture->runAction(mk::Sequence::create(mk::ScaleTo::create(SHRINK_SECONDS, SHRUNK_SCALE),
                                            mk::CallFunc::create([this] { endClosePopupPre(); })));
}

// Needs no earlier animation: WebViewPop::giveUp calls it directly to end a popup that was never
// opened. The popup is hidden before the listener runs, and removal comes last.
void QxBasePopup::endClosePopupPre() {
    // The listener may remove this popup (or its parent); it must outlive the rest of the close.
    mk::RefPtr<QxBasePopup> self(this);
    mk::log("[QxBasePopup::endClosePopupPre]");
    hidePopup();
    // The listener is optional, and calling an empty std::function would throw.
    if (closeListener_) {
        closeListener_(this);
    }
    // Virtual, so a subclass can replace the removal with its own ending; one that does so must
    // take the popup off its parent itself if it should go.
    endClosePopup();
}

void QxBasePopup::closePopup() {
    hidePopup();
    removeFromParentAndCleanup(true);
}

void QxBasePopup::hidePopup() {
    // Both parts may be absent, so this also works on a popup that was only partly built.
    if (mk::LayerColor* back = getBackLayer()) {
        back->setVisible(false);
    }
    if (mk::Node* picture = getPopup()) {
        picture->setVisible(false);
    }
}

void QxBasePopup::endShowPopup() {}

void QxBasePopup::endClosePopup() {
    removeFromParentAndCleanup(true);
}
