/*
 * Builds two sliding menus at start-up and then moves them between a closed and an open position
 * with actions. Each open or close call sets the shared open flag, drops the slide in progress and
 * starts a new one, whose closing callback does the last step: enabling buttons, scrolling the
 * train or hiding the shade. Taps on the panel go through one common exit path, while a tap on a
 * car writes the choice to the save store. Both report to the scene through the listeners given at
 * creation.
 */
#include "earclean/MenuLayer.h"

#include "app/Services.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "earclean/StageList.h"
#include "mk/actions/CallFunc.h"
#include "mk/actions/DelayTime.h"
#include "mk/actions/EaseOut.h"
#include "mk/actions/MoveTo.h"
#include "mk/actions/Sequence.h"
#include "mk/base/CreateInitialised.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "toolkit/QxUI.h"

#include <functional>
#include <utility>

namespace {
constexpr int Z_SHADE = 0;
// The panel and the stage container share this level above the shade, so the shade darkens the
// scene but neither menu. The two levels below order children inside those parents and are not
// compared with this one.
constexpr int Z_PANEL = 5;
constexpr int Z_PANEL_BUTTON = 20;
constexpr int Z_STAGE_LIST = 10;

// The panel is anchored at its lower-left corner, so y = -300 puts its bottom edge 300 units below
// the layer's origin.
const mk::Vec2 PANEL_CLOSED(0, -300);
const mk::Vec2 PANEL_OPEN(0, 0);
const mk::Vec2 STAGE_CLOSED(740, 0);
const mk::Vec2 STAGE_OPEN(0, 0);
const mk::Color4B SHADE_COLOUR{100, 100, 100, 200};

// setMenuEnable walks this list, so a button added to the panel must be added here too, or it
// would keep taking taps while the panel moves.
const int PANEL_BUTTONS[] = {MenuLayer::TAG_CONFIG, MenuLayer::TAG_LIST_ITEM, MenuLayer::TAG_LIST_MIMIGE,
                             MenuLayer::TAG_REWARD};

// Invoking an empty std::function throws, hence the test before the call.
void call(const std::function<void()>& listener) {
    if (listener) {
        listener();
    }
}
} // namespace

MenuLayer* MenuLayer::create(Listeners listeners) {
    auto* layer = new MenuLayer();
    layer->listeners_ = std::move(listeners);
    return mk::createInitialised(layer);
}

bool MenuLayer::init() {
    // Later methods use both services without testing them, so a layer that lacks either one must
    // not come into being.
    if (!mk::Layer::init() || !gdm() || !gam()) {
        return false;
    }
    initStageMenu();
    initMainMenu();
    // Needs the panel from initMainMenu, because setMenuEnable looks it up and uses it directly.
    setMenuEnable(false);
    return true;
}

void MenuLayer::initMainMenu() {
    mk::Sprite* panel = QxUI::createSprite("menu_main.png", PANEL_CLOSED, mk::Vec2(0, 0));
    addChild(panel, Z_PANEL, TAG_MAIN_PANEL);
    using Handler = void (MenuLayer::*)(mk::Ref*, mk::TouchEventType);
    // The listener copies the handler pointer, since it runs long after this function's locals are
    // gone.
    auto addButton = [this, panel](mk::Button* button, int tag, Handler handler) {
        button->addTouchEventListener(
            [this, handler](mk::Ref* sender, mk::TouchEventType type) { (this->*handler)(sender, type); });
        panel->addChild(button, Z_PANEL_BUTTON, tag);
    };
    addButton(QxUI::createButtonMenuConfig(mk::Vec2(122, 162)), TAG_CONFIG, &MenuLayer::configButtonTapped);
    addButton(QxUI::createButtonMenuListItem(mk::Vec2(225.5f, 162)), TAG_LIST_ITEM,
              &MenuLayer::listButtonTapped);
    addButton(QxUI::createButtonMenuListMimige(mk::Vec2(324.5f, 162)), TAG_LIST_MIMIGE,
              &MenuLayer::geButtonTapped);
    addButton(QxUI::createButtonMenuReward(mk::Vec2(527, 162)), TAG_REWARD, &MenuLayer::rewardButtonTapped);
}

// The container carries the slide and the list inside it carries the scroll, so the two movements
// never write the same position.
void MenuLayer::initStageMenu() {
    mk::Layer* container = mk::Layer::create();
    container->setPosition(STAGE_CLOSED);
    addChild(container, Z_PANEL, TAG_STAGE_CONTAINER);
    StageList* list = StageList::create();
    list->addTouchEventListener(
        [this](mk::Ref* sender, int cellIndex) { stageButtonTapped(sender, cellIndex); });
    container->addChild(list, Z_STAGE_LIST, TAG_STAGE_LIST);
}

StageList* MenuLayer::getStageList() const {
    mk::Node* container = getChildByTag(TAG_STAGE_CONTAINER);
    return container ? container->getChildByTag<StageList>(TAG_STAGE_LIST) : nullptr;
}

// Opening and closing ----------------------------------------------------------------------------

void MenuLayer::openMainMenu() {
    isOpenFlag_ = true;
    setShadow(1);
    mk::Node* panel = getChildByTag(TAG_MAIN_PANEL);
    // A request during the other direction's slide takes over from where the panel is.
    panel->stopAllActions();
    // The buttons come on in the callback, after the move has finished. Stopping the old actions
    // above also drops a pending endMainMenuClose, which would otherwise hide the shade behind the
    // reopened panel.
    panel->runAction(mk::Sequence::create(mk::EaseOut::create(mk::MoveTo::create(0.4f, PANEL_OPEN), 1.5f),
                                          mk::CallFunc::create([this] { endMainMenuOpen(); })));
}

