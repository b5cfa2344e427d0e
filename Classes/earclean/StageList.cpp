/*
 * Builds a horizontal row of cars once and afterwards changes only their look, the button's
 * opacity and two marks, from what the save store says. The list index is the common key: stage,
 * area, picture name and scroll offset are all derived from it. `moveOffset` scrolls to a car and
 * lets a timer open the train for taps; `resetOffset` closes it again, cancels that timer and
 * later refreshes the marks through `resetUnlock`. A tap is only passed on to the handler.
 */
#include "earclean/StageList.h"

#include "app/Services.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/ListView.h"
#include "toolkit/QxUI.h"

#include <algorithm>
#include <cstdio>

namespace {
const char* const END_MOVE_OFFSET = "StageList.endMoveOffset";
const char* const END_RESET_OFFSET = "StageList.endResetOffset";

const mk::Size LIST_SIZE(640, 421);
const mk::Size CELL_SIZE(250, 421);
const mk::Vec2 ICON_POS(124.5f, 274.5f);

constexpr std::uint8_t UNLOCKED_OPACITY = 255;
constexpr std::uint8_t LOCKED_OPACITY = 128;

// Scrolling takes longer the farther the current car lies, up to this.
constexpr float SCROLL_SECONDS_PER_CAR = 0.2f;
constexpr float SCROLL_SECONDS_MAX = 1.5f;
constexpr float RESET_SCROLL_SECONDS = 0.3f;
// The marks follow a stage change once the close has gone on this long.
constexpr float RESET_UNLOCK_DELAY = 0.7f;

bool isStageCell(int index) {
    return index >= 1 && index <= StageList::CELL_COUNT - 2;
}

} // namespace

StageList* StageList::create() {
    return mk::createInitialised(new StageList());
}

bool StageList::init() {
    // `resetUnlock` uses the store without a test, so the list is not built when there is none.
    if (!mk::Layer::init() || !gdm()) {
        return false;
    }
    initList();
    return true;
}

void StageList::initList() {
    mk::ListView* list = mk::ListView::create();
    list->setDirection(mk::ScrollView::Direction::HORIZONTAL);
    list->setBounceEnabled(false);
    list->setContentSize(LIST_SIZE);
    list->setAnchorPoint(mk::Vec2(0, 0));
    list->setPosition(0, 0);
    list->addEventListener([this](mk::Ref* sender, mk::ListView::EventType) { selected(sender); });
    addChild(list, 1, TAG_LIST);
    for (int i = 0; i < CELL_COUNT; ++i) {
        list->pushBackCustomItem(createCell(i));
    }
    // Comes after the loop, because the cells are looked up in the list and missing ones are
    // passed over silently.
    resetUnlock();
}

mk::Node* StageList::createCell(int index) {
    mk::Node* cell = mk::Node::create();
    cell->setContentSize(CELL_SIZE);
    cell->setTag(index + TAG_CELL_BASE);
    char picture[32];
    std::snprintf(picture, sizeof picture, "stage_train%02d.png", index);
    cell->addChild(QxUI::createSprite(picture, mk::Vec2(0, 0), mk::Vec2(0, 0)), 10, TAG_CAR);
    if (isStageCell(index)) {
        cell->addChild(createStageIcon(index), 20, TAG_STAGE_BUTTON);
    }
    return cell;
}

mk::Button* StageList::createStageIcon(int index) {
    char picture[32];
    std::snprintf(picture, sizeof picture, "btn_stage%02d%02d.png", indexToStageNum(index),
                  indexToAreaNum(index));
    return QxUI::createButton(ICON_POS, mk::TextureResType::PLIST, picture, "", "");
}

mk::ListView* StageList::getListView() const {
    return getChildByTag<mk::ListView>(TAG_LIST);
}

mk::Node* StageList::getCell(int index) const {
    mk::ListView* list = getListView();
    return list ? list->getItem(index) : nullptr;
}

mk::Button* StageList::getStageButton(int index) const {
    mk::Node* cell = getCell(index);
    return cell ? cell->getChildByTag<mk::Button>(TAG_STAGE_BUTTON) : nullptr;
}

