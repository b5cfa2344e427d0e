/*
 * Runs the ear-cleaning scene: it builds the layers, plays the stage entry and, during play,
 * compares the pick's angle and depth with a random target on every frame. The entry is a chain of
 * callbacks, from the walk (when one is due) through the face's slide to the pick and the tabs,
 * and it leads to startGame, which switches on touches, update and the recovery count. stopGame
 * switches them off for menus and hits. Touches only move the pick; update reads its position
 * back. The pain value lives in the store behind gdm(), and the gauge and cureBaseTime_ must be
 * kept in step with it.
 */
#include "earclean/MainLayer.h"

#include "app/AndroidKeyController.h"
#include "app/AppSettings.h"
#include "app/InitScene.h"
#include "app/NativeLink.h"
#include "app/Services.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "audio/VoiceManager.h"
#include "data/GameDM.h"
#include "data/Roster.h"
#include "earclean/BackLayer.h"
#include "earclean/CharaMain.h"
#include "earclean/Face.h"
#include "earclean/Faceback.h"
#include "earclean/KakimojiLayer.h"
#include "earclean/MenuLayer.h"
#include "earclean/Mimikaki.h"
#include "earclean/PainLayer.h"
#include "earclean/SpeakController.h"
#include "earclean/UseItemPop.h"
#include "mk/actions/CallFunc.h"
#include "mk/actions/DelayTime.h"
#include "mk/actions/MoveTo.h"
#include "mk/actions/RepeatForever.h"
#include "mk/actions/Sequence.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/base/WallClock.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/events/Touch.h"
#include "mk/ui/Button.h"
#include "toolkit/ManualPop.h"
#include "toolkit/QxRandom.h"
#include "toolkit/QxUI.h"
#include "toolkit/QxUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

namespace {
// Keys of the timers. Each must be the same in schedule and unschedule, or the timer goes on
// running.
const char* const CURE_TIME_COUNT = "MainLayer.cureTimeCount";
const char* const HIT_AND_TRANS = "MainLayer.hitAndTransTreasure";
const char* const BOTTOM_DAMAGE_CANCEL = "MainLayer.resetBottomDamegeCancel";
const char* const NAZO_MENU_SHOW = "MainLayer.setNazoMenuShow";

// Depths of the zones: above the shallow limit the pick is not in the ear yet; between the bottom
// limit and the deepest depth the member feels the bottom; at the deepest depth it is too deep.
constexpr float SHALLOW_LIMIT = -40.0f;
constexpr float BOTTOM_LIMIT = -290.0f;
constexpr float DEEPEST = -330.0f;

constexpr int PAIN_MAX = 100;
// Works both ways: a hit or a push to the deepest point adds 10, and every full recovery step of
// 900 s takes 10 off. A full gauge of 100 therefore needs 10 steps, or 9000 s.
constexpr int PAIN_STEP = 10;
constexpr int CURE_STEP_SECONDS = 900;

constexpr int Z_BACK = 0;
constexpr int Z_FACEBACK = 5;
// The pick has to stay between Z_FACEBACK and Z_FACE, so that one half of the face is drawn behind
// it and the other over it.
constexpr int Z_MIMIKAKI = 20;
constexpr int Z_FACE = 22;
// The gauge's balloons read over the pick's fluffy end, which reaches them at rest on short screens;
// a passing member and its balloon stand in front of the face, which covers the middle of the screen.
constexpr int Z_PAIN = 24;
constexpr int Z_CHARA = 26;
constexpr int Z_SPEAK = 30;
constexpr int Z_KAKIMOJI = 40;
constexpr int Z_MENU = 100;
constexpr int Z_STAGE_GUIDE = 100;
constexpr int Z_MENU_WIDGET = 110;
constexpr int Z_POPUP = 170;

// The pick waits here, off screen, until the entry brings it in.
const mk::Vec2 PICK_AWAY(0.0f, 1000.0f);
// The tabs rest at the right edge and wait beyond it before the entry and while their menu is open;
// the close buttons wait beyond the left edge.
constexpr float TAB_REST_X = 640.0f;
constexpr float TAB_AWAY_X = 750.0f;
// The entry slide runs 20 past the resting place to this x and then settles back.
constexpr float TAB_PEEK_X = 620.0f;
const mk::Vec2 MENU_CLOSE_AWAY(-100.0f, 310.0f);
const mk::Vec2 MENU_CLOSE_OPEN(60.0f, 310.0f);
const mk::Vec2 STAGE_CLOSE_AWAY(-100.0f, 450.0f);
const mk::Vec2 STAGE_CLOSE_OPEN(60.0f, 460.0f);

// Pain recovery counts in int seconds from the saved moment, which is never negative; a clock set
// outside that range is held at its ends so that no difference of two moments overflows.
int wallClockSeconds() {
    return int(std::clamp<std::int64_t>(mk::WallClock::now(), 0, std::numeric_limits<int>::max()));
}

std::string memberButtonName(int member) {
    char name[32];
    std::snprintf(name, sizeof name, "btn_member%02d.png", member);
    return name;
}
} // namespace

MainLayer* MainLayer::create() {
    return mk::createInitialised(new MainLayer());
}

// The order of the steps matters. The member picks feed both the gauge and the menu, the sheet
// must be loaded before pictures are made from its frames, and initChara hands on the speak
// controller that initSpeak has added. A missing service makes the whole set-up fail before
// anything is built.
bool MainLayer::init() {
    if (!QxBaseLayer::init() || !gdm() || !grd() || !gam()) {
        return false;
    }
    setTouchEnabled(true);
    memberPicks_ = randomChoiceMemberButton();
    loadTex();
    initBackLayer();
    initPainLayer(memberPicks_[0]);
    initFace();
    initMimikaki();
    initSpeak();
    initKakimoji();
    initHitRange();
    initMenu(memberPicks_);
    initMenuLayer();
    initChara();
    initAndrodKey();
    setGameStatus(STANDBY);
    playBgmMain();
    return true;
}

MainLayer::~MainLayer() {
    removeTex();
}

