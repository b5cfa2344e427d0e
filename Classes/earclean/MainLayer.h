#pragma once

#include "mk/base/Vec2.h"
#include "mk/ui/TouchEventType.h"
#include "toolkit/QxBaseLayer.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace mk {
class Ref;
}
class BackLayer;
class CharaMain;
class Face;
class KakimojiLayer;
class MenuLayer;
class Mimikaki;
class PainLayer;
class SpeakController;

/// The root layer of the main scene, where the player cleans one member's ear.
///
/// It owns every part of the scene as a child found by its tag (background, face, pick, speech, pain
/// gauge, menus, passing characters), turns the player's drag around the pick's pivot into an angle
/// and a depth, and every frame compares them with a hidden target drawn anew for each attempt: near
/// it the member is happy, on it the pull-out game follows, too deep the ear hurts.
class MainLayer : public QxBaseLayer {
public:
    /// The game's state; 3 is not used.
    enum State { STANDBY = 0, FISHING = 1, FAIL = 2, PAIN = 4 };

    /// Tags of the children, which other parts of the scene look up.
    enum Tag {
        TAG_BACK = 0,
        TAG_MENU = 1,
        TAG_PAIN = 3,
        TAG_MIMIKAKI = 4,
        TAG_SPEAK = 5,
        TAG_KAKIMOJI = 6,
        TAG_FACE = 7,
        TAG_FACEBACK = 8,
        TAG_CHARA = 9,
        TAG_MENU_TAB = 10,
        TAG_MENU_TAB_BALLOON = 11,
        TAG_MENU_CLOSE = 12,
        TAG_MENU_CLOSE_BALLOON = 13,
        TAG_STAGE_TAB = 14,
        TAG_STAGE_TAB_BALLOON = 15,
        TAG_STAGE_CLOSE = 16,
        TAG_STAGE_CLOSE_BALLOON = 17,
        TAG_STAGE_GUIDE = 18,
        TAG_MANUAL = 22,
        TAG_USE_ITEM = 23,
        TAG_OFFICIAL = 25,
    };

    /// The span of target angles for a target depth: the target angle lies in [-upper, -lower].
    struct AngleSpan {
        int upper;
        int lower;
    };

    /// The main scene's layer for the current stage, not yet playing (autoreleased).
    static MainLayer* create();
    bool init() override;
    ~MainLayer() override;
    /// Starts the stage entry once the scene's entry transition has finished.
    void onEnterTransitionDidFinish() override;

    /// The per-frame step while playing.
    void update(float dt) override;
    /// Takes the touch only while playing and on the pick or its fluffy end.
    bool onTouchBegan(mk::Touch* touch, mk::Event* event) override;
    /// Turns and pushes the pick by the finger's move around the pivot.
    void onTouchMoved(mk::Touch* touch, mk::Event* event) override;

    // Driven from outside: navigation brings the fail entry ------------------------------------

    /// Entry after a lost pull-out game: face shown at once with the fail face, pick and tabs in place.
    void resetStatuFail();
    /// The target-angle span for a target depth (strict comparisons: -60 is not shallow).
    static AngleSpan angleSpanFor(float targetInsert);
    // Reading the game's state (what the tests and the other parts look at) --------------------

    bool isReplaceStage() const { return isReplaceStage_; }
    State getState() const { return state_; }
    bool isPlaying() const { return isPlaying_; }
    bool isHappy() const { return isHappy_; }
    bool isHit() const { return isHit_; }
    bool isBottomDamage() const { return isBottomDamage_; }
    bool isEntered() const { return isEntered_; }
    float getTargetAngle() const { return targetAngle_; }
    float getTargetInsert() const { return targetInsert_; }
    int getHappyAngleRange() const { return happyAngleRange_; }
    int getHappyInsertRange() const { return happyInsertRange_; }
    int getHitAngleRange() const { return hitAngleRange_; }
    int getHitInsertRange() const { return hitInsertRange_; }
    int getCureBaseTime() const { return cureBaseTime_; }
    const std::vector<int>& getMemberPicks() const { return memberPicks_; }
    Mimikaki* getMimikaki() const;
    PainLayer* getPainLayer() const;
    BackLayer* getBackLayer() const;
    Face* getFace() const;
    SpeakController* getSpeak() const;
    KakimojiLayer* getKakimoji() const;
    CharaMain* getChara() const;
    MenuLayer* getMenu() const;

private:
    MainLayer() = default;

    /// The tab leaves, then the close button comes in (and back for closing), 0.6 s in all.
    void mainMenuOpenAnime();
    void mainMenuCloseAnime();
    void stageMenuOpenAnime();
    void stageMenuCloseAnime();

