/*
 * Runs two kinds of walk on one layer of animated figures. In the walk-in, the side walker crosses
 * to the middle, then the front walker grows into the camera and the listener is told. For a
 * passing member, timed actions and a repeated check lead from walking in to waiting, speaking and
 * leaving, with callbacks linking the steps. `passingCharaNo_` marks the layer as taken,
 * `isPassingSpeak_` a running line and `isLeaving_` the walk-off, while the speech controller
 * decides when a line may start. `init(SpeakController*)` has to come before `startPassing`, which
 * does nothing without a controller.
 */
#include "earclean/CharaMain.h"

#include "app/InitScene.h"
#include "app/Services.h"
#include "audio/AudioEngineMN.h"
#include "audio/VoiceManager.h"
#include "data/GameDM.h"
#include "data/Roster.h"
#include "earclean/SpeakController.h"
#include "mk/actions/Actions.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerCustom.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "toolkit/QxRandom.h"

#include <cstdio>

namespace {
constexpr int Z_FIGURE = 10;
constexpr int Z_FUKIDASI = 20;
constexpr int Z_FUKIDASI_LABEL = 1;
constexpr float SIDE_FRAME_TIME = 0.3f;
constexpr float FRONT_FRAME_TIME = 0.4f;
constexpr float CHECK_INTERVAL = 1.0f;
constexpr const char* CHECK_LOOP = "checkSpeakPassingLoop";
constexpr const char* FINISH_TIMER = "speakFinish";

const mk::Vec2 SIDE_REST(840, 555);
const mk::Vec2 MIDDLE(320, 555);
const mk::Vec2 GONE_LEFT(-200, 555);
const mk::Vec2 INTO_CAMERA(320, -2500);
const mk::Vec2 CENTRE_ANCHOR(0.5f, 0.5f);

// `pattern` must hold exactly one integer conversion: "chara%02d01" with member 3 gives
// "chara0301".
std::string memberName(const char* pattern, int member) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, member);
    return name;
}
} // namespace

CharaMain* CharaMain::create() {
    return mk::createInitialised(new CharaMain());
}

bool CharaMain::init() {
    if (!QxBaseChara::init()) {
        return false;
    }
    stopListener_ = mk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "ce_CharaSpeakPassingStop", [this](mk::EventCustom* event) { stopSpeakPassing(event); });
    // The sheet of the stage's member is loaded before `initChara` builds the figures that use its
    // frames.
    loadTexture(stageNum());
    initChara();
    initFukidasi();
    return true;
}

CharaMain::~CharaMain() {
    // The listener's callback captures `this`, so it has to go before the layer does.
    mk::Director::getInstance()->getEventDispatcher()->removeEventListener(stopListener_);
    // A passing line must not go on talking over the next screen.
    if (passingAudioId_ >= 0) {
        if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
            audio->stopSe(passingAudioId_);
        }
    }
}

void CharaMain::init(SpeakController* speakController) {
    speakController_ = speakController;
}

void CharaMain::addEndInitWalkEventListener(Listener listener) {
    walkDone_ = std::move(listener);
}

int CharaMain::stageNum() {
    GameDM* store = gdm();
    return store ? store->getStageNum() : 1;
}

// When the member is not to be shown, no figures are built; `startInitWalkHol` then returns
// without moving anything, and the walk-in listener is not called.
void CharaMain::initChara() {
    GameDM* store = gdm();
    if (store && store->isCharaShow()) {
        setCharaHol(stageNum());
        setCharaVer(stageNum());
    }
}

// Dropping an earlier balloon first keeps a repeated call from leaving two under the same tag. The
// label is a child of the balloon, so its position is in the balloon's space and it appears and
// disappears with it.
void CharaMain::initFukidasi() {
    removeChildByTag(TAG_FUKIDASI);
    mk::Sprite* balloon = mk::Sprite::create("fukidasi4.png");
    balloon->setPosition(438, 502);
    balloon->setAnchorPoint(CENTRE_ANCHOR);
    balloon->setVisible(false);
    addChild(balloon, Z_FUKIDASI, TAG_FUKIDASI);

    mk::Label* label = mk::Label::createWithTTF("", "pomelle.ttf", 30, mk::Size(332, 130),
                                                mk::TextHAlignment::CENTER, mk::TextVAlignment::CENTER);
    label->setTextColor(mk::Color4B{0, 0, 0, 255});
    label->setAnchorPoint(CENTRE_ANCHOR);
    label->setPosition(215, 70);
    balloon->addChild(label, Z_FUKIDASI_LABEL, TAG_FUKIDASI_LABEL);
}

