/*
 * Shows the front half of the stage's face and passes visibility, expression and mouth changes on
 * to a `Faceback` for the back half. A separate slide sprite carrying both halves does the moving
 * in and out, and the resting image takes its place while the face is on screen. `faceState_`
 * decides which expression may replace which and whether the mouth may move. Two custom events
 * start and end the mouth loop, which runs as an action on this layer. `init(Faceback*)` must be
 * called to build the pictures, since `init()` only registers the event listeners.
 */
#include "earclean/Face.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "earclean/Faceback.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerCustom.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxUtil.h"

#include <cstdio>

namespace {
constexpr int Z_IMAGE = 10;
constexpr int Z_SLIDE = 20;
constexpr int Z_SLIDE_BACK = 1;
constexpr int FRONT_HALF = 2;
constexpr int BACK_HALF = 1;
constexpr float SHOW_TIME = 0.5f;
constexpr float HIDE_TIME = 0.3f;
constexpr float MOUTH_TIME = 0.2f;

// Picture numbers of the expressions.
constexpr int NORMAL = 1;
constexpr int MOUTH_OPEN = 2;
constexpr int HAPPY = 3;
constexpr int FAIL = 4;
constexpr int BOTTOM = 5;
constexpr int CRY = 6;
constexpr int PAIN = 7;

// Anchoring at the bottom left corner lets both halves share one origin, so placing them at (0, 0)
// lines them up.
mk::Sprite* makeHalf(int expression, int half, const mk::Vec2& position) {
    mk::Sprite* image = mk::Sprite::createWithSpriteFrameName(Face::imageName(expression, half));
    image->setAnchorPoint(mk::Vec2(0, 0));
    image->setPosition(position);
    return image;
}

mk::EventDispatcher* dispatcher() {
    return mk::Director::getInstance()->getEventDispatcher();
}
} // namespace

Face* Face::create() {
    return mk::createInitialised(new Face());
}

bool Face::init() {
    if (!mk::Layer::init()) {
        return false;
    }
    startListener_ = dispatcher()->addCustomEventListener(
        "ce_FaceSpeakActionStart", [this](mk::EventCustom* event) { startSpeak(event); });
    stopListener_ = dispatcher()->addCustomEventListener("ce_FaceSpeakActionStop",
                                                         [this](mk::EventCustom* event) { endSpeak(event); });
    return true;
}

Face::~Face() {
    // Only this face's own listeners go: another face may be listening to the same events.
    dispatcher()->removeEventListener(startListener_);
    dispatcher()->removeEventListener(stopListener_);
}

// The name joins stage, expression and half: stage 2, HAPPY and the front half give
// "mimi020302.png". The stage is read at each call, so a picture set after a stage change belongs
// to the new stage.
std::string Face::imageName(int expression, int half) {
    GameDM* gdm = InitScene::sharedInstance()->gdm();
    char name[32];
    std::snprintf(name, sizeof name, "mimi%02d%02d%02d.png", gdm ? gdm->getStageNum() : 1, expression, half);
    return name;
}

void Face::init(Faceback* faceback) {
    faceback_ = faceback;
    initFace();
}

// The resting image starts hidden in its final place, while the slide waits at SLIDE_OUT_Y. The
// slide's back half is its child, so one move carries both. Old sprites are removed first, which
// makes a repeated call possible.
void Face::initFace() {
    removeChildByTag(TAG_IMAGE);
    removeChildByTag(TAG_SLIDE);
    mk::Sprite* image = makeHalf(NORMAL, FRONT_HALF, mk::Vec2(0, 0));
    image->setVisible(false);
    addChild(image, Z_IMAGE, TAG_IMAGE);

    mk::Sprite* slide = makeHalf(NORMAL, FRONT_HALF, mk::Vec2(0, SLIDE_OUT_Y));
    slide->addChild(makeHalf(NORMAL, BACK_HALF, mk::Vec2(0, 0)), Z_SLIDE_BACK, TAG_SLIDE_BACK);
    addChild(slide, Z_SLIDE, TAG_SLIDE);

    if (faceback_) {
        faceback_->initFace();
    }
}

