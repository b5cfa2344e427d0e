/*
 * Runs the title screen from the splash to the change into the main scene. A timer replaces the
 * splash with the title picture, which carries the members and the train as children, while the
 * information popup's closing separately allows the start. Once both have happened the train
 * drives in, and the end of that drive arms the tap. A tap sends the train away, and the end of
 * that second drive calls the scene navigation.
 */
#include "app/TitleLayer.h"

#include "app/InitScene.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "audio/VoiceManager.h"
#include "mk/actions/CallFunc.h"
#include "mk/actions/DelayTime.h"
#include "mk/actions/EaseIn.h"
#include "mk/actions/EaseOut.h"
#include "mk/actions/MoveTo.h"
#include "mk/actions/Sequence.h"
#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "mk/web/WebView.h"
#include "settings/WebViewPop.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

namespace {

const float TITLE_DELAY = 2.0f;
// Counted from `showWebView`, which `InitScene` reaches at the end of its loading, 1.0 s or more
// after the splash was set. The page therefore opens at 1.0 + 1.5 = 2.5 s at the earliest, half a
// second after the title's 2.0 s.
const float WEB_VIEW_DELAY = 1.5f;
const float TRAIN_IN_SECONDS = 1.0f;
const float TRAIN_OUT_SECONDS = 0.7f;
// Positions inside the title picture, the train's parent. The train moves 820 units left from 800
// to stand at -20, then another 1780 to reach -1800.
const mk::Vec2 TRAIN_START(800, 0);
const mk::Vec2 TRAIN_STOP(-20, 0);
const mk::Vec2 TRAIN_GONE(-1800, 0);

mk::Vec2 visibleCentre() {
    mk::Director* director = mk::Director::getInstance();
    mk::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + mk::Vec2(visible.width / 2, visible.height / 2);
}

// A drive to `target` followed by the same drive wrapped in an ease, which starts where the train
// already is and so holds it still for another `seconds`; then `next`.
mk::Sequence* driveAndHold(float seconds, const mk::Vec2& target, bool easeIn, std::function<void()> next) {
    mk::ActionInterval* hold = mk::MoveTo::create(seconds, target);
    mk::ActionInterval* eased = easeIn ? static_cast<mk::ActionInterval*>(mk::EaseIn::create(hold, 2.0f))
                                       : static_cast<mk::ActionInterval*>(mk::EaseOut::create(hold, 3.0f));
    // `next` runs after twice `seconds`: 2.0 s for the drive in (1.0 + 1.0) and 1.4 s for the
    // drive out (0.7 + 0.7).
    return mk::Sequence::create(mk::MoveTo::create(seconds, target), eased,
                                mk::CallFunc::create(std::move(next)));
}

} // namespace

TitleLayer* TitleLayer::create() {
    return mk::createInitialised(new TitleLayer());
}