mk::Sprite* CharaMain::getFukidasi() const {
    return getChildByTag<mk::Sprite>(TAG_FUKIDASI);
}

mk::Label* CharaMain::getFukidasiLabel() const {
    mk::Sprite* balloon = getFukidasi();
    return balloon ? balloon->getChildByTag<mk::Label>(TAG_FUKIDASI_LABEL) : nullptr;
}

// A number that is no member of the roster is ignored, so callers may pass one without checking.
void CharaMain::loadTexture(int member) {
    if (Roster::isMember(member)) {
        mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            memberName("tex_chara%02d.plist", member));
    }
}

void CharaMain::removeTexture(int member) {
    if (Roster::isMember(member)) {
        mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(
            memberName("tex_chara%02d.plist", member));
    }
}

void CharaMain::setCharaHol(int member) {
    // The tag must be free before the new figure takes it, since later lookups find the side
    // walker by this tag alone.
    removeChildByTag(TAG_SIDE);
    int index = setChara(this, memberName("chara%02d01", member), SIDE_REST, CENTRE_ANCHOR, 4,
                         SIDE_FRAME_TIME, Z_FIGURE, TAG_SIDE, 1.0f);
    getChara(index)->setVisible(false);
}

void CharaMain::setCharaVer(int member) {
    removeChildByTag(TAG_FRONT);
    int index = setChara(this, memberName("chara%02d02", member), MIDDLE, CENTRE_ANCHOR, 2, FRONT_FRAME_TIME,
                         Z_FIGURE, TAG_FRONT, 1.0f);
    getChara(index)->setVisible(false);
}

void CharaMain::resetCharaPtHol() {
    stopAnime(TAG_SIDE);
    if (mk::Sprite* side = getChara(TAG_SIDE)) {
        side->setVisible(false);
        side->setPosition(SIDE_REST);
    }
}

void CharaMain::resetCharaPtVer() {
    stopAnime(TAG_FRONT);
    if (mk::Sprite* front = getChara(TAG_FRONT)) {
        front->setVisible(false);
        front->setPosition(MIDDLE);
    }
}

// The walk-in ------------------------------------------------------------------------------------

void CharaMain::startInitWalkHol() {
    mk::Sprite* side = getChara(TAG_SIDE);
    if (!side) {
        return;
    }
    side->setVisible(true);
    startAnime(TAG_SIDE);
    // After 2.0 s of walking and a 0.1 s pause, one callback hides the side walker and shows the
    // front walker at the same spot, so the member seems to turn round.
    side->runAction(mk::Sequence::create(mk::MoveTo::create(2.0f, MIDDLE), mk::DelayTime::create(0.1f),
                                         mk::CallFunc::create([this] {
                                             resetCharaPtHol();
                                             startInitWalkVer();
                                         })));
}

void CharaMain::startInitWalkVer() {
    mk::Sprite* front = getChara(TAG_FRONT);
    if (!front) {
        return;
    }
    front->setVisible(true);
    // A finished walk leaves the sprite at scale 6.5, and `resetCharaPtVer` restores only position
    // and visibility, so the size is reset here.
    front->setScale(1.0f);
    startAnime(TAG_FRONT);
    // The longer action sets the length of the pair: scaling is complete at 1.2 s, the move goes
    // on to 1.5 s, and only then does the callback run.
    front->runAction(mk::Sequence::create(
        mk::Spawn::create(mk::MoveTo::create(1.5f, INTO_CAMERA), mk::ScaleTo::create(1.2f, 6.5f)),
        mk::CallFunc::create([this] {
            resetCharaPtVer();
            if (walkDone_) {
                walkDone_(this);
            }
            // The sheet is released only after the walker is hidden and the listener has run.
            // `replaceChara` loads it again before it builds new figures.
            removeTexture(stageNum());
        })));
}

// The passing character --------------------------------------------------------------------------

