/*
 * Runs one spoken line at a time: a `speak...` method checks `speakLevel_`, then `startLine` draws
 * an index, plays its voice and shows its text. The same index picks both voice and text, so the
 * two must match line for line. `speakLevel_` decides what may start, and `currentAudioId_`
 * decides which voice may end the line. A line ends by itself through `speakFinish`, called by the
 * voice's callback or by the timer; `stopSpeak`, `endSpeak` and stronger lines cut it.
 */
#include "earclean/SpeakController.h"

#include "app/InitScene.h"
#include "app/Services.h"
#include "audio/AudioEngineMN.h"
#include "audio/VoiceManager.h"
#include "data/GameDM.h"
#include "earclean/Fukidasi.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "toolkit/QxRandom.h"

namespace {
constexpr int Z_FUKIDASI = 1;
constexpr const char* FINISH_TIMER = "speakFinish";

// The start log of each kind, in the order of `SpeakController::VoiceType`.
constexpr const char* START_LOGS[] = {
    "[Speak]開始セリフ index=[%d]",   "[Speak]通常セリフ index=[%d]", "[Speak]失敗セリフ index=[%d]",
    "[Speak]痛い時セリフ index=[%d]", "[Speak]花畑セリフ index=[%d]", "[Speak]深い時セリフ index=[%d]",
    "[Speak]絶叫セリフ index=[%d]",
};

void dispatch(const char* eventName) {
    mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}
} // namespace

SpeakController* SpeakController::create() {
    return mk::createInitialised(new SpeakController());
}

bool SpeakController::init() {
    if (!mk::Layer::init()) {
        return false;
    }
    initFukidasi();
    setSerifTexts();
    return true;
}

SpeakController::~SpeakController() {
    // The voice is played by the shared audio engine and would go on without this node, so it is
    // stopped here.
    if (currentAudioId_ >= 0) {
        endSpeak();
    }
}

void SpeakController::setSerifTexts() {
    // Cleared before the store is asked for: without a store the lists stay empty and `startLine`
    // refuses every kind.
    for (mk::ValueVector& list : words_) {
        list.clear();
    }
    GameDM* store = gdm();
    if (!store) {
        return;
    }
    words_[VOICE_STANDBY] = store->getPlistStandByWords();
    words_[VOICE_NORMAL] = store->getPlistNormalWords();
    words_[VOICE_FAIL] = store->getPlistFailWords();
    words_[VOICE_PAIN] = store->getPlistPainWords();
    words_[VOICE_HAPPY] = store->getPlistHappyWords();
    words_[VOICE_BOTTOM] = store->getPlistButtomWords();
    words_[VOICE_CRY] = store->getPlistCryWords();
}

void SpeakController::reloadTexts() {
    setSerifTexts();
}

void SpeakController::initFukidasi() {
    removeChildByTag(TAG_FUKIDASI);
    addChild(Fukidasi::create(), Z_FUKIDASI, TAG_FUKIDASI);
}

Fukidasi* SpeakController::getFukidasi() const {
    return getChildByTag<Fukidasi>(TAG_FUKIDASI);
}

// Lines ------------------------------------------------------------------------------------------

void SpeakController::speakStandBy() {
    // The face event goes out only after `startLine` has really begun a line, so an empty list
    // never sets the mouth moving.
    if (speakLevel_ <= LEVEL_IDLE && startLine(VOICE_STANDBY, LEVEL_ORDINARY, 1)) {
        dispatch("ce_FaceSpeakActionStart");
    }
}

void SpeakController::speakNormal() {
    if (speakLevel_ <= LEVEL_IDLE && startLine(VOICE_NORMAL, LEVEL_ORDINARY, 1)) {
        dispatch("ce_FaceSpeakActionStart");
    }
}

void SpeakController::speakFail() {
    if (speakLevel_ <= LEVEL_IDLE) {
        startLine(VOICE_FAIL, LEVEL_ORDINARY, 1);
    }
}

void SpeakController::speakPain() {
    if (speakLevel_ <= LEVEL_IDLE) {
        startLine(VOICE_PAIN, LEVEL_ORDINARY, 1);
    }
}