mk::Sprite* Face::getImage() const {
    return getChildByTag<mk::Sprite>(TAG_IMAGE);
}

mk::Sprite* Face::getSlide() const {
    return getChildByTag<mk::Sprite>(TAG_SLIDE);
}

void Face::addEndFaceMoveShowEventListener(Listener listener) {
    showDone_ = std::move(listener);
}

void Face::addEndFaceMoveHideEventListener(Listener listener) {
    hideDone_ = std::move(listener);
}

// Sliding ----------------------------------------------------------------------------------------

void Face::moveShow() {
    mk::Sprite* slide = getSlide();
    if (!slide) {
        return;
    }
    // Cancels a slide still under way together with its closing callback, so the listener of the
    // interrupted move is not called.
    slide->stopAllActions();
    slide->setPosition(0, SLIDE_OUT_Y);
    slide->runAction(mk::Sequence::create(mk::MoveTo::create(SHOW_TIME, mk::Vec2(0, 0)),
                                          mk::CallFunc::create([this] { endMoveShow(); })));
}

// The resting halves appear before the slide is moved away, within the same callback, so the face
// does not vanish in between.
void Face::endMoveShow() {
    show();
    if (mk::Sprite* slide = getSlide()) {
        slide->setPosition(0, SLIDE_OUT_Y);
    }
    if (showDone_) {
        showDone_(this);
    }
}

void Face::moveHide() {
    mk::Sprite* slide = getSlide();
    if (!slide) {
        return;
    }
    slide->stopAllActions();
    // The slide covers the resting place first, then the resting halves are hidden. Its pictures
    // are not touched by expression changes, so the face slides out with its normal look whatever
    // it showed before.
    slide->setPosition(0, 0);
    hide();
    slide->runAction(mk::Sequence::create(mk::MoveTo::create(HIDE_TIME, mk::Vec2(0, SLIDE_OUT_Y)),
                                          mk::CallFunc::create([this] { endMoveHide(); })));
}

void Face::endMoveHide() {
    if (hideDone_) {
        hideDone_(this);
    }
}

void Face::show() {
    if (mk::Sprite* image = getImage()) {
        image->setVisible(true);
    }
    if (faceback_) {
        faceback_->show();
    }
}

void Face::hide() {
    if (mk::Sprite* image = getImage()) {
        image->setVisible(false);
    }
    if (faceback_) {
        faceback_->hide();
    }
}

// Puts the face up without the slide, and therefore without calling the show listener.
void Face::forceShow() {
    if (mk::Sprite* slide = getSlide()) {
        slide->setPosition(0, SLIDE_OUT_Y);
    }
    show();
}

// Changes the pictures of the resting image and both slide halves to the current stage, so the
// stage number must be set beforehand. The state is written directly because `setNormal` would
// refuse to leave a failed, crying or pained face.
void Face::repleceFace() {
    replaceImage(NORMAL);
    if (mk::Sprite* slide = getSlide()) {
        QxUtil::replaceSprite(slide, imageName(NORMAL, FRONT_HALF));
        if (auto* back = slide->getChildByTag<mk::Sprite>(TAG_SLIDE_BACK)) {
            QxUtil::replaceSprite(back, imageName(NORMAL, BACK_HALF));
        }
    }
    if (faceback_) {
        faceback_->replace();
    }
    faceState_ = STATE_NORMAL;
}

// Expressions ------------------------------------------------------------------------------------

void Face::setNormal() {
    // Other expressions are not overridden from here; they last until `endSpeak` or `repleceFace`
    // resets the state, or another expression takes over.
    if (faceState_ == STATE_NONE || faceState_ == STATE_HAPPY) {
        setExpression(STATE_NORMAL, NORMAL, "Face:[普通顔に変更]", false);
        if (faceback_) {
            faceback_->setNormal();
        }
    }
}