void MainLayer::onEnterTransitionDidFinish() {
    QxBaseLayer::onEnterTransitionDidFinish();
    // The entry starts only after the scene transition has finished, so the walk and the slides do
    // not run during it.
    initializeStage();
}

// Turns a distance from the top of the visible area into a y position, lowered by 100 when a
// banner ad is on. With a height of 960 and a banner, topY(54) gives 960 - 54 - 100 = 806.
float MainLayer::topY(float fromTop) const {
    float height = mk::Director::getInstance()->getVisibleSize().height;
    return height - fromTop - (InitScene::sharedInstance()->isBannerAd() ? 100.0f : 0.0f);
}

// Set-up -----------------------------------------------------------------------------------------

void MainLayer::loadTex() {
    char sheet[32];
    std::snprintf(sheet, sizeof sheet, "tex_main%03d.plist", gdm()->getStageNum());
    // The name is kept because removeTex must name the sheet that was loaded, and by then the
    // stage number in the store may be another one.
    sheet_ = sheet;
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet_);
}

void MainLayer::removeTex() {
    if (!sheet_.empty()) {
        mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheet_);
    }
}

// Draws five different members, leaving out the one of the current stage. Each pick is erased from
// the candidates before the next draw, so none comes up twice. At least five candidates must be
// left after the stage's member is removed, or a draw would have an empty range.
std::vector<int> MainLayer::randomChoiceMemberButton() {
    std::vector<int> left;
    for (int member = 1; member <= Roster::MEMBER_COUNT; ++member) {
        left.push_back(member);
    }
    left.erase(std::remove(left.begin(), left.end(), gdm()->getStageNum()), left.end());
    std::vector<int> picks;
    for (int i = 0; i < 5; ++i) {
        int at = grd()->randomIntAtOnce(0, int(left.size()) - 1);
        picks.push_back(left[std::size_t(at)]);
        left.erase(left.begin() + at);
    }
    return picks;
}

void MainLayer::initBackLayer() {
    addChild(BackLayer::create(), Z_BACK, TAG_BACK);
}

void MainLayer::initPainLayer(int member) {
    PainLayer* gauge = PainLayer::create([this] { checkCureItemPop(); });
    gauge->init(member);
    addChild(gauge, Z_PAIN, TAG_PAIN);
    // The saved recovery moment must be read before setCureTime runs below, because that call
    // takes off the pain for all the steps that have passed since then, including those from
    // before this scene was opened.
    cureBaseTime_ = gdm()->getTime();
    gauge->setPain(gdm()->getMimiPain());
    setCureTime();
}

void MainLayer::initFace() {
    Faceback* faceback = Faceback::create();
    addChild(faceback, Z_FACEBACK, TAG_FACEBACK);
    Face* face = Face::create();
    face->init(faceback);
    face->addEndFaceMoveShowEventListener([this](mk::Node* sender) { endMoveShowFace(sender); });
    face->addEndFaceMoveHideEventListener([this](mk::Node* sender) { endMoveHideFace(sender); });
    addChild(face, Z_FACE, TAG_FACE);
}

void MainLayer::initMimikaki() {
    Mimikaki* pick = Mimikaki::create();
    pick->setMimikaki();
    pick->setPosition(PICK_AWAY);
    addChild(pick, Z_MIMIKAKI, TAG_MIMIKAKI);
}

void MainLayer::initSpeak() {
    addChild(SpeakController::create(), Z_SPEAK, TAG_SPEAK);
}

void MainLayer::initKakimoji() {
    addChild(KakimojiLayer::create(), Z_KAKIMOJI, TAG_KAKIMOJI);
}

void MainLayer::initHitRange() {
    // The ranges are half-widths around the target. With the narrow set and a target at angle -10
    // and insert -200, a hit needs an angle from -13 to -7 and an insert from -214 to -186. The
    // happy range is wider than the hit range in both sets, so the pick usually passes through a
    // happy zone on its way to a hit.
    bool wide = gdm()->getMimikakiNo() >= 2;
    happyAngleRange_ = wide ? 20 : 10;
    happyInsertRange_ = wide ? 60 : 30;
    hitAngleRange_ = wide ? 6 : 3;
    hitInsertRange_ = wide ? 28 : 14;
}

void MainLayer::initChara() {
    CharaMain* chara = CharaMain::create();
    chara->addEndInitWalkEventListener([this](mk::Node* sender) { endCharaWalkCallback(sender); });
    // getSpeak finds the controller by its tag, so initSpeak must have run before this.
    chara->init(getSpeak());
    addChild(chara, Z_CHARA, TAG_CHARA);
}

void MainLayer::initAndrodKey() {
    addChild(AndroidKeyController::create(), Z_POPUP);
}

Mimikaki* MainLayer::getMimikaki() const {
    return getChildByTag<Mimikaki>(TAG_MIMIKAKI);
}

PainLayer* MainLayer::getPainLayer() const {
    return getChildByTag<PainLayer>(TAG_PAIN);
}

BackLayer* MainLayer::getBackLayer() const {
    return getChildByTag<BackLayer>(TAG_BACK);
}

Face* MainLayer::getFace() const {
    return getChildByTag<Face>(TAG_FACE);
}

SpeakController* MainLayer::getSpeak() const {
    return getChildByTag<SpeakController>(TAG_SPEAK);
}

MenuLayer* MainLayer::getMenu() const {
    return getChildByTag<MenuLayer>(TAG_MENU);
}

CharaMain* MainLayer::getChara() const {
    return getChildByTag<CharaMain>(TAG_CHARA);
}

KakimojiLayer* MainLayer::getKakimoji() const {
    return getChildByTag<KakimojiLayer>(TAG_KAKIMOJI);
}

// Flow -------------------------------------------------------------------------------------------

void MainLayer::initializeStage() {
    // There are three ways in: the walk first if the store asks for it, straight to the end of the
    // slide after a failure, or the normal slide of the face.
    if (gdm()->isCharaShow()) {
        startInitCharaWalk();
    } else if (state_ == FAIL) {
        // resetStatuFail has already shown the face, so no slide will run whose end could make
        // this call.
        endMoveShowFace(this);
    } else {
        moveShowFace();
    }
}