void SpeakController::speakHappy() {
    if (speakLevel_ <= LEVEL_PASSING) {
        startLine(VOICE_HAPPY, LEVEL_REACTION, 1);
    }
}

void SpeakController::speakBottom() {
    if (speakLevel_ < LEVEL_REACTION) {
        startLine(VOICE_BOTTOM, LEVEL_REACTION, 2);
    }
}

void SpeakController::speakCry() {
    if (speakLevel_ < LEVEL_CRY) {
        startLine(VOICE_CRY, LEVEL_CRY, 3);
    }
}

bool SpeakController::startLine(VoiceType kind, int level, int balloon) {
    // Tested before anything is changed, so a kind without lines leaves the running line, its
    // level and its timer as they were.
    if (!hasWords(kind)) {
        mk::log("[Speak]セリフがありません type=[%d]", int(kind));
        return false;
    }
    // Only these levels can find something to cut; an ordinary line starts from idle. The passing
    // chat is told first, because `stopPassingSpeak` looks for `LEVEL_PASSING`, which the next
    // assignment overwrites. `stopSpeakOnly` also clears the old audio id, so the cut voice can no
    // longer end the new line.
    if (level >= LEVEL_REACTION) {
        stopPassingSpeak();
        speakLevel_ = level;
        stopSpeakOnly();
    } else {
        speakLevel_ = level;
    }
    int index = getRandomSpeakIndex(kind);
    mk::log(START_LOGS[kind], index);
    playVoice(kind, index);
    showFukidasi(balloon, words_[kind][index].asString());
    return true;
}

bool SpeakController::hasWords(VoiceType kind) const {
    return !words_[kind].empty();
}

int SpeakController::getRandomSpeakIndex(VoiceType kind) {
    if (kind != lastVoiceType_) {
        lastSpeakIndex_ = -1;
        lastVoiceType_ = kind;
    }
    const mk::ValueVector& list = words_[kind];
    QxRandom* random = InitScene::sharedInstance()->grd();
    if (list.empty() || !random) {
        lastSpeakIndex_ = list.empty() ? -1 : 0;
        return lastSpeakIndex_;
    }
    int index = random->getRandomIndexAsValueVector(list);
    // A single line cannot avoid itself: it is said again rather than drawn for ever.
    while (index == lastSpeakIndex_ && list.size() > 1) {
        mk::log("[セリフ被り防止ループ]");
        index = random->getRandomIndexAsValueVector(list);
    }
    lastSpeakIndex_ = index;
    return index;
}

void SpeakController::playVoice(VoiceType kind, int index) {
    VoiceManager* voices = InitScene::sharedInstance()->gvm();
    GameDM* store = gdm();
    int id = -1;
    if (voices && store) {
        int stage = store->getStageNum();
        int area = store->getAreaNum();
        // Voices are numbered from 1 and the word lists from 0: index 0 plays voice 1.
        int n = index + 1;
        switch (kind) {
        case VOICE_STANDBY:
            id = voices->playMimiStandBy(stage, area, n);
            break;
        case VOICE_NORMAL:
            id = voices->playMimiNormal(stage, area, n);
            break;
        case VOICE_FAIL:
            id = voices->playMimiFail(stage, area, n);
            break;
        case VOICE_PAIN:
            id = voices->playMimiPain(stage, area, n);
            break;
        case VOICE_HAPPY:
            id = voices->playMimiHappy(stage, area, n);
            break;
        case VOICE_BOTTOM:
            id = voices->playMimiBottom(stage, area, n);
            break;
        case VOICE_CRY:
            id = voices->playMimiCry(stage, n);
            break;
        }
    }
    // A negative id means no voice was started: no callback is set, and the timer alone ends the
    // line.
    if (id >= 0) {
        currentAudioId_ = id;
        mk::log("[Speak]セリフNo=[%d]", id);
        // The callback holds only a weak pointer to the token, so it keeps nothing alive and does
        // not touch `this` once the controller is gone.
        std::weak_ptr<char> alive = lifeToken_;
        InitScene::sharedInstance()->gam()->setFinishCallback(
            id, [this, alive](int audioId, const std::string& path) {
                if (alive.lock()) {
                    audioFinishCallback(audioId, path);
                }
            });
    }
    setSpeakFinishTimer();
}