void Face::setHappy() {
    if (faceState_ != STATE_HAPPY) {
        setExpression(STATE_HAPPY, HAPPY, "Face:[花畑顔に変更]", true);
        if (faceback_) {
            faceback_->setHappy();
        }
    }
}

void Face::setFail() {
    if (faceState_ != STATE_FAIL) {
        setExpression(STATE_FAIL, FAIL, "Face:[失敗顔に変更]", true);
        if (faceback_) {
            faceback_->setFail();
        }
    }
}

void Face::setBottom() {
    // This compares the numeric values of the states, so their order matters: a state equal to or
    // above STATE_BOTTOM keeps its picture.
    if (faceState_ < STATE_BOTTOM) {
        setExpression(STATE_BOTTOM, BOTTOM, "Face:[奧すぎ顔に変更]", true);
        if (faceback_) {
            faceback_->setBottom();
        }
    }
}

void Face::setCry() {
    if (faceState_ != STATE_CRY) {
        setExpression(STATE_CRY, CRY, "Face:[絶叫顔に変更]", true);
        if (faceback_) {
            faceback_->setCry();
        }
    }
}

void Face::setPain() {
    // Pain only replaces states up to STATE_NORMAL, so it does not displace an expression with a
    // higher value.
    if (faceState_ <= STATE_NORMAL) {
        setExpression(STATE_PAIN, PAIN, "Face:[痛い顔に変更]", true);
        if (faceback_) {
            faceback_->setPain();
        }
    }
}

void Face::setExpression(int state, int expression, const char* logText, bool stopMouth) {
    // The new state is stored before the mouth is stopped. `stopSpeak` then no longer sees
    // STATE_NORMAL and does not send the closed-mouth picture to either half.
    faceState_ = state;
    mk::log("%s", logText);
    if (stopMouth) {
        stopSpeak();
    }
    replaceImage(expression);
}

void Face::replaceImage(int expression) {
    if (mk::Sprite* image = getImage()) {
        QxUtil::replaceSprite(image, imageName(expression, FRONT_HALF));
    }
}

// Mouth ------------------------------------------------------------------------------------------

void Face::startSpeak(mk::EventCustom*) {
    // The loop swaps in the normal pictures, which would wipe out another expression, so a start
    // event is ignored while one is showing.
    if (faceState_ != STATE_NORMAL) {
        return;
    }
    // A second start must not add a second loop beside the first.
    stopAllActions();
    // Closed and open each last 0.2 s, so the mouth repeats every 0.4 s until the layer's actions
    // are stopped.
    runAction(mk::RepeatForever::create(mk::Sequence::create(
        mk::CallFunc::create([this] { replaceMouseClose(); }), mk::DelayTime::create(MOUTH_TIME),
        mk::CallFunc::create([this] { replaceMouseOpen(); }), mk::DelayTime::create(MOUTH_TIME))));
}

void Face::endSpeak(mk::EventCustom*) {
    mk::log("[Face]しゃべり終わり");
    stopSpeak();
    // `setNormal` accepts only STATE_NONE or STATE_HAPPY, so this reset is what lets the face
    // return to normal after speech from any expression.
    faceState_ = STATE_NONE;
    setNormal();
}

void Face::stopSpeak() {
    mk::log("[口パクアクション停止]");
    // Ends the mouth loop only: the slide's moves run on its own sprite and carry on.
    stopAllActions();
    // The loop may have been cut with the mouth open. It is closed only in the normal state, so
    // that other expressions keep their pictures.
    if (faceState_ == STATE_NORMAL) {
        replaceMouseClose();
    }
}

void Face::replaceMouseOpen() {
    replaceImage(MOUTH_OPEN);
    if (faceback_) {
        faceback_->replaceMouseOpen();
    }
}

void Face::replaceMouseClose() {
    replaceImage(NORMAL);
    if (faceback_) {
        faceback_->replaceMouseClose();
    }
}
