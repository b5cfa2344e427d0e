#pragma once

#include "mk/base/Vec2.h"
#include "results/CatchRecord.h"
#include "toolkit/QxBaseLayer.h"

#include <string>
#include <vector>

namespace mk {
class EventCustom;
class EventListenerCustom;
class Label;
class Sprite;
} // namespace mk

/// The ear-wax collection: one page per member and area with the six super ear-wax pieces as framed
/// slots, the running totals and the best catch. Opened after a catch it is also where the catch is
/// recorded: totals and best are stored and counted up on screen, unlock levels rise with the
/// member's total, a new piece is revealed, and a completed collection says so. The catch itself is
/// already in the save store (`CatchRecord`); the screen only shows it. It also posts a screenshot of
/// itself.
///
/// Children by tag: menu buttons left 2, right 3, back 4, Twitter 5; member icon 6 and lock mark 7;
/// the information panel 9 (its picture 10, name 11, text 12); labels member name 13, all-member
/// total 14, member total 15, member name 16, "のるいけい：" 17, best 18, car number 19, "(ラブラブ)"
/// 20. The wait layer of a post is the running scene's child 21.
class ListItemLayer : public QxBaseLayer {
public:
    enum Tag {
        TAG_LEFT = 2,
        TAG_RIGHT = 3,
        TAG_BACK = 4,
        TAG_TWITTER = 5,
        TAG_ICON = 6,
        TAG_LOCK = 7,
        TAG_INFO = 9,
        TAG_INFO_PICTURE = 10,
        TAG_INFO_NAME = 11,
        TAG_INFO_TEXT = 12,
        TAG_NAME = 13,
        TAG_TOTAL_ALL = 14,
        TAG_TOTAL_STAGE = 15,
        TAG_TOTAL_NAME = 16,
        TAG_TOTAL_CAPTION = 17,
        TAG_BEST = 18,
        TAG_CAR = 19,
        TAG_LOVELOVE = 20,
        TAG_WAIT = 21,
    };

    /// The screen on the page of the member and area being played, showing the stored totals
    /// (autoreleased). The entry effects start once the scene's entry transition has finished.
    static ListItemLayer* create();
    bool init() override;
    ~ListItemLayer() override;
    void onEnterTransitionDidFinish() override;

    /// Opened after a catch that `shown` has recorded: its weight is counted up from the totals and
    /// the best before it, the unlock levels it passed open one by one, and its new piece is revealed.
    void setEffect(const CatchRecord& shown);

    /// A weight in milligrams as the collection screens show it: mg, g, kg or トン with every
    /// significant decimal ("1.25g", "2.0kg", "999mg").
    static std::string formatG(long long mg);

    /// The four menu buttons (left, right, back, Twitter) on or off.
    void setMenuEnabled(bool enabled);

    // Entry effects --------------------------------------------------------------------------------

    /// Shows the page member's next unlock level when the shown `memberTotal` exceeds its threshold.
    void judgeUnlockItem(long long memberTotal);
    /// The flash over slot `index`, which now shows as openable.
    void unlockItem(int index);
    /// The new piece's reveal: a flash, then `replaceItem`.
    void setNewItem();
    /// The new piece's slot turns owned, its thumbnail grows in; then the completion check.
    void replaceItem();
    /// When the page's six pieces are all owned: the completion messages.
    void checkCmpStage();
    void showStageCmpMessage();
    void showAllStageCmpMessage();
    /// The end of the entry effects: gives the menu and the touches back.
    void endInitEffect();

    // Idle -----------------------------------------------------------------------------------------

    /// Opens the information panel of owned piece `index`.
    void openItemInfo(int index);
    void closeItemInfo();
    /// The screenshot post: the wait layer, the picture, then the post.
    void tweetScreenshot();
    void showWaitLayer();
    /// The host's posting screen has closed: the wait layer goes, menu and touches come back.
    void removeWaitLayer(mk::EventCustom* event);

    bool onTouchBegan(mk::Touch* touch, mk::Event* event) override;

    // What the screen shows now ------------------------------------------------------------------

    int getPageStage() const { return pageStage_; }
    int getPageArea() const { return pageArea_; }
    /// The slot frames of the page shown, by piece index.
    const std::vector<mk::Sprite*>& getSlotSprites() const { return slotSprites_; }
    bool isTouchAccepted() const { return canTouch_; }

private:
    ListItemLayer() = default;

    void initLabels();
    bool isPageComplete();
    void initMenu();
    void initAndrodKey();
    mk::Label* addWhiteLabel(const std::string& text, const mk::Vec2& pos, float fontSize, int tag);
    /// Builds the page (`pageStage_`, `pageArea_`): sheet, slots, name, icon and the member's total.
    void setStage();
    void removeStage();
    void setLabelTotalStage();
    void addSlot(int index);
    mk::Sprite* makeFrame(int index, const char* picture, const std::string& caption, float captionSize,
                          float captionY);
    std::string pageSheet() const;
    std::string pieceName(int index) const;
    bool isPageUnlocked() const;
    /// The page's unlock level for its own area (LoveLove levels count from 6).
    int areaUnlockLevel() const;
    void turnPage(int step);
    void backButtonTapped();
    void tweetButtonTapped();

    void startTotalCountUp();
    void countTotalStep();
    void startBestCountUp();
    void countBestStep();
    void endNewItemSet();
    void postScreenshot(const std::string& fullPath);

    std::vector<mk::Sprite*> slotSprites_;
    std::vector<int> ownedIndices_;
    std::vector<mk::Vec2> slotPositions_{{132, 500}, {320, 500}, {508, 500},
                                         {132, 300}, {320, 300}, {508, 300}};
    int pageStage_ = 1;
    int pageArea_ = 1;
    bool canTouch_ = false;
    int newIndex_ = -1;
    bool isInfoOpen_ = false;
    // The new piece is in the store from the start; its slot shows it only from its reveal on.
    bool isNewRevealed_ = false;
    // The unlock level shown so far on this visit: the count-up opens the levels the catch passed.
    int shownUnlock_ = 0;
    int stageClear_ = 0;
    int allClearKind_ = 0;
    bool isTweeting_ = false;
    bool isPaging_ = false;
    long long targetTotalAll_ = 0;
    long long shownTotalAll_ = 0;
    long long targetTotalStage_ = 0;
    long long shownTotalStage_ = 0;
    int kusoSize_ = 0;
    int shownBest_ = 0;
    long long countStep_ = 1;
    mk::Vec2 touchPos_;
    mk::EventListenerCustom* waitListener_ = nullptr;
};

// Entry effects, once per visit: nothing caught → idle at once; a new piece alone → revealed; a weight →
// totals and best counted up on screen from their values before the catch (about 30 ticks of 0.017 s
// each), the unlock check running on every tick so that one catch passing several thresholds opens one
// level per tick. Menu and touches stay off until the effects end. Nothing is written here: the
// result screen recorded the catch before it was shown.
//
// Unlock thresholds are strict: level N needs a member total above T(N) = N × 500 g for N 1 to 6 and
// (N − 3) kg for N 7 to 11 (`CatchRecord::unlockThreshold`).