void MainLayer::startInitCharaWalk() {
    getChara()->startInitWalkHol();
    playIntroVoice();
}

void MainLayer::endCharaWalkCallback(mk::Node*) {
    // Clearing the flag here makes the next entry skip the walk unless the flag is set again.
    gdm()->setCharaShow(false);
    moveShowFace();
}

void MainLayer::playIntroVoice() {
    if (VoiceManager* voices = gvm()) {
        voices->playStartIntro(gdm()->getStageNum(), gdm()->getAreaNum());
    }
}

void MainLayer::moveShowFace() {
    getFace()->moveShow();
}

void MainLayer::endMoveShowFace(mk::Node*) {
    // After a failure the pick and the tabs already stand at their resting places, so both end
    // steps are called directly instead of at the end of a slide.
    if (state_ == FAIL) {
        endSetMimikaki();
        endSetMenu();
        return;
    }
    getMimikaki()->runAction(mk::Sequence::create(mk::MoveTo::create(0.2f, mk::Vec2(0, 0)),
                                                  mk::CallFunc::create([this] { endSetMimikaki(); })));
    mk::Node* menuTab = getChildByTag(TAG_MENU_TAB);
    menuTab->setVisible(true);
    menuTab->runAction(mk::Sequence::create(mk::DelayTime::create(0.1f),
                                            mk::MoveTo::create(0.4f, mk::Vec2(TAB_PEEK_X, topY(54))),
                                            mk::MoveTo::create(0.2f, mk::Vec2(TAB_REST_X, topY(54)))));
    mk::Node* stageTab = getChildByTag(TAG_STAGE_TAB);
    stageTab->setVisible(true);
    // This sequence carries the last step because it ends last: 0.4 + 0.4 + 0.2 = 1.0 s, against
    // 0.7 s for the menu tab and 0.2 s for the pick. If the times change, endSetMenu must stay on
    // the longest one.
    stageTab->runAction(mk::Sequence::create(mk::DelayTime::create(0.4f),
                                             mk::MoveTo::create(0.4f, mk::Vec2(TAB_PEEK_X, topY(154))),
                                             mk::MoveTo::create(0.2f, mk::Vec2(TAB_REST_X, topY(154))),
                                             mk::CallFunc::create([this] { endSetMenu(); })));
}

void MainLayer::endSetMimikaki() {
    // Enabling the pick is not enough to move it during the entry: onTouchBegan also wants
    // isPlaying_, which startGame sets.
    getMimikaki()->setEnabled(true);
}

void MainLayer::endSetMenu() {
    getChildByTag(TAG_MENU_TAB_BALLOON)->setVisible(true);
    setStageGuideFukidashi();
    // Gives back the taps that holdMenusForEntry took away at the start of the entry.
    setMenuMainEnabled(true);
    setMenuStageEnabled(true);
    if (isFirstEntry_) {
        initializeDidFinish();
    } else {
        startGame();
    }
}

void MainLayer::initializeDidFinish() {
    // Just the first entry offers the manual. The game then starts at once if the manual has been
    // seen before, or else when its popup closes.
    isFirstEntry_ = false;
    showManualPopup01();
}

// Switches on everything that play needs: touches, the pick, the tabs, update and the recovery
// count once a second. stopGame switches off the same set, so a change to one belongs in the other
// too.
void MainLayer::startGame() {
    mk::log("StartGame");
    isPlaying_ = true;
    getMimikaki()->setEnabled(true);
    getChildByTag<mk::Button>(TAG_MENU_TAB)->setEnabled(true);
    getChildByTag<mk::Button>(TAG_STAGE_TAB)->setEnabled(true);
    scheduleUpdate();
    schedule([this](float dt) { cureTimeCount(dt); }, 1.0f, CURE_TIME_COUNT);
}

// With update stopped, no target is judged and no pain state is set. Only the recovery count's
// timer is removed here; those for the hit, the bottom damage and the hidden menu run on under
// their own keys.
void MainLayer::stopGame() {
    mk::log("StopGame");
    isPlaying_ = false;
    getMimikaki()->setEnabled(false);
    getChildByTag<mk::Button>(TAG_MENU_TAB)->setEnabled(false);
    getChildByTag<mk::Button>(TAG_STAGE_TAB)->setEnabled(false);
    unscheduleUpdate();
    unschedule(CURE_TIME_COUNT);
}

// Gives a deeper target a wider spread of angles. The two numbers are not the limits of the angle
// itself, because setGameStatus draws from 0 to upper - lower and then subtracts upper. An insert
// of -100 gives {25, -40}: a draw from 0 to 65 and so an angle from -25 to 40.
MainLayer::AngleSpan MainLayer::angleSpanFor(float targetInsert) {
    if (targetInsert > -60.0f) {
        return {20, -30};
    }
    if (targetInsert > -160.0f) {
        return {25, -40};
    }
    if (targetInsert > -260.0f) {
        return {37, -50};
    }
    return {50, -50};
}

// Starts a new round: besides the state it draws a new target and clears the round's flags. Code
// that only wants to change the state, such as update, assigns state_ directly and so keeps the
// target.
void MainLayer::setGameStatus(State s) {
    state_ = s;
    // The insert is drawn before the angle because the span of angles depends on it.
    targetInsert_ = grd()->randomFloat(0);
    AngleSpan span = angleSpanFor(targetInsert_);
    targetAngle_ = float(grd()->randomIntAtOnce(0, span.upper - span.lower) - span.upper);
    isHit_ = false;
    isHappy_ = false;
    isBottomDamage_ = false;
    isEntered_ = false;
}

// Starts the round again after a stage change or from the item popup. It does not reset the stored
// pain, though setCureTime may take off recovery steps that are due.
void MainLayer::resetStatus() {
    setGameStatus(STANDBY);
    getBackLayer()->setPain(false);
    getMimikaki()->reset();
    setCureTime();
}

