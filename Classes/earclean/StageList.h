#pragma once

#include "data/Roster.h"
#include "mk/nodes/Layer.h"

#include <functional>

namespace mk {
class Button;
class ListView;
class Ref;
} // namespace mk

/// The stage menu's train: a horizontally scrolling list of 16 cars, one per member and area between
/// the two ends of the train, with a lock mark on the cars not yet open and a mark on the current one.
///
/// A car is chosen by a tap on its stage button, and only once the scroll to the current car has
/// ended; the handler is told the car's cell index (list index − 1).
class StageList : public mk::Layer {
public:
    /// Told which car was chosen: the sender (the list) and the cell index 0..13.
    using Handler = std::function<void(mk::Ref* sender, int cellIndex)>;

    static constexpr int TAG_LIST = 10;
    static constexpr int TAG_CAR = 20;
    /// A cell's tag is its list index plus this.
    static constexpr int TAG_CELL_BASE = 30;
    static constexpr int TAG_STAGE_BUTTON = 60;
    static constexpr int TAG_LOCK = 80;
    static constexpr int TAG_NOW = 90;
    /// List indexes 0 and 15 are the ends of the train; 1..14 carry a stage and area each.
    static constexpr int CELL_COUNT = 2 * Roster::MEMBER_COUNT + 2;

    /// The train with every car built and its marks set from the save store (autoreleased).
    static StageList* create();
    bool init() override;

    /// Builds the list view and its cells, then sets the marks.
    void initList();
    /// The car of list index `index`: its picture, and for 1..14 its stage button.
    mk::Node* createCell(int index);
    /// The stage button for the car at list index `index` (1..14), to be added to its cell.
    mk::Button* createStageIcon(int index);
    /// Dims locked and current cars and shows their marks, from the save store as it is now.
    void resetUnlock();
    /// The stage button of car `index` at full opacity when `unlocked`, else half.
    void setLockFilter(int index, bool unlocked);
    /// The lock mark of car `index` shown exactly when it is locked.
    void setLockLabel(int index, bool unlocked);
    /// The current-stage mark of car `index` shown or hidden.
    void setNowLabel(int index, bool now);
    /// Scrolls to car `index` (longer the farther, at most 1.5 s); taps are taken once it is there.
    void moveOffset(int index);
    void endMoveOffset(float dt);
    /// Refuses taps and scrolls back to the start; the marks are set again 0.7 s later.
    void resetOffset();
    void endResetOffset(float dt);
    /// The stage and area of list index `index` (1..14).
    static int indexToStageNum(int index);
    static int indexToAreaNum(int index);
    /// Sets the handler told about a chosen car (a later call replaces it).
    void addTouchEventListener(Handler handler) { handler_ = std::move(handler); }

    /// Whether a tap on a car is taken now.
    bool isTapReady() const { return isTapReady_; }
    /// The list view (owned by this layer).
    mk::ListView* getListView() const;
    /// The car of list index `index`, or null.
    mk::Node* getCell(int index) const;
    /// The stage button of car `index`, or null for the ends.
    mk::Button* getStageButton(int index) const;
    /// The percentage of the scroll that brings car `index` into view.
    static float offsetPercent(int index);

private:
    StageList() = default;
    void selected(mk::Ref* sender);
    /// The mark `tag` of car `index`: made when it is to be shown for the first time.
    void setMark(int index, int tag, const char* picture, bool shown);

    bool isTapReady_ = false;
    Handler handler_;
};

// The cars carry the stages in pairs: list index i holds stage (i + 1) / 2, area 1 for odd i and 2
// for even i. The current car is dimmed like a locked one, and a tap on either does nothing (the
// menu decides that; the train only reports the tap).