void CharaMain::startPassing() {
    // A pass needs a controller, a random source, no member already passing and the controller's
    // consent. If one of these is lacking, the call changes nothing and may simply be repeated
    // later.
    QxRandom* random = InitScene::sharedInstance()->grd();
    if (!speakController_ || !random || passingCharaNo_ >= 1 || !speakController_->checkPassing()) {
        return;
    }
    speakController_->setPassing();
    isLeaving_ = false;
    int stage = stageNum();
    int member;
    // Draws again while the result is the stage's own member: on stage 3 a draw of 3 is thrown
    // away and a 5 is kept.
    do {
        member = random->randomIntAtOnce(1, Roster::MEMBER_COUNT);
    } while (member == passingCharaNo_ || member == stage);
    mk::log("[Chara]通りすがりキャラ開始:[%d]", member);
    // Set before the walk begins, so a further `startPassing` during any step of this pass is
    // turned away.
    passingCharaNo_ = member;
    removeCharaAnimeAll();
    loadTexture(member);
    // Only the side walker is built, because a passing member is seen from the side all the way.
    setCharaHol(member);
    startPassingWalk1();
}

void CharaMain::startPassingWalk1() {
    mk::log("[Chara]通りすがりキャラ前半移動開始");
    mk::Sprite* side = getChara(TAG_SIDE);
    if (!side) {
        return;
    }
    side->setVisible(true);
    startAnime(TAG_SIDE);
    side->runAction(mk::Sequence::create(mk::MoveTo::create(1.5f, MIDDLE), mk::DelayTime::create(0.1f),
                                         mk::CallFunc::create([this] { endPassingWalk1(); })));
}

// The figure stands still in the middle while the check loop runs. The count is refilled here, so
// each pass gets its full waiting time whatever the last one left over.
void CharaMain::endPassingWalk1() {
    mk::log("[Chara]通りすがりキャラ前半移動完了");
    stopAnime(TAG_SIDE);
    waitCount_ = WAIT_CHECKS;
    schedule([this](float dt) { checkSpeakPassingLoop(dt); }, CHECK_INTERVAL, CHECK_LOOP);
}

void CharaMain::checkSpeakPassingLoop(float) {
    if (speakController_ && speakController_->checkPassing()) {
        speakController_->setPassing();
        mk::log("[Chara]通りすがりキャラ しゃべり開始");
        // The loop ends before the line starts; left running, it could start the same line again
        // at a later check.
        unschedule(CHECK_LOOP);
        speakPassing();
        return;
    }
    // With WAIT_CHECKS at 5, failed checks take the count through 4, 3, 2 and 1 to 0, so the fifth
    // failure sends the character away without a line.
    waitCount_ -= 1;
    if (waitCount_ <= 0) {
        mk::log("[Chara]Passingは不可だったので退散");
        unschedule(CHECK_LOOP);
        if (speakController_) {
            speakController_->endPassing();
        }
        startPassingWalk2();
    }
}

void CharaMain::startPassingWalk2() {
    mk::log("[Chara]通りすがりキャラ後半移動(退散)開始");
    // Several paths lead here: a finished line, an interrupted one, a wait given up and a forced
    // removal. The flag lets the first one start the walk and is cleared only by the next
    // `startPassing`.
    if (isLeaving_) {
        return;
    }
    isLeaving_ = true;
    mk::Sprite* side = getChara(TAG_SIDE);
    if (!side) {
        return;
    }
    side->setVisible(true);
    startAnime(TAG_SIDE);
    side->runAction(mk::Sequence::create(mk::MoveTo::create(1.0f, GONE_LEFT),
                                         mk::CallFunc::create([this] { endPassingWalk2(); })));
}

void CharaMain::endPassingWalk2() {
    mk::log("[Chara]通りすがりキャラ後半移動(退散)完了");
    resetCharaPtHol();
    // The sheet is released while the number is still known; clearing the number afterwards is
    // what allows the next pass.
    removeTexture(passingCharaNo_);
    passingCharaNo_ = 0;
}

void CharaMain::speakPassing() {
    mk::log("[Chara]通りすがりセリフ");
    if (passingCharaNo_ < 1) {
        mk::log("[Chara]通りすがりキャラがいません");
        if (speakController_) {
            speakController_->endPassing();
        }
        return;
    }
    GameDM* store = gdm();
    VoiceManager* voices = InitScene::sharedInstance()->gvm();
    int stage = store ? store->getStageNum() : 1;
    int area = store ? store->getAreaNum() : 1;
    // The flag is up before the voice is started, because `audioFinishCallback` ignores a voice
    // that ends while no line is running.
    isPassingSpeak_ = true;
    passingAudioId_ = voices ? voices->PlayPassing(passingCharaNo_, stage, area) : -1;
    if (passingAudioId_ >= 0) {
        // The lambda holds only a weak reference to the token. Once the layer is destroyed the
        // lock fails, and `this` is not touched.
        std::weak_ptr<char> alive = lifeToken_;
        InitScene::sharedInstance()->gam()->setFinishCallback(
            passingAudioId_, [this, alive](int audioId, const std::string& path) {
                if (alive.lock()) {
                    audioFinishCallback(audioId, path);
                }
            });
    }
    setFukidasi(passingCharaNo_, stage, area);
    // Comes after the voice is requested, since the timer is set only when `passingAudioId_` is
    // still negative.
    setSpeakFinishTimer();
}