// Puts the face, the pick and the tabs straight into their resting places with the failed
// expression. It has to run before initializeStage, which chooses its way in by state_.
void MainLayer::resetStatuFail() {
    state_ = FAIL;
    getFace()->forceShow();
    getFace()->setFail();
    getMimikaki()->setPosition(mk::Vec2(0, 0));
    getChildByTag(TAG_MENU_TAB)->setPosition(mk::Vec2(TAB_REST_X, topY(54)));
    getChildByTag(TAG_STAGE_TAB)->setPosition(mk::Vec2(TAB_REST_X, topY(154)));
}

void MainLayer::setReplaceStage() {
    // Only notes the choice. endStageMenuClose acts on it once the closing slide is over.
    isReplaceStage_ = true;
}

// First half of a stage change: it loads the new sheet, starts a new round and sends the tabs, the
// face and the pick off screen. The background and the face keep their old pictures until the face
// has slid out, when endMoveHideFace replaces them. The game is still stopped from the tap on the
// menu, and the new entry starts it again.
void MainLayer::replaceStage() {
    isReplaceStage_ = false;
    holdMenusForEntry();
    loadTex();
    resetStatus();
    getSpeak()->reloadTexts();
    mk::Node* menuTab = getChildByTag(TAG_MENU_TAB);
    menuTab->setVisible(false);
    menuTab->setPosition(mk::Vec2(TAB_AWAY_X, topY(54)));
    mk::Node* stageTab = getChildByTag(TAG_STAGE_TAB);
    stageTab->setVisible(false);
    stageTab->setPosition(mk::Vec2(TAB_AWAY_X, topY(154)));
    setWidgetsVisible({TAG_MENU_TAB_BALLOON, TAG_STAGE_TAB_BALLOON}, false);
    moveHideFace();
    Mimikaki* pick = getMimikaki();
    pick->removeMimikaki();
    pick->setPosition(PICK_AWAY);
}

void MainLayer::moveHideFace() {
    getFace()->moveHide();
}

// Second half of a stage change. The face's picture is replaced while it is out of view, the pick
// that replaceStage removed is built again, and the walk then leads into the normal entry.
void MainLayer::endMoveHideFace(mk::Node*) {
    getBackLayer()->replaceBackGround();
    getFace()->repleceFace();
    getChara()->replaceChara();
    getMimikaki()->setMimikaki();
    startInitCharaWalk();
}

// The game loop ----------------------------------------------------------------------------------

void MainLayer::update(float) {
    // The pain state is worked out from the stored value before the switch on every frame. At 100
    // it overrides any other state, so a waiting standby or fail line is not spoken; once the pain
    // is lower, for instance after a recovery step, PAIN turns back into FISHING.
    if (gdm()->getMimiPain() >= PAIN_MAX) {
        state_ = PAIN;
        getBackLayer()->setPain(true);
        showManualPopup04();
    } else {
        getBackLayer()->setPain(false);
        if (state_ == PAIN) {
            state_ = FISHING;
        }
    }
    switch (state_) {
    case STANDBY:
        mk::log("State::STANDBY");
        standbymode();
        // STANDBY and FAIL last a single frame each, so their line is spoken once.
        state_ = FISHING;
        break;
    case FAIL:
        failmode();
        state_ = FISHING;
        break;
    case FISHING:
        fishingmode(false);
        break;
    case PAIN:
        fishingmode(true);
        break;
    }
}

void MainLayer::standbymode() {
    getSpeak()->speakStandBy();
}

void MainLayer::failmode() {
    getSpeak()->speakFail();
}

// Plays one frame. While the pick is still outside there is only idle talk; after that come the
// happy zone, the hit, the bottom zones and last the plain face with random lines. Full pain
// leaves out the happy zone and checkNazoAction, but a hit still counts.
void MainLayer::fishingmode(bool isPain) {
    Mimikaki* pick = getMimikaki();
    float insert = pick->getInsert();
    float angle = pick->getAngle();
    // An exact comparison with the last frame: a pick held still starts no checkNazoAction and
    // takes no damage at the bottom.
    bool moved = angle != lastAngle_ || insert != lastInsert_;

    // isEntered_ stays true for the rest of the round, so a pick drawn back above the limit does
    // not return to this idle branch.
    if (insert > SHALLOW_LIMIT && !isPain && !isEntered_) {
        // The chance is taken per frame, so 0.01 means about one line in 100 frames.
        if (grd()->randomBernoulliAtOnce(0.01f)) {
            getSpeak()->speakStandBy();
        }
        lastAngle_ = angle;
        lastInsert_ = insert;
        return;
    }
    isEntered_ = true;
    if (!isPain) {
        checkHappyAction(insert, angle);
    }
    // Inside the hit range the rest is skipped, so a target that lies in the bottom zone brings no
    // bottom line or damage along with the hit.
    if (!checkHitAction(insert, angle)) {
        isHit_ = false;
        if (!isPain && moved && !isHappy_) {
            checkNazoAction();
        }
        if (!checkBottomAction(insert, moved)) {
            if (isPain) {
                getFace()->setPain();
                if (grd()->randomBernoulliAtOnce(0.01f)) {
                    getSpeak()->speakPain();
                }
            } else if (!isHappy_) {
                getFace()->setNormal();
                if (grd()->randomBernoulliAtOnce(0.002f)) {
                    getChara()->startPassing();
                } else if (grd()->randomBernoulliAtOnce(0.01f)) {
                    getSpeak()->speakNormal();
                }
            }
        }
    }
    lastAngle_ = angle;
    lastInsert_ = insert;
}

// Changes to the music, the pick's speed and the current line happen only on the frame where the
// pick enters or leaves the range, which isHappy_ tells apart. The face and the background are set
// again on every frame inside, with a one in ten chance of a line each time.
bool MainLayer::checkHappyAction(float insert, float angle) {
    bool inside = targetAngle_ - happyAngleRange_ <= angle && angle <= targetAngle_ + happyAngleRange_ &&
                  targetInsert_ - happyInsertRange_ <= insert && insert <= targetInsert_ + happyInsertRange_;
    if (inside) {
        getBackLayer()->setHappy(true);
        if (!isHappy_) {
            getSpeak()->stopSpeak();
            playBgmHappy();
            changeMimikakiCharaSpeed(true);
        }
        isHappy_ = true;
        getFace()->setHappy();
        if (grd()->randomBernoulliAtOnce(0.1f)) {
            getSpeak()->speakHappy();
        }
    } else if (isHappy_) {
        getBackLayer()->setHappy(false);
        playBgmMain();
        isHappy_ = false;
        changeMimikakiCharaSpeed(false);
    }
    return inside;
}