    // Set-up -------------------------------------------------------------------------------------

    /// The wall behind everything.
    void initBackLayer();
    /// The pain gauge with `member`'s icon; loads the recovery moment and counts recovery so far.
    void initPainLayer(int member);
    /// Both halves of the face, hidden until the entry shows them.
    void initFace();
    /// The pick for the current grade, waiting off screen.
    void initMimikaki();
    /// The member's speech and balloons.
    void initSpeak();
    /// The hit's written sound effect.
    void initKakimoji();
    /// The happy and hit windows from the ear-pick grade.
    void initHitRange();
    /// The walking figures: the walk-in and the passing members.
    void initChara();
    /// The back key's quit question.
    void initAndrodKey();
    /// Adds the current stage's sheet to the frame cache; `removeTex` (run at destruction) takes the
    /// last one loaded out again.
    void loadTex();
    void removeTex();
    /// Five distinct members, none of them the current stage's: the gauge icon and the menu buttons.
    std::vector<int> randomChoiceMemberButton();

    // Flow ---------------------------------------------------------------------------------------

    /// The stage entry: the walk-in, the slide-in or (after a lost pull-out) straight to the game.
    void initializeStage();
    /// The member walks in while the intro voice plays.
    void startInitCharaWalk();
    /// The walk-in is over (never again until a stage change): the face slides in.
    void endCharaWalkCallback(mk::Node* sender);
    /// The member introduces itself.
    void playIntroVoice();
    /// Slides the face in; its end brings in the pick and the tabs.
    void moveShowFace();
    /// Brings in the pick (0.2 s) and the two tabs (up to 1.0 s), or, after a lost pull-out, skips that.
    void endMoveShowFace(mk::Node* sender);
    /// The pick is in place and takes touches.
    void endSetMimikaki();
    /// The tabs are in place: balloons, the stage guide, then the first tutorial or the game.
    void endSetMenu();
    /// The first entry of this layer is over.
    void initializeDidFinish();
    /// Starts a new attempt in state `s`: a new hidden target, every zone flag cleared.
    void setGameStatus(State s);
    /// Logs "StartGame"; touches accepted, the per-frame step and the 1 s recovery count running.
    void startGame();
    /// The exact reverse of `startGame`.
    void stopGame();
    /// A new attempt from standby with the pick pulled out (after a cure and on a stage change).
    void resetStatus();
    /// Slides the face out.
    void moveHideFace();
    /// The face is out: the new member's pictures, then the walk-in.
    void endMoveHideFace(mk::Node* sender);
    /// Marks a stage change to run once the stage menu has closed.
    void setReplaceStage();
    /// Changes to the stage now in the store: the face slides out, then the entry runs anew.
    void replaceStage();

    // The game loop ------------------------------------------------------------------------------

    /// The first line of an attempt.
    void standbymode();
    /// The first line after a lost pull-out.
    void failmode();
    /// One frame of the attempt: zones, windows, the mystery draw and the idle chatter.
    void fishingmode(bool isPain);
    /// Whether the pick is in the happy window; entering and leaving it change music, faces and pace.
    bool checkHappyAction(float insert, float angle);
    /// Whether the pick is on the target; the first time, the game stops and the pull-out follows.
    bool checkHitAction(float insert, float angle);
    /// Whether the pick is in the bottom (-330 < depth < -290) or too-deep (-330) zone; moving too
    /// deep adds 10 pain at most every 2 s.
    bool checkBottomAction(float insert, bool moved);
    /// 0.1 s after the hit: to the pull-out game, then 10 pain.
    void hitAndTransTreasure(float dt);
    /// The mystery event, on 1 of integer pool 0: a picture, hidden menus, 20 pain less.
    void checkNazoAction();
    /// The mystery event hides the menus for 0.7 s.
    void setNazoMenuHide();
    /// The 2 s too-deep cooldown is over.
    void resetBottomDamegeCancel(float dt);
    /// The golden fluffy end's figures at the fast or the slow pace.
    void changeMimikakiCharaSpeed(bool fast);

    // Effects ------------------------------------------------------------------------------------

    /// The main music.
    void playBgmMain();
    /// The happy music.
    void playBgmHappy();
    /// Vibrates when vibration is on.
    void vibration();

    // Pain and cure ------------------------------------------------------------------------------