bool TitleLayer::init() {
    if (!QxBaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

// A separate step from the plain `init()`: `InitScene` calls it on the layer that `create`
// returned, and only then do the splash and its timer begin.
void TitleLayer::init(Type type) {
    if (type == SPLASH) {
        initSplash();
    }
}

void TitleLayer::initSplash() {
    setBackLayer("splash-tall.png", TAG_BACK, 5, false, false, 0);
    scheduleOnce([this](float dt) { relecaBackLayer(dt); }, TITLE_DELAY, "relecaBackLayer");
}

// `setTitleBack` has to come first, because the members and the train are attached to the title
// sprite it adds and are left out when that sprite is absent. The flag is set before the check so
// that a later `setStart` finds the title ready.
void TitleLayer::relecaBackLayer(float /*dt*/) {
    setTitleBack();
    initMember();
    initTrain();
    playTitleCall();
    titleShown_ = true;
    if (startAllowed_) {
        showStartText();
    }
}

void TitleLayer::setTitleBack() {
    if (auto* back = getChildByTag<mk::Sprite>(TAG_BACK)) {
        QxUtil::replaceSprite(back, "bg_title01.png");
    } else {
        setBackLayer("bg_title01.png", TAG_BACK, 0, false, false, 0);
    }
    mk::Sprite* title = QxUI::createSprite("bg_title02.png", visibleCentre(), mk::Vec2(0.5f, 0.5f));
    addChild(title, 10, TAG_TITLE);
}

void TitleLayer::initMember() {
    mk::Node* title = getChildByTag(TAG_TITLE);
    if (!title) {
        return;
    }
    title->addChild(QxUI::createSprite("title_member.png", mk::Vec2(0, 0), mk::Vec2(0, 0)), 1, TAG_MEMBERS);
}

void TitleLayer::initTrain() {
    mk::Node* title = getChildByTag(TAG_TITLE);
    if (!title) {
        return;
    }
    title->addChild(QxUI::createSprite("title_train.png", TRAIN_START, mk::Vec2(0, 0)), 1, TAG_TRAIN);
}

void TitleLayer::playTitleCall() {
    if (VoiceManager* voices = InitScene::sharedInstance()->gvm()) {
        titleCallId_ = voices->playTitleCall();
    }
}

// The counterpart of the check in `relecaBackLayer`: whichever of the two comes second starts the
// train, so the popup's closing and the title's appearance may come in either order.
void TitleLayer::setStart() {
    startAllowed_ = true;
    if (titleShown_) {
        showStartText();
    }
}

void TitleLayer::showStartText() {
    startIntoTrain();
}

void TitleLayer::startIntoTrain() {
    mk::Node* title = getChildByTag(TAG_TITLE);
    mk::Node* train = title ? title->getChildByTag(TAG_TRAIN) : nullptr;
    if (!train) {
        return;
    }
    train->runAction(driveAndHold(TRAIN_IN_SECONDS, TRAIN_STOP, false, [this] { tapReady_ = true; }));
}

void TitleLayer::startRemoveTrain() {
    mk::Node* title = getChildByTag(TAG_TITLE);
    mk::Node* train = title ? title->getChildByTag(TAG_TRAIN) : nullptr;
    if (train) {
        train->runAction(driveAndHold(TRAIN_OUT_SECONDS, TRAIN_GONE, true, [] {
            if (TransScenes* navigation = InitScene::sharedInstance()->gts()) {
                navigation->initMainScene();
            }
        }));
    }
    if (mk::Node* members = title ? title->getChildByTag(TAG_MEMBERS) : nullptr) {
        members->setVisible(false);
    }
    // The members and the popup go at once, while the scene change waits for the end of the
    // train's sequence.
    removeChildByTag(TAG_WEB_VIEW_POP, true);
}

void TitleLayer::showWebView() {
    WebViewPop* popup = WebViewPop::create();
    if (!popup) {
        setStart();
        return;
    }
    popup->addCloseEventListener([this](QxBasePopup*) { setStart(); });
    addChild(popup, 1000, TAG_WEB_VIEW_POP);
    if (mk::WebView* web = popup->getWebView()) {
        // Holds back the page's preparation until `letPagePrepare`, which `InitScene` calls after
        // its last sheet picture has been started.
        web->setPreparesAhead(false);
    }
    runAction(mk::Sequence::create(mk::DelayTime::create(WEB_VIEW_DELAY), mk::CallFunc::create([this] {
                                       // The popup is looked up by its tag again because it may
                                       // have been removed during the delay; a captured pointer
                                       // could then be dangling.
                                       if (auto* page = getChildByTag<WebViewPop>(TAG_WEB_VIEW_POP)) {
                                           page->startShowAfterLoading();
                                       }
                                   })));
}

void TitleLayer::letPagePrepare() {
    auto* popup = getChildByTag<WebViewPop>(TAG_WEB_VIEW_POP);
    if (mk::WebView* web = popup ? popup->getWebView() : nullptr) {
        web->setPreparesAhead(true);
    }
}

bool TitleLayer::onTouchBegan(mk::Touch* /*touch*/, mk::Event* /*event*/) {
    if (!tapReady_) {
        return false;
    }
    // Cleared before anything else so that further taps are refused while the train leaves;
    // otherwise each would start another departure and another scene change.
    tapReady_ = false;
    if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
        audio->seMenu02();
        // A negative id means there is no title call to stop.
        if (titleCallId_ >= 0) {
            audio->stopSe(titleCallId_);
        }
    }
    startRemoveTrain();
    return true;
}