bool MainLayer::checkHitAction(float insert, float angle) {
    bool inside = targetAngle_ - hitAngleRange_ <= angle && angle <= targetAngle_ + hitAngleRange_ &&
                  targetInsert_ - hitInsertRange_ <= insert && insert <= targetInsert_ + hitInsertRange_;
    if (!inside) {
        return false;
    }
    // The result stays true while the pick is in range, but the hit itself runs once. fishingmode
    // clears isHit_ when the pick leaves.
    if (isHit_) {
        return true;
    }
    isHit_ = true;
    getSpeak()->endSpeak();
    getKakimoji()->setHitEffect();
    gam()->stopBgm();
    gam()->seHit();
    vibration();
    // The scene change comes 0.1 s later from a timer of its own, which stopGame does not remove.
    // No frame is judged in between.
    stopGame();
    schedule([this](float dt) { hitAndTransTreasure(dt); }, 0.1f, HIT_AND_TRANS);
    return true;
}

void MainLayer::hitAndTransTreasure(float) {
    // schedule repeats every 0.1 s, so the timer must remove itself to run once.
    unschedule(HIT_AND_TRANS);
    if (TransScenes* navigation = gts()) {
        navigation->toTreasureScene();
    }
    // A hit costs 10 pain too, and this call also saves the game data.
    addMimiPain(PAIN_STEP);
}

void MainLayer::checkNazoAction() {
    if (grd()->randomInt(0) != 1) {
        return;
    }
    getBackLayer()->setNazo();
    setNazoMenuHide();
    // Takes off 20 but stops at 0, so a pain of 10 becomes 0. The recovery moment is not touched.
    deleteMimiPain(20);
    gam()->seNazo();
}

// Zone 1 lies strictly between -330 and -290, and zone 2 is -330 or deeper; exactly -290 is still
// zone 0. At -310 the bottom line and face are used. At -330 a moving pick brings the cry line and
// damage, while one held still brings the bottom line with the cry face. The result tells
// fishingmode not to set another face over this one.
bool MainLayer::checkBottomAction(float insert, bool moved) {
    int zone = 0;
    if (insert > DEEPEST && insert < BOTTOM_LIMIT) {
        zone = 1;
    } else if (insert <= DEEPEST) {
        zone = 2;
    }
    bool result = false;
    if (moved && zone == 2) {
        getSpeak()->speakCry();
        if (!isBottomDamage_) {
            // Limits the damage to 10 in 2 s while the round lasts, however much the pick moves at
            // the deepest point.
            isBottomDamage_ = true;
            addMimiPain(PAIN_STEP);
            schedule([this](float dt) { resetBottomDamegeCancel(dt); }, 2.0f, BOTTOM_DAMAGE_CANCEL);
        }
        result = true;
    } else if (zone != 0) {
        getSpeak()->speakBottom();
        result = true;
    }
    if (zone == 1) {
        getFace()->setBottom();
    } else if (zone == 2) {
        getFace()->setCry();
    }
    return result;
}

void MainLayer::resetBottomDamegeCancel(float) {
    unschedule(BOTTOM_DAMAGE_CANCEL);
    isBottomDamage_ = false;
}

void MainLayer::changeMimikakiCharaSpeed(bool fast) {
    if (fast) {
        getMimikaki()->setBontenActionFast();
    } else {
        getMimikaki()->setBontenActionSlow();
    }
}

// Input ------------------------------------------------------------------------------------------

bool MainLayer::onTouchBegan(mk::Touch* touch, mk::Event*) {
    if (!isPlaying_) {
        return false;
    }
    mk::Vec2 p = touch->getLocation();
    Mimikaki* pick = getMimikaki();
    if (!pick->forTouch(p)) {
        return false;
    }
    lastTouchPos_ = p;
    // The pivot is read once and kept for the whole drag, so every move is measured from the same
    // point.
    pickPivot_ = pick->getAnchorPos();
    touchDistance_ = QxUtil::getDistancePoint(p, pickPivot_);
    return true;
}

void MainLayer::onTouchMoved(mk::Touch* touch, mk::Event*) {
    mk::Vec2 p = touch->getLocation();
    const mk::Vec2& c = pickPivot_;
    mk::Vec2 u(p.x - c.x, p.y - c.y);
    mk::Vec2 v(lastTouchPos_.x - c.x, lastTouchPos_.y - c.y);
    // A finger on the pivot gives a zero vector and a cosine just past 1 gives no angle: both come
    // out as a non-number, which the pick ignores.
    float lengths = std::sqrt(u.x * u.x + u.y * u.y) * std::sqrt(v.x * v.x + v.y * v.y);
    // The size of the turn since the last event, in degrees, seen from the pivot. From straight
    // right to straight up the cosine is 0 and the result 90. acos gives no direction, so the side
    // of the old line on which the finger now lies supplies the sign; a finger still on that line
    // gives 0.
    float theta = std::acos((u.x * v.x + u.y * v.y) / lengths) * 57.29578f;
    int side = QxUtil::judgeLineSide(p, c, lastTouchPos_);
    float sign = side > 0 ? -1.0f : (side < 0 ? 1.0f : 0.0f);
    Mimikaki* pick = getMimikaki();
    pick->setAngle(sign * theta);
    lastTouchPos_ = p;
    float d = QxUtil::getDistancePoint(p, c);
    // Hands over the change since the last event, not the total: a finger that comes from 200 to
    // 180 away from the pivot passes 20, and moving away passes a negative number.
    pick->setInsert(touchDistance_ - d);
    touchDistance_ = d;
}

// Effects ----------------------------------------------------------------------------------------

void MainLayer::playBgmMain() {
    gam()->bgmMain();
}

void MainLayer::playBgmHappy() {
    gam()->bgmHappy();
}