void SpeakController::showFukidasi(int kind, const std::string& text) {
    Fukidasi* display = getFukidasi();
    if (!display) {
        return;
    }
    switch (kind) {
    case 1:
        display->show01(text);
        break;
    case 2:
        display->show02(text);
        break;
    case 3:
        display->show03(text);
        break;
    default:
        break;
    }
}

void SpeakController::hideFukidasi() {
    if (Fukidasi* display = getFukidasi()) {
        display->hideAll();
    }
}

// Ending lines -------------------------------------------------------------------------------------

void SpeakController::stopSpeak() {
    // Whatever is said stops, the passing chat included, so that idle really is idle.
    stopPassingSpeak();
    removeSpeakFinishTimer();
    stopSpeakOnly();
    speakLevel_ = LEVEL_IDLE;
}

void SpeakController::stopSpeakOnly() {
    hideFukidasi();
    if (currentAudioId_ >= 0) {
        mk::log("[Speak]ボイス強制停止 AudioID=[%d]", currentAudioId_);
        if (AudioEngineMN* audio = InitScene::sharedInstance()->gam()) {
            audio->stopSe(currentAudioId_);
        }
        currentAudioId_ = -1;
    }
}

void SpeakController::endSpeak() {
    // The timer must go, or `speakFinish` would later set the level back to idle. `LEVEL_ENDED`
    // lies above each bound the `speak...` methods test, so they refuse while it is set.
    removeSpeakFinishTimer();
    speakLevel_ = LEVEL_ENDED;
    stopSpeakOnly();
}

void SpeakController::speakFinish(float) {
    // When the voice ends first, the timer is still pending and would otherwise finish a second
    // time, perhaps resetting the level during a passing chat.
    removeSpeakFinishTimer();
    hideFukidasi();
    speakLevel_ = LEVEL_IDLE;
    currentAudioId_ = -1;
    dispatch("ce_FaceSpeakActionStop");
}

void SpeakController::audioFinishCallback(int audioId, const std::string&) {
    mk::log("[Speak]ボイス終了コールバック AudioID=[%d]", audioId);
    // Say voice 7 runs for 8 s: the timer ends its line at 6 s and clears the id. If voice 9 is
    // running when the callback for 7 comes, 7 differs from 9 and nothing happens.
    if (audioId == currentAudioId_) {
        speakFinish(0);
    }
}

void SpeakController::setSpeakFinishTimer() {
    // Removing the old timer gives a new line its full time: a cry that cuts a happy line after 4
    // s still gets its own 6 s.
    removeSpeakFinishTimer();
    GameDM* store = gdm();
    float delay = store && store->isVoiceMute() ? MUTED_LINE_TIME : LINE_TIME;
    scheduleOnce([this](float dt) { speakFinish(dt); }, delay, FINISH_TIMER);
}

void SpeakController::removeSpeakFinishTimer() {
    unschedule(FINISH_TIMER);
}

// Passing characters -----------------------------------------------------------------------------

bool SpeakController::checkPassing() {
    mk::log("Passingが可能かチェック[%d]", speakLevel_);
    return passingAllowed();
}

bool SpeakController::passingAllowed() const {
    // Not a plain `<= LEVEL_PASSING`: an ordinary line is level 1, below the chat's 2, and yet it
    // blocks the chat.
    return speakLevel_ <= LEVEL_IDLE || speakLevel_ == LEVEL_PASSING;
}

void SpeakController::setPassing() {
    if (passingAllowed()) {
        speakLevel_ = LEVEL_PASSING;
    }
}

void SpeakController::endPassing() {
    // A happy line that cut the chat has raised the level to 3; the chat's end then leaves it
    // alone.
    if (speakLevel_ == LEVEL_PASSING) {
        speakLevel_ = LEVEL_IDLE;
    }
}

void SpeakController::stopPassingSpeak() {
    if (speakLevel_ == LEVEL_PASSING) {
        mk::log("[speak]Passingしゃべり中止を通知");
        dispatch("ce_CharaSpeakPassingStop");
    }
}