int StageList::indexToStageNum(int index) {
    // The division drops the remainder: indexes 5 and 6 give 6 / 2 = 3 and 7 / 2 = 3, which are
    // areas 1 and 2 of stage 3.
    return (index + 1) / 2;
}

int StageList::indexToAreaNum(int index) {
    return index % 2 == 1 ? 1 : 2;
}

void StageList::selected(mk::Ref* sender) {
    if (!isTapReady_) {
        return;
    }
    auto index = getListView()->getCurSelectedIndex();
    mk::log("[タップindex]=%zd", index);
    if (handler_) {
        handler_(sender, int(index) - 1);
    }
}

void StageList::resetUnlock() {
    GameDM* store = gdm();
    for (int i = 1; i <= CELL_COUNT - 2; ++i) {
        int stage = indexToStageNum(i);
        int area = indexToAreaNum(i);
        // Area 1 is open in every stage; area 2 needs the stage's unlock flag.
        bool unlocked = area == 1 || store->getStageUnlock(stage);
        setLockFilter(i, unlocked);
        setLockLabel(i, unlocked);
        bool now = stage == store->getStageNum() && area == store->getAreaNum();
        if (now) {
            // Has to follow the first `setLockFilter`, whose opacity it overrides; the lock mark
            // stays as `unlocked` set it.
            setLockFilter(i, false);
        }
        setNowLabel(i, now);
    }
}

void StageList::setLockFilter(int index, bool unlocked) {
    if (mk::Button* button = getStageButton(index)) {
        button->setOpacity(unlocked ? UNLOCKED_OPACITY : LOCKED_OPACITY);
    }
}

void StageList::setLockLabel(int index, bool unlocked) {
    setMark(index, TAG_LOCK, "lock_stage01.png", !unlocked);
}

void StageList::setNowLabel(int index, bool now) {
    setMark(index, TAG_NOW, "lock_stage02.png", now);
}

void StageList::setMark(int index, int tag, const char* picture, bool shown) {
    mk::Node* cell = getCell(index);
    if (!cell) {
        return;
    }
    mk::Node* mark = cell->getChildByTag(tag);
    // A mark that was never shown has no node, so there is nothing to hide; once made, it is kept
    // and only switched on and off.
    if (!mark) {
        if (!shown) {
            return;
        }
        mark = QxUI::createSprite(picture, ICON_POS, mk::Vec2(0.5f, 0.5f));
        cell->addChild(mark, 40, tag);
    }
    mark->setVisible(shown);
}

float StageList::offsetPercent(int index) {
    // Index 1 gives 50 / 4000 = 1.25 %, index 5 gives 1250 / 4000 = 31.25 % and index 14 gives
    // 3950 / 4000 = 98.75 %.
    return float(index * 300 - 300 + 50) / 4000.0f * 100.0f;
}

void StageList::moveOffset(int index) {
    // Car 5 takes 1 s; car 8 would take 1.6 s and is held to 1.5 s. The timer gets the same time
    // as the scroll, so taps open as it ends.
    float seconds = std::min(SCROLL_SECONDS_PER_CAR * float(index), SCROLL_SECONDS_MAX);
    getListView()->scrollToPercentHorizontal(offsetPercent(index), seconds, true);
    scheduleOnce([this](float dt) { endMoveOffset(dt); }, seconds, END_MOVE_OFFSET);
}

void StageList::endMoveOffset(float) {
    isTapReady_ = true;
}

void StageList::resetOffset() {
    isTapReady_ = false;
    // A close that comes before the scroll has ended must not leave the train taking taps.
    unschedule(END_MOVE_OFFSET);
    getListView()->scrollToPercentHorizontal(0, RESET_SCROLL_SECONDS, true);
    // The scroll back takes 0.3 s, so at 0.7 s the train already stands at its start when the
    // marks change.
    scheduleOnce([this](float dt) { endResetOffset(dt); }, RESET_UNLOCK_DELAY, END_RESET_OFFSET);
}

void StageList::endResetOffset(float) {
    resetUnlock();
}