void MainLayer::vibration() {
    if (gdm()->isVibeOn()) {
        NativeLink::vibration();
    }
}

// Pain and cure ----------------------------------------------------------------------------------

void MainLayer::addMimiPain(int n) {
    mk::log("[addMimiPain]");
    int now = wallClockSeconds();
    // Held at the maximum: 95 + 10 gives 100.
    int pain = std::min(gdm()->getMimiPain() + n, PAIN_MAX);
    if (PainLayer* gauge = getPainLayer()) {
        gauge->setPain(pain);
        gauge->zoomPain();
    }
    // New pain starts the recovery step afresh. With 600 s of a step already waited, a hit means
    // another full 900 s.
    cureBaseTime_ = now;
    gdm()->setTime(now);
    gdm()->setMimiPain(pain);
    gdm()->saveGameData();
}

// Leaves the recovery moment alone, so the step in progress keeps the time already waited. A
// caller that lowers pain for elapsed steps has to move the moment itself, as setCureTime does.
void MainLayer::deleteMimiPain(int n) {
    int pain = std::max(gdm()->getMimiPain() - n, 0);
    if (PainLayer* gauge = getPainLayer()) {
        gauge->setPain(pain);
    }
    gdm()->setMimiPain(pain);
    gdm()->saveGameData();
}

void MainLayer::updateMimiPain() {
    if (PainLayer* gauge = getPainLayer()) {
        gauge->setPain(gdm()->getMimiPain());
    }
}

// Takes 10 pain off for every full 900 s since cureBaseTime_ and shows the time still to go. With
// pain 50 and 2000 s gone, steps is 2 and rest 200: the pain becomes 30, the moment moves to 200 s
// ago and the next step is 700 s away. It runs once a second during play and also at set-up, when
// many steps may be due at once. The gauge must already be a child of this layer.
void MainLayer::setCureTime() {
    PainLayer* gauge = getPainLayer();
    int pain = gdm()->getMimiPain();
    if (pain <= 0) {
        gauge->hideCureTime();
        return;
    }
    gauge->dispCureTime();
    int now = wallClockSeconds();
    int elapsed = now - cureBaseTime_;
    if (elapsed < 0) {
        // The wall clock was set back past the recovery moment: wait a whole step from now rather
        // than until the clock comes back, which the display would show as an ever-longer time.
        mk::log("[setCureTime] wall clock before the recovery moment; counting from now");
        cureBaseTime_ = now;
        gdm()->setTime(now);
        gdm()->saveGameData();
        elapsed = 0;
    }
    int steps = elapsed / CURE_STEP_SECONDS;
    int rest = elapsed % CURE_STEP_SECONDS;
    int left = CURE_STEP_SECONDS - rest;
    if (steps > 0) {
        // The moment goes into the store before the lowered pain is saved, so the file never holds
        // the lower pain with the old moment (which would count the same steps again after a restart).
        cureBaseTime_ = now - rest;
        gdm()->setTime(cureBaseTime_);
        // 100 steps already take off 1000, far more than a full gauge holds, so a longer absence
        // needs no larger number.
        deleteMimiPain(int(std::min<long long>(steps, PAIN_MAX)) * PAIN_STEP);
        pain = gdm()->getMimiPain();
        if (pain == 0) {
            gauge->hideCureTime();
        }
    }
    char text[32];
    // Minutes count down to the end of all the pain and are rounded up: pain 30 with a rest of 200
    // leaves 2500 s, shown as 42. Seconds appear only in the last minute of the last step.
    if (left > 59 || pain >= 20) {
        int minutes = ((pain / PAIN_STEP) * CURE_STEP_SECONDS - rest - 1) / 60 + 1;
        std::snprintf(text, sizeof text, "%d分", minutes);
    } else {
        std::snprintf(text, sizeof text, "%d秒", left);
    }
    gauge->setCureTime(text);
}

void MainLayer::cureTimeCount(float) {
    setCureTime();
}

void MainLayer::checkCureItemPop() {
    if (gdm()->getCureItemCount() > 0) {
        showUseItemPopup();
    }
}

void MainLayer::showUseItemPopup() {
    UseItemPop* popup = UseItemPop::create([this] {
        // The item popup's callback starts a new round with a new target as well as redrawing the
        // gauge.
        resetStatus();
        updateMimiPain();
    });
    addChild(popup, Z_POPUP, TAG_USE_ITEM);
    popup->startShowPopup();
    gam()->seCount();
}

void MainLayer::showManualPopup04() {
    // update calls this on every frame at full pain. The member flag lets only the first call
    // through, and the stored flag in slot 2, which belongs to manual 3, keeps the popup from
    // opening again in a later scene.
    if (isPainManualChecked_) {
        return;
    }
    isPainManualChecked_ = true;
    if (gdm()->isShowManual(2)) {
        return;
    }
    mk::log("[痛みマニュアル開く]");
    showManualPopup(3);
    gdm()->setShowManual(2, true);
    gdm()->saveMainData();
}
// Menus and scene changes ------------------------------------------------------------------------

void MainLayer::addMemberButton(int member, const mk::Vec2& pos, bool turned, int tag, bool mainMenu) {
    mk::Button* button = QxUI::createButton(pos, mk::TextureResType::PLIST, memberButtonName(member), "", "");
    if (turned) {
        button->setRotation(270);
    }
    addBalloon(button, tag, mainMenu);
    // addBalloon hides whatever it adds. The member buttons are shown again at once, since they
    // wait off screen, while the balloons stay hidden until a slide has ended.
    button->setVisible(true);
}

// Adds a button, hidden, whose taps go to the main menu's or the stage menu's handler. The cast is
// not checked, so the widget must be an mk::Button.
void MainLayer::addBalloon(mk::Node* widget, int tag, bool mainMenu) {
    auto* button = static_cast<mk::Button*>(widget);
    button->addTouchEventListener([this, mainMenu](mk::Ref* sender, mk::TouchEventType type) {
        if (mainMenu) {
            menuButtonTapped(sender, type);
        } else {
            stageButtonTapped(sender, type);
        }
    });
    button->setVisible(false);
    addChild(button, Z_MENU_WIDGET, tag);
}

