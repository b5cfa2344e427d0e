/*
 * Asks whether to quit when the back key is released and, on yes, saves the game data and ends the
 * director. The key listener set up in `init` opens the box, and the box passes the pressed button
 * on to `callbackExitApp`. The box is a child of this layer, so lifting the layer among its
 * siblings lifts the question with it.
 */
#include "app/AndroidKeyController.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerKeyboard.h"
#include "toolkit/QxMsgbox.h"

namespace {

const int ANSWER_YES = 2;

} // namespace

AndroidKeyController* AndroidKeyController::create() {
    return mk::createInitialised(new AndroidKeyController());
}

bool AndroidKeyController::init() {
    if (!mk::Layer::init()) {
        return false;
    }
    auto* keys = mk::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](mk::EventKeyboard::KeyCode key, mk::Event*) {
        if (key == mk::EventKeyboard::KeyCode::BACK) {
            showEndMsgBox();
        }
    };
    mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    mk::log("Androidのkeypad有効化");
    return true;
}

void AndroidKeyController::showEndMsgBox() {
    QxMsgbox* box = QxMsgbox::create();
    if (!box || !box->init(QxMsgbox::Type::NO_YES, "", "「アプリ」を終了しますか？")) {
        return;
    }
    box->addTouchEventListener([this](QxMsgbox* sender, int button) { callbackExitApp(sender, button); });
    addChild(box);
    raiseAboveSiblings();
    box->startShowPopup();
}

// Runs at each opening, since siblings may have been added or reordered since the last one. `top`
// climbs to the highest order found: a controller at 5 beside siblings at 3, 5 and 9 ends at 10,
// while beside a lone sibling at 3 it stays at 5.
void AndroidKeyController::raiseAboveSiblings() {
    mk::Node* parent = getParent();
    if (!parent) {
        return;
    }
    int top = getLocalZOrder();
    bool covered = false;
    for (mk::Node* sibling : parent->getChildren()) {
        if (sibling != this && sibling->getLocalZOrder() >= top) {
            top = sibling->getLocalZOrder();
            covered = true;
        }
    }
    // A tutorial or popup opened after the controller at the same order would draw over the question.
    if (covered) {
        setLocalZOrder(top + 1);
    }
}

void AndroidKeyController::callbackExitApp(QxMsgbox* /*sender*/, int button) {
    if (button == ANSWER_YES) {
        // Not every host goes through the background on its way out.
        if (GameDM* gdm = InitScene::sharedInstance()->gdm()) {
            gdm->saveChangedData();
        }
        mk::Director::getInstance()->end();
    }
}
