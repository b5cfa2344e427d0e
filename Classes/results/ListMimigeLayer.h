#pragma once

#include "mk/base/RefPtr.h"
#include "mk/base/Vec2.h"
#include "results/CatchRecord.h"
#include "toolkit/QxBaseLayer.h"

#include <array>
#include <vector>

namespace mk {
struct Rect;
class Sprite;
} // namespace mk

/// The ear-hair collection: one page per member with the silhouettes of its six hairs (three of
/// the normal area, three of the LoveLove area) and the owned hairs flying in onto them. Opened with
/// a newly caught hair (recorded by the result screen), it plays its arrival. Tapping an owned hair opens its
/// information panel.
///
/// On a page the six slots are g = (area - 1) × 3 + index: 0 to 2 the normal hairs, 3 to 5 the
/// LoveLove ones.
class ListMimigeLayer : public QxBaseLayer {
public:
    enum Tag {
        TAG_LEFT = 3,
        TAG_RIGHT = 4,
        TAG_BACK = 5,
        TAG_INFO = 7,
        TAG_NAME = 9,
        TAG_SILHOUETTE = 13,
    };
    /// Tags on the information panel.
    static constexpr int TAG_INFO_NAME = 10;
    static constexpr int TAG_INFO_TEXT = 11;
    static constexpr int TAG_INFO_PICTURE = 12;
    static constexpr int SLOTS = 6;

    /// The page of the member being played, with buttons and touches off until it has been shown
    /// (autoreleased).
    static ListMimigeLayer* create();
    bool init() override;
    ~ListMimigeLayer() override;

    /// Shows the hair newly caught in `shown` (already in the save store): it arrives when the screen
    /// has been entered. Call before the screen is entered.
    void setEffect(const CatchRecord& shown);

    /// The slot of hair `index` of `area`.
    static int getGIndex(int area, int index);
    static int getAreaFromGIndex(int g);
    static int getMimigeIndexFromGIndex(int g);

    /// Builds the page of `pageStage`: sheet, name, rest positions, silhouettes and owned hairs.
    void setStage();
    /// Takes the page away: its sheet, the silhouettes, the owned hairs and both lists.
    void removeStage();
    /// The six silhouettes at the rest positions.
    void setItemBase();
    void removeItemBase();
    /// The rest positions of `pageStage`.
    void setItemPos();
    /// The owned hairs fly onto their silhouettes, one after another.
    void dispItems();
    /// A hair has landed.
    void endDispItems();
    /// The new hair's arrival.
    void setNewItem();
    /// The new hair has landed: buttons and touches on.
    void endNewItemSet();
    /// Opens the information panel of the hair in slot `g`.
    void openItemInfo(int g);
    void closeItemInfo();
    /// The touch area of a hair: 0.4 × its unscaled size about its position and anchor.
    static mk::Rect RectWithSprite(const mk::Sprite* sprite);
    /// Enables or disables the page buttons.
    void setMenuEnabled(bool enabled);

    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(mk::Touch* touch, mk::Event* event) override;
    void onTouchEnded(mk::Touch* touch, mk::Event* event) override;

    /// Where hair g rests on page `stage` (1 to 7).
    static mk::Vec2 restPosition(int stage, int g);
    /// Where hair g starts its flight.
    static mk::Vec2 entryPosition(int g);

    int getPageStage() const { return pageStage_; }
    int getPageArea() const { return pageArea_; }
    bool isInfoOpen() const { return isInfoOpen_; }
    bool canTouch() const { return canTouch_; }
    /// The owned hairs' sprites on the page, in creation order, and their slots.
    const std::vector<mk::RefPtr<mk::Sprite>>& getHairSprites() const { return hairSprites_; }
    const std::vector<int>& getHairSlots() const { return hairSlots_; }

private:
    ListMimigeLayer() = default;

    mk::Sprite* addHair(int g, int zOrder);
    void changePage(bool forward);
    void backTapped();

    std::vector<mk::RefPtr<mk::Sprite>> hairSprites_;
    std::vector<int> hairSlots_;
    std::array<mk::Vec2, SLOTS> restPositions_{};
    std::array<mk::Vec2, SLOTS> entryPositions_{};
    int pageStage_ = 1;
    int pageArea_ = 1;
    bool canTouch_ = false;
    int newIndex_ = -1;
    bool isInfoOpen_ = false;
    bool isPaging_ = false;
    mk::Vec2 touchPos_;
};

// The new hair is saved (and the game file written) before its arrival starts, so leaving during
// the animation loses nothing. Paging keeps the area of the caught hair; it only changes the member.