// Uses members 1 to 4 of the picks; number 0 went to the pain gauge. The list must therefore hold
// five entries.
void MainLayer::initMenu(const std::vector<int>& members) {
    addMemberButton(members[1], mk::Vec2(TAB_AWAY_X, topY(54)), true, TAG_MENU_TAB, true);
    addBalloon(QxUI::createButtonMenugeFukidashi001(mk::Vec2(520, topY(59))), TAG_MENU_TAB_BALLOON, true);
    addMemberButton(members[2], MENU_CLOSE_AWAY, false, TAG_MENU_CLOSE, true);
    addBalloon(QxUI::createButtonMenugeFukidashi003(mk::Vec2(175, 320)), TAG_MENU_CLOSE_BALLOON, true);
    addMemberButton(members[3], mk::Vec2(TAB_AWAY_X, topY(154)), true, TAG_STAGE_TAB, false);
    addBalloon(QxUI::createButtonMenugeFukidashi002(mk::Vec2(510, topY(159))), TAG_STAGE_TAB_BALLOON, false);
    addMemberButton(members[4], STAGE_CLOSE_AWAY, false, TAG_STAGE_CLOSE, false);
    addBalloon(QxUI::createButtonMenugeFukidashi003(mk::Vec2(175, 470)), TAG_STAGE_CLOSE_BALLOON, false);

    mk::Button* official = QxUI::createButtonOfficial(mk::Vec2(533, 636));
    official->addTouchEventListener([](mk::Ref*, mk::TouchEventType type) {
        if (type == mk::TouchEventType::ENDED) {
            NativeLink::launchUrl(AppSettings::load().officialSiteUrl.c_str());
        }
    });
    official->setVisible(false);
    addChild(official, Z_MENU_WIDGET, TAG_OFFICIAL);
    holdMenusForEntry();
}

// The tabs answer only once an entry is over: a menu opened while they slide in would have the entry's
// end start the game under it, and a tab's own slide, cut short, would drop the entry's last step.
void MainLayer::holdMenusForEntry() {
    setMenuMainEnabled(false);
    setMenuStageEnabled(false);
}

void MainLayer::initMenuLayer() {
    MenuLayer::Listeners listeners;
    listeners.mainMenuClosing = [this] { mainMenuCloseAnime(); };
    listeners.toConfig = [this] { transConfigScene(); };
    listeners.toListItem = [this] { transListItemScene(); };
    listeners.toListMimige = [this] { transListMimigeScene(); };
    listeners.toReward = [this] { transRewardScene(); };
    listeners.stageChosen = [this] { setReplaceStage(); };
    listeners.stageMenuClosing = [this] { stageMenuCloseAnime(); };
    addChild(MenuLayer::create(std::move(listeners)), Z_MENU, TAG_MENU);
}

// The tab, the close button and their balloons share this handler, and whether the menu is open
// decides if a tap opens or closes it.
void MainLayer::menuButtonTapped(mk::Ref*, mk::TouchEventType type) {
    if (type != mk::TouchEventType::ENDED) {
        return;
    }
    stopGame();
    gam()->seMenu01();
    MenuLayer* menu = getMenu();
    if (menu->isOpen()) {
        menu->closeMainMenu();
        mainMenuCloseAnime();
    } else {
        // Both groups are off while the widgets slide. endMainMenuOpen gives back just the main
        // group, so the stage buttons do not answer while this menu is open.
        setMenuMainEnabled(false);
        setMenuStageEnabled(false);
        menu->openMainMenu();
        mainMenuOpenAnime();
    }
}

void MainLayer::stageButtonTapped(mk::Ref*, mk::TouchEventType type) {
    if (type != mk::TouchEventType::ENDED) {
        return;
    }
    stopGame();
    gam()->seMenu01();
    MenuLayer* menu = getMenu();
    if (menu->isOpen()) {
        menu->closeStageMenu();
        stageMenuCloseAnime();
    } else {
        getChara()->forceRemoveChara();
        setMenuMainEnabled(false);
        setMenuStageEnabled(false);
        menu->openStageMenu();
        stageMenuOpenAnime();
    }
}

// Sends one widget away in 0.2 s, waits 0.2 s and brings the other in in 0.2 s.
void MainLayer::swapTabAndClose(int hideTag, const mk::Vec2& away, int showTag, const mk::Vec2& to,
                                std::function<void()> done) {
    // A tap during the other direction's slide wins: that slide and its ending are dropped.
    mk::Node* hide = getChildByTag(hideTag);
    mk::Node* show = getChildByTag(showTag);
    hide->stopAllActions();
    show->stopAllActions();
    hide->runAction(mk::MoveTo::create(0.2f, away));
    // The ending belongs to the widget that comes in and runs 0.4 + 0.2 = 0.6 s after the call.
    show->runAction(mk::Sequence::create(mk::DelayTime::create(0.4f), mk::MoveTo::create(0.2f, to),
                                         mk::CallFunc::create(std::move(done))));
}

void MainLayer::mainMenuOpenAnime() {
    // The balloon does not slide with its tab, so it goes at once rather than hang there alone.
    getChildByTag(TAG_MENU_TAB_BALLOON)->setVisible(false);
    swapTabAndClose(TAG_MENU_TAB, mk::Vec2(TAB_AWAY_X, topY(54)), TAG_MENU_CLOSE, MENU_CLOSE_OPEN,
                    [this] { endMainMenuOpen(); });
}

void MainLayer::mainMenuCloseAnime() {
    setWidgetsVisible({TAG_MENU_CLOSE_BALLOON, TAG_OFFICIAL}, false);
    swapTabAndClose(TAG_MENU_CLOSE, MENU_CLOSE_AWAY, TAG_MENU_TAB, mk::Vec2(TAB_REST_X, topY(54)),
                    [this] { endMainMenuClose(); });
}

void MainLayer::stageMenuOpenAnime() {
    getChildByTag(TAG_STAGE_TAB_BALLOON)->setVisible(false);
    swapTabAndClose(TAG_STAGE_TAB, mk::Vec2(TAB_AWAY_X, topY(154)), TAG_STAGE_CLOSE, STAGE_CLOSE_OPEN,
                    [this] { endStageMenuOpen(); });
}

