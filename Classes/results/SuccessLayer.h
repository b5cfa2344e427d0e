#pragma once

#include "mk/nodes/Layer.h"
#include "mk/ui/TouchEventType.h"
#include "results/CatchRecord.h"

#include <string>

namespace mk {
class Ref;
}

/// The result screen after a won pull-out: draws the prize of the kind the pull-out decided (a super
/// ear-wax piece, a weight of ordinary ear wax, a tiny lump or the caught hair), shows it with its
/// name or weight, offers the three ready-made posts, and leads with OK to the collection that
/// counts the catch up and reveals it. The catch is written to the save store as the screen shows it.
///
/// Children by tag: posting and OK buttons 1 to 4 (z 20), item picture 5 (z 30), rotating
/// background 6 (z 2), "new" or "big" mark 7 (z 40), logo 8 (z 5).
class SuccessLayer : public mk::Layer {
public:
    /// The prize kind the pull-out hands over.
    enum ItemState : int {
        /// One piece of the current member's and area's six-piece collection.
        S_MIMIKUSO = 0,
        /// Ordinary ear wax with a weight drawn on the ladder.
        MIMIKUSO = 1,
        /// A tiny lump of 1 to 8 mg (the ear hurt too much).
        MIMIKUSO_SMALL = 2,
        /// The ear hair whose index comes with the kind.
        MIMIGE = 3,
    };

    enum Tag {
        TAG_OK = 1,
        TAG_TWITTER = 2,
        TAG_FACEBOOK = 3,
        TAG_LINE = 4,
        TAG_ITEM = 5,
        TAG_BACK = 6,
        TAG_MARK = 7,
        TAG_LOGO = 8,
    };

    /// The screen's backdrop and back key, without a prize yet (autoreleased).
    static SuccessLayer* create();
    bool init() override;
    ~SuccessLayer() override;

    /// Draws the prize of `state`, builds the rest of the screen and records the catch in the save
    /// store (both files written); `index` is the hair's index for `MIMIGE` and is ignored otherwise.
    /// Called once, right after creation.
    void setItem(ItemState state, int index);

    /// A super ear-wax piece 0 to 5 of the current member and area, with help for the last two
    /// pieces; -1 in a LoveLove area before its first piece is open.
    int reaItemGetDrawing();
    /// A weight in milligrams from the ladder, held back by the best catch and the ear-pick grade.
    int sizeDrawing();

    /// "耳くそ" and the weight with one decimal, cut: mg below 1 g, g below 1 kg, else kg.
    static std::string kusoText(int milligrams);

    /// Leaves for the ear-hair or the ear-wax collection with what was caught.
    void okButtonTapped(mk::Ref* sender, mk::TouchEventType type);
    /// Members of the posting buttons that do nothing: the buttons run the post handlers instead.
    void tweetButtonTapped(mk::Ref*, mk::TouchEventType) {}
    void facebookButtonTapped(mk::Ref*, mk::TouchEventType) {}
    void lineButtonTapped(mk::Ref*, mk::TouchEventType) {}

    // What the draw gave, for the collection screen and the posts ---------------------------------

    /// The piece or hair was not in the collection yet.
    bool isNew() const { return isNew_; }
    /// The weight is larger than the stored best catch.
    bool isBig() const { return isBig_; }
    bool isMimige() const { return isMimige_; }
    /// The new piece's or hair's index for the collection screen, else -1.
    int getNewIndex() const { return newIndex_; }
    /// The all-member total after this catch, capped (weights only; 0 otherwise).
    long long getTotalKuso() const { return totalKuso_; }
    /// The drawn weight in milligrams (weights only; 0 otherwise).
    int getKusoSize() const { return kusoSize_; }
    /// The drawn piece's or the hair's index; -1 for a tiny lump.
    int getItemIndex() const { return itemIndex_; }
    ItemState getItemState() const { return itemState_; }
    /// The kind of ready-made post: 1 weight, 2 new best weight, 3 super ear wax, 4 ear hair.
    int getPostKind() const;

private:
    SuccessLayer() = default;

    void initAndrodKey();
    /// `state` and `index` as they can be shown; a prize that cannot be logs and becomes a tiny lump.
    ItemState checkedState(ItemState state, int index);
    void drawPrize(ItemState state, int index);
    std::string nameText() const;
    void loadItemSheet() const;
    void addMark();
    void addItemPicture();
    std::string itemPictureName() const;
    void addTexts();
    void addButtons();
    void playResultSound();
    /// The Facebook notice box; its button leads on to the post.
    void showFacebookNotice();
    void postTwitter();
    void postFacebook();
    void postLine();

    bool isNew_ = false;
    bool isBig_ = false;
    bool isMimige_ = false;
    int newIndex_ = -1;
    long long totalKuso_ = 0;
    int kusoSize_ = 0;
    int itemIndex_ = -1;
    ItemState itemState_ = MIMIKUSO_SMALL;
    bool isLeaving_ = false;
    CatchRecord record_;
};

// The weight ladder: seven rungs of weight classes. At each rung one stop trial is drawn; the catch
// stays in that class when the trial says so or when the best catch (and on rungs 3 and 5 the grade)
// has not reached the rung's requirement. The trial is drawn even when the requirement already decides,
// so the order of random draws never depends on the save store. A catch therefore beats the best by
// at most about one class.
