/*
 * Runs a level crossing as a chain of callbacks: startCloseGate lowers the bar, startOpenGate
 * holds and raises it, and endOpenGate stops the blinking and allows the next closing. isClose
 * stays true from the first moment of lowering until the bar is up again. seCrossingId remembers
 * the bell being played, and a negative value means there is none to stop.
 */
#include "pullout/TCumberGate.h"

#include "app/InitScene.h"
#include "audio/AudioEngineMN.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxFrameAnimation.h"
#include "toolkit/QxUI.h"

namespace {
// Rotation counts clockwise, so -90 stands the bar upright and 0 lays it level.
constexpr float RAISED = -90.0f;
} // namespace

TCumberGate* TCumberGate::create() {
    return mk::createInitialised(new TCumberGate());
}

TCumberGate::~TCumberGate() {
    // The bell is played by the audio engine, not by this node, so it has to be ended here if the
    // crossing is destroyed during a closing.
    stopSeCrissing();
}

bool TCumberGate::init() {
    if (!TCumberBase::init()) {
        return false;
    }
    initChara();
    initBar();
    initSignal();
    return true;
}

void TCumberGate::initChara() {
    initGateBase();
}

void TCumberGate::initGateBase() {
    addChild(QxUI::createSprite("t_cumber050101.png", mk::Vec2(0.0f, 500.0f), mk::Vec2()), 20, TAG_POST);
}

void TCumberGate::initBar() {
    // The anchor, close to the bar's left end, is the hinge: the sprite turns about it, and the
    // inherited getPos returns the same point for the collision. Depth 10 puts the bar behind the
    // signal at 15 and the post at 20.
    mk::Sprite* bar =
        QxUI::createSprite("t_cumber050102.png", mk::Vec2(129.0f, 558.0f), mk::Vec2(0.05f, 0.26f));
    bar->setRotation(RAISED);
    addChild(bar, 10, TAG_CHARA);
}

void TCumberGate::initSignal() {
    // The member keeps the animation alive between closings, so the same object can be run each
    // time and handed to stopAction in endOpenGate.
    signalAnimation_ = QxFrameAnimation::createWithForever({"t_cumber050201.png", "t_cumber050202.png"}, 0.7f);
    addChild(QxUI::createSprite("t_cumber050201.png", mk::Vec2(0.0f, 500.0f), mk::Vec2()), 15, TAG_SIGNAL);
}

void TCumberGate::move(bool) {
    startCloseGate();
}

void TCumberGate::stop() {
    if (mk::Sprite* bar = getChara()) {
        bar->stopAllActions();
    }
    if (mk::Node* signal = getChildByTag(TAG_SIGNAL)) {
        signal->stopAllActions();
    }
}

void TCumberGate::startCloseGate() {
    mk::Sprite* bar = getChara();
    if (isClose || !bar) {
        return;
    }
    isClose = true;
    bar->runAction(mk::Sequence::create(mk::RotateTo::create(2.0f, 0.0f),
                                        mk::CallFunc::create([this] { startOpenGate(); })));
    mk::Node* signal = getChildByTag(TAG_SIGNAL);
    if (signal && signalAnimation_) {
        signal->runAction(signalAnimation_.get());
    }
    if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
        seCrossingId = audio->seCrossing();
    }
}

void TCumberGate::startOpenGate() {
    mk::Sprite* bar = getChara();
    if (!bar) {
        return;
    }
    bar->runAction(mk::Sequence::create(
        mk::DelayTime::create(2.0f), mk::CallFunc::create([this] { stopSeCrissing(); }),
        mk::RotateTo::create(2.0f, RAISED), mk::CallFunc::create([this] { endOpenGate(); })));
}

void TCumberGate::endOpenGate() {
    mk::Node* signal = getChildByTag(TAG_SIGNAL);
    if (signal && signalAnimation_) {
        signal->stopAction(signalAnimation_.get());
    }
    isClose = false;
}

void TCumberGate::stopSeCrissing() {
    if (seCrossingId < 0) {
        return;
    }
    // Forget the id once stopped: the audio device may hand it to a later, unrelated sound.
    const int bell = seCrossingId;
    seCrossingId = -1;
    if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
        audio->stopSe(bell);
    }
}