void MainLayer::stageMenuCloseAnime() {
    setWidgetsVisible({TAG_STAGE_CLOSE_BALLOON, TAG_OFFICIAL}, false);
    swapTabAndClose(TAG_STAGE_CLOSE, STAGE_CLOSE_AWAY, TAG_STAGE_TAB, mk::Vec2(TAB_REST_X, topY(154)),
                    [this] { endStageMenuClose(); });
}

void MainLayer::endMainMenuOpen() {
    getChildByTag(TAG_MENU_CLOSE_BALLOON)->setVisible(true);
    setMenuMainEnabled(true);
    setMenuOfficialVisible(true);
}

void MainLayer::endMainMenuClose() {
    getChildByTag(TAG_MENU_TAB_BALLOON)->setVisible(true);
    startGame();
    // startGame enables only the two tabs; these calls give back the balloons and the close
    // buttons as well.
    setMenuMainEnabled(true);
    setMenuStageEnabled(true);
}

void MainLayer::endStageMenuOpen() {
    getChildByTag(TAG_STAGE_CLOSE_BALLOON)->setVisible(true);
    setMenuStageEnabled(true);
    setMenuOfficialVisible(true);
}

void MainLayer::endStageMenuClose() {
    getChildByTag(TAG_STAGE_TAB_BALLOON)->setVisible(true);
    // With a new stage chosen the game must not start here, because replaceStage takes the taps
    // away and runs a whole new entry that starts it later.
    if (isReplaceStage_) {
        replaceStage();
        return;
    }
    startGame();
    setMenuMainEnabled(true);
    setMenuStageEnabled(true);
}

// Walks through every tag from first to last, so each tab, its balloon, its close button and that
// button's balloon must keep neighbouring tag numbers. A tag with no button is passed over.
void MainLayer::setWidgetsEnabled(int firstTag, int lastTag, bool enabled) {
    for (int tag = firstTag; tag <= lastTag; ++tag) {
        if (auto* widget = getChildByTag<mk::Button>(tag)) {
            widget->setEnabled(enabled);
        }
    }
}

void MainLayer::setWidgetsVisible(std::initializer_list<int> tags, bool visible) {
    for (int tag : tags) {
        if (mk::Node* widget = getChildByTag(tag)) {
            widget->setVisible(visible);
        }
    }
}

void MainLayer::setMenuMainEnabled(bool enabled) {
    setWidgetsEnabled(TAG_MENU_TAB, TAG_MENU_CLOSE_BALLOON, enabled);
}

void MainLayer::setMenuStageEnabled(bool enabled) {
    setWidgetsEnabled(TAG_STAGE_TAB, TAG_STAGE_CLOSE_BALLOON, enabled);
}

void MainLayer::setMenuOfficialVisible(bool visible) {
    setWidgetsVisible({TAG_OFFICIAL}, visible);
}

void MainLayer::hideMenuAll() {
    setWidgetsVisible({TAG_MENU_TAB, TAG_MENU_TAB_BALLOON, TAG_STAGE_TAB, TAG_STAGE_TAB_BALLOON, TAG_PAIN},
                      false);
}

void MainLayer::showMenuAll() {
    setWidgetsVisible({TAG_MENU_TAB, TAG_MENU_TAB_BALLOON, TAG_STAGE_TAB, TAG_STAGE_TAB_BALLOON, TAG_PAIN},
                      true);
}

void MainLayer::setNazoMenuHide() {
    hideMenuAll();
    scheduleOnce([this](float dt) { setNazoMenuShow(dt); }, 0.7f, NAZO_MENU_SHOW);
}

void MainLayer::setNazoMenuShow(float) {
    showMenuAll();
}

void MainLayer::setStageGuideFukidashi() {
    // While the store asks for the guide, it takes the place of the stage tab's balloon and
    // answers taps in the same way. A later call finds it by its tag and adds no second one.
    if (!gdm()->getStageGuide()) {
        getChildByTag(TAG_STAGE_TAB_BALLOON)->setVisible(true);
        return;
    }
    if (getChildByTag(TAG_STAGE_GUIDE)) {
        return;
    }
    getChildByTag(TAG_STAGE_TAB_BALLOON)->setVisible(false);
    mk::Button* guide = QxUI::createButtonMenugeFukidashi005(mk::Vec2(500, 210));
    guide->addTouchEventListener(
        [this](mk::Ref* sender, mk::TouchEventType type) { stageButtonTapped(sender, type); });
    addChild(guide, Z_STAGE_GUIDE, TAG_STAGE_GUIDE);
    // Only the first round starts from y 210. After that each round begins at 110, so the guide
    // swings between 110 and 150.
    guide->runAction(mk::RepeatForever::create(mk::Sequence::create(
        mk::MoveTo::create(0.3f, mk::Vec2(500, 150)), mk::MoveTo::create(0.2f, mk::Vec2(500, 110)))));
}

void MainLayer::showManualPopup(int manualNo) {
    ManualPop* popup = ManualPop::create();
    popup->init(manualNo);
    // Only manual 1 comes before play and starts the game when closed. Manual 3 opens while the
    // game is already running.
    if (manualNo == 1) {
        popup->addCloseEventListener([this](QxBasePopup*) { startGame(); });
    }
    addChild(popup, Z_POPUP, TAG_MANUAL);
    popup->startShowPopup();
    gam()->seCount();
}

void MainLayer::showManualPopup01() {
    // Slot 0 belongs to manual 1. It is marked as seen and saved when the popup opens, not when it
    // closes.
    if (gdm()->isShowManual(0)) {
        startGame();
        return;
    }
    showManualPopup(1);
    gdm()->setShowManual(0, true);
    gdm()->saveMainData();
}

void MainLayer::transListItemScene() {
    gts()->toListItemScene();
}

void MainLayer::transListMimigeScene() {
    gts()->toListMimigeScene();
}

void MainLayer::transConfigScene() {
    gts()->toConfigScene();
}

void MainLayer::transRewardScene() {
    gts()->toRewardScene();
}