    /// Adds `n` pain (at most 100), restarts the recovery wait and saves.
    void addMimiPain(int n);
    /// Removes `n` pain (at least 0) and saves; the recovery wait goes on.
    void deleteMimiPain(int n);
    /// Shows the stored pain on the gauge.
    void updateMimiPain();
    /// Counts the recovery steps due on the wall clock and shows the time to full recovery.
    void setCureTime();
    /// The 1 s recovery count while playing.
    void cureTimeCount(float dt);
    /// Opens the cure-item popup when an item is held.
    void checkCureItemPop();
    /// Opens the cure-item popup over the running game.
    void showUseItemPopup();
    /// The pain tutorial: looked at once per layer, shown once ever.
    void showManualPopup04();

    // Menus and scene changes -------------------------------------------------------------------

    /// The tabs, close buttons, their balloons and the external-site button, before the entry.
    void initMenu(const std::vector<int>& members);
    /// The menu panels.
    void initMenuLayer();
    /// Opens or closes the main menu (tab, close button and their balloons; touch end only).
    void menuButtonTapped(mk::Ref* sender, mk::TouchEventType type);
    /// Opens or closes the stage menu (tab, close button, their balloons and the guide).
    void stageButtonTapped(mk::Ref* sender, mk::TouchEventType type);
    /// The ends of those animations: balloons, the external-site button, the game or the stage change.
    void endMainMenuOpen();
    void endMainMenuClose();
    void endStageMenuOpen();
    void endStageMenuClose();
    /// The bouncing stage guide while its flag is set, else the stage-menu balloon.
    void setStageGuideFukidashi();
    /// Enables or disables tags 10 to 13.
    void setMenuMainEnabled(bool enabled);
    /// Enables or disables tags 14 to 17.
    void setMenuStageEnabled(bool enabled);
    /// Shows or hides the external-site button.
    void setMenuOfficialVisible(bool visible);
    /// Hides the two tabs, their balloons and the pain gauge; `showMenuAll` shows them again.
    void hideMenuAll();
    void showMenuAll();
    /// Shows the menus again after the mystery event.
    void setNazoMenuShow(float dt);
    /// Opens tutorial page set `manualNo`; closing set 1 starts the game.
    void showManualPopup(int manualNo);
    /// The first tutorial unless already seen, else the game starts.
    void showManualPopup01();
    /// To the ear-wax list, the ear-hair list, the settings or the rewards.
    void transListItemScene();
    void transListMimigeScene();
    void transConfigScene();
    void transRewardScene();

    /// H minus `fromTop`, a further 100 lower on tall screens.
    float topY(float fromTop) const;
    void setWidgetsEnabled(int firstTag, int lastTag, bool enabled);
    void setWidgetsVisible(std::initializer_list<int> tags, bool visible);
    /// Both tab groups off until the entry under way has ended.
    void holdMenusForEntry();
    void addMemberButton(int member, const mk::Vec2& pos, bool turned, int tag, bool mainMenu);
    void addBalloon(mk::Node* balloon, int tag, bool mainMenu);
    void swapTabAndClose(int hideTag, const mk::Vec2& away, int showTag, const mk::Vec2& to,
                         std::function<void()> done);

    int cureBaseTime_ = 0;
    int happyAngleRange_ = 0;
    int happyInsertRange_ = 0;
    int hitAngleRange_ = 0;
    int hitInsertRange_ = 0;
    float targetAngle_ = 0;
    float targetInsert_ = 0;
    float lastAngle_ = 0;
    float lastInsert_ = 0;
    float touchDistance_ = 0;
    bool isFirstEntry_ = true;
    bool isHit_ = false;
    bool isHappy_ = false;
    bool isBottomDamage_ = false;
    bool isPlaying_ = false;
    bool isReplaceStage_ = false;
    bool isEntered_ = false;
    bool isPainManualChecked_ = false;
    mk::Vec2 lastTouchPos_;
    mk::Vec2 pickPivot_;
    State state_ = STANDBY;
    std::vector<int> memberPicks_;
    // The current stage's sheet, kept so that the layer can let go of it without the services, which
    // may be gone when it is destroyed.
    std::string sheet_;
};

// An attempt, frame by frame: above -40 (the shallow zone) nothing happens but now and then a
// standby line; below, the happy window, the hit window and the mystery draw are checked, then the
// bottom zone (-330 < depth < -290) and the too-deep zone (depth -330). At pain 100 the happy and
// mystery checks are off, but a hit still counts.
//
// Pain recovers on the wall clock, also while the game is closed: one step of 10 for every 900 s
// since the recovery moment, which every rise restarts. A wall clock set back before that moment
// gives no step and restarts the wait from the present moment, so the time shown never grows
// without end.