// Reached from the timer or from the end of the voice. The audio number is cleared so that the
// destructor does not try to stop a voice that is over, and the speech is given back before the
// character walks off.
void CharaMain::speakFinish(float) {
    removeSpeakFinishTimer();
    hideFukidasi();
    passingAudioId_ = -1;
    if (speakController_) {
        speakController_->endPassing();
    }
    isPassingSpeak_ = false;
    startPassingWalk2();
}

void CharaMain::audioFinishCallback(int audioId, const std::string&) {
    mk::log("[Chara]通りすがりボイス終了コールバック AudioID=[%d]", audioId);
    // A voice from an earlier or interrupted line may report late; comparing the number keeps it
    // from ending the current line.
    if (isPassingSpeak_ && audioId == passingAudioId_) {
        speakFinish(0);
    }
}

// The list holds one line per member in roster order, so member 2 reads entry 1. If the list is
// too short or the label is missing, the balloon stays hidden, but the voice or the timer still
// ends the line as usual.
void CharaMain::setFukidasi(int member, int stage, int area) {
    if (member < 1) {
        mk::log("[Chara]通りすがりセリフがありません member=[%d]", member);
        return;
    }
    GameDM* store = gdm();
    mk::ValueVector lines = store ? store->getPlistPassingWords(stage, area) : mk::ValueVector();
    mk::Label* label = getFukidasiLabel();
    if (member > int(lines.size()) || !label) {
        mk::log("[Chara]通りすがりセリフがありません member=[%d]", member);
        return;
    }
    label->setString(lines[member - 1].asString());
    getFukidasi()->setVisible(true);
}

void CharaMain::hideFukidasi() {
    if (mk::Sprite* balloon = getFukidasi()) {
        balloon->setVisible(false);
    }
}

void CharaMain::setSpeakFinishTimer() {
    // Without a voice (muted, or none could be played) nothing else would end the line.
    if (passingAudioId_ < 0) {
        scheduleOnce([this](float dt) { speakFinish(dt); }, PASSING_LINE_TIME, FINISH_TIMER);
    }
}

void CharaMain::removeSpeakFinishTimer() {
    unschedule(FINISH_TIMER);
}

// Unlike `initChara`, this builds both figures without asking whether the member is to be shown.
// It reads the stage number anew, so the stage has to be changed before the call.
void CharaMain::replaceChara() {
    loadTexture(stageNum());
    removeCharaAnimeAll();
    setCharaHol(stageNum());
    setCharaVer(stageNum());
}

// Does nothing unless a line is running, so a character still walking in or waiting is not
// disturbed by the event. It does not call `endPassing`; `forceRemoveChara` does that itself
// afterwards.
void CharaMain::stopSpeakPassing(mk::EventCustom*) {
    mk::log("[Chara]通りすがりボイス強制終了1");
    if (!isPassingSpeak_) {
        return;
    }
    mk::log("[Chara]通りすがりボイス強制終了2");
    removeSpeakFinishTimer();
    hideFukidasi();
    if (passingAudioId_ >= 0) {
        if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
            audio->stopSe(passingAudioId_);
        }
        passingAudioId_ = -1;
    }
    isPassingSpeak_ = false;
    startPassingWalk2();
}

void CharaMain::forceRemoveChara() {
    bool passing = passingCharaNo_ >= 1;
    stopSpeakPassing(nullptr);
    // A waiting character has no line to stop, only this loop, which would otherwise go on and
    // might still start one.
    unschedule(CHECK_LOOP);
    if (passing) {
        // One still walking in or waiting leaves as well, and the member may talk again.
        if (!isLeaving_) {
            if (mk::Sprite* side = getChara(TAG_SIDE)) {
                // This also drops the callback at the end of the walk-in, which would start the
                // check loop again after it was removed.
                side->stopAllActions();
            }
            startPassingWalk2();
        }
        if (speakController_) {
            speakController_->endPassing();
        }
    }
    removeTexture(passingCharaNo_);
    passingCharaNo_ = 0;
}