void MenuLayer::closeMainMenu() {
    isOpenFlag_ = false;
    setMenuEnable(false);
    mk::Node* panel = getChildByTag(TAG_MAIN_PANEL);
    // This also cancels a pending endMainMenuOpen; if it still ran, it would switch the buttons
    // back on while the panel sinks.
    panel->stopAllActions();
    panel->runAction(mk::Sequence::create(mk::MoveTo::create(0.4f, PANEL_CLOSED),
                                          mk::CallFunc::create([this] { endMainMenuClose(); })));
}

void MenuLayer::endMainMenuOpen() {
    setMenuEnable(true);
}

void MenuLayer::endMainMenuClose() {
    setShadow(0);
}

void MenuLayer::openStageMenu() {
    isOpenFlag_ = true;
    setShadow(1);
    mk::Node* container = getChildByTag(TAG_STAGE_CONTAINER);
    container->stopAllActions();
    container->runAction(mk::Sequence::create(mk::DelayTime::create(0.2f),
                                              mk::MoveTo::create(0.5f, STAGE_OPEN),
                                              mk::CallFunc::create([this] { endStageMenuOpen(); })));
}

void MenuLayer::closeStageMenu() {
    isOpenFlag_ = false;
    resetStageMenuOffset();
    mk::Node* container = getChildByTag(TAG_STAGE_CONTAINER);
    container->stopAllActions();
    container->runAction(mk::Sequence::create(mk::MoveTo::create(0.4f, STAGE_CLOSED),
                                              mk::CallFunc::create([this] { endStageMenuClose(); })));
}

void MenuLayer::endStageMenuOpen() {
    GameDM* store = gdm();
    // Turns stage and area into the list index, which is one more than the cell index. Stage 1,
    // area 1 gives 1 + 2 - 2 = 1; stage 3, area 2 gives 2 + 6 - 2 = 6, the car whose cell index is
    // 5.
    setStageMenuOffset(store->getAreaNum() + store->getStageNum() * 2 - 2);
}

void MenuLayer::endStageMenuClose() {
    setShadow(0);
}

void MenuLayer::setStageMenuOffset(int index) {
    getStageList()->moveOffset(index);
}

void MenuLayer::resetStageMenuOffset() {
    getStageList()->resetOffset();
}

void MenuLayer::setMenuEnable(bool enabled) {
    mk::Node* panel = getChildByTag(TAG_MAIN_PANEL);
    for (int tag : PANEL_BUTTONS) {
        if (auto* button = panel->getChildByTag<mk::Button>(tag)) {
            button->setEnabled(enabled);
        }
    }
}

void MenuLayer::setShadow(float s) {
    // An existing shade is reused, so repeated openings do not stack layers and darken the scene
    // further. Hiding before the first opening does nothing.
    if (mk::Node* shade = getChildByTag(TAG_SHADE)) {
        shade->setVisible(s != 0);
        return;
    }
    if (s != 0) {
        addChild(QxUI::createColorLayerFull(SHADE_COLOUR), Z_SHADE, TAG_SHADE);
    }
}

// The panel's buttons ----------------------------------------------------------------------------

void MenuLayer::leaveByPanel(mk::TouchEventType type, const std::function<void()>& toScreen) {
    if (type != mk::TouchEventType::ENDED) {
        return;
    }
    gam()->seMenu02();
    // Closing comes first, so the listeners already see isOpen() as false and the buttons are
    // disabled before another screen appears.
    closeMainMenu();
    call(listeners_.mainMenuClosing);
    call(toScreen);
}

void MenuLayer::configButtonTapped(mk::Ref*, mk::TouchEventType type) {
    leaveByPanel(type, listeners_.toConfig);
}

void MenuLayer::listButtonTapped(mk::Ref*, mk::TouchEventType type) {
    leaveByPanel(type, listeners_.toListItem);
}

void MenuLayer::geButtonTapped(mk::Ref*, mk::TouchEventType type) {
    leaveByPanel(type, listeners_.toListMimige);
}

void MenuLayer::rewardButtonTapped(mk::Ref*, mk::TouchEventType type) {
    leaveByPanel(type, listeners_.toReward);
}

// Choosing a stage -------------------------------------------------------------------------------

int MenuLayer::cellIndexToStageNum(int cellIndex) {
    // Two cells belong to each stage and the division drops the remainder: cells 0 and 1 give
    // stage 1, cells 2 and 3 give stage 2, and cell 5 gives 7 / 2 = 3.
    return (cellIndex + 2) / 2;
}

int MenuLayer::cellIndexToAreaNum(int cellIndex) {
    // The even cell of a pair is area 1 and the odd one area 2, so cell 5 is area 2 of stage 3.
    return cellIndex % 2 == 1 ? 2 : 1;
}

bool MenuLayer::isStageUnlock(int stage, int area) {
    return area == 1 || gdm()->getStageUnlock(stage);
}

void MenuLayer::stageButtonTapped(mk::Ref*, int cellIndex) {
    int stage = cellIndexToStageNum(cellIndex);
    int area = cellIndexToAreaNum(cellIndex);
    GameDM* store = gdm();
    // A locked car or the current one leaves without a sound, and the menu stays open for another
    // choice.
    if (!isStageUnlock(stage, area) || (stage == store->getStageNum() && area == store->getAreaNum())) {
        return;
    }
    gam()->seMenu02();
    // The store is updated before stageChosen runs, so a listener that reads it finds the new
    // stage and area.
    store->setCharaShow(true);
    store->setStageNum(stage);
    store->setAreaNum(area);
    store->saveMainData();
    call(listeners_.stageChosen);
    // stageChosen runs while isOpen() is still true; stageMenuClosing runs after it has turned
    // false, with the slide out just begun.
    closeStageMenu();
    call(listeners_.stageMenuClosing);
}
