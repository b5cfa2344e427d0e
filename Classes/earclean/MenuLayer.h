#pragma once

#include "mk/nodes/Layer.h"
#include "mk/ui/TouchEventType.h"

#include <functional>

namespace mk {
class Ref;
}
class StageList;

/// The two menu panels of the main scene, under the tabs that open them: the main menu sliding up
/// from the bottom (settings, ear-wax list, ear-hair list, rewards) and the stage menu's train
/// sliding in from the right, with a grey shade over the scene while either is open.
///
/// It is the main layer's child 1; the tabs, close buttons and their balloons are the main layer's.
/// One flag serves both menus, so a tap during an animation toggles by the latest request.
class MenuLayer : public mk::Layer {
public:
    static constexpr int TAG_MAIN_PANEL = 0;
    static constexpr int TAG_STAGE_CONTAINER = 1;
    /// The train, inside the stage-menu container.
    static constexpr int TAG_STAGE_LIST = 3;
    /// The main-menu panel's buttons.
    static constexpr int TAG_CONFIG = 4;
    static constexpr int TAG_LIST_ITEM = 5;
    static constexpr int TAG_LIST_MIMIGE = 6;
    static constexpr int TAG_REWARD = 8;
    static constexpr int TAG_SHADE = 9;

    /// What the menus ask of the scene they are in; a listener left empty is skipped.
    struct Listeners {
        /// A panel button closed the main menu (before the screen below opens).
        std::function<void()> mainMenuClosing;
        /// The screens of the panel's buttons.
        std::function<void()> toConfig;
        std::function<void()> toListItem;
        std::function<void()> toListMimige;
        std::function<void()> toReward;
        /// A new stage is stored as the current one (before the stage menu closes).
        std::function<void()> stageChosen;
        /// The stage menu closes after that choice.
        std::function<void()> stageMenuClosing;
    };

    /// Both menus closed, the panel's buttons disabled (autoreleased).
    static MenuLayer* create(Listeners listeners = {});
    bool init() override;

    /// The main-menu panel and its four buttons, below the screen.
    void initMainMenu();
    /// The stage-menu container with the train, right of the screen.
    void initStageMenu();
    /// Whether a menu is open or opening.
    bool isOpen() const { return isOpenFlag_; }

    /// Shade on; the panel rises in 0.4 s and then takes taps.
    void openMainMenu();
    /// The panel's buttons off; it sinks in 0.4 s and then the shade goes.
    void closeMainMenu();
    void endMainMenuOpen();
    void endMainMenuClose();
    /// Shade on; the train comes in after 0.2 s in 0.5 s and scrolls to the current car.
    void openStageMenu();
    /// The train scrolls back and leaves in 0.4 s; then the shade goes.
    void closeStageMenu();
    void endStageMenuOpen();
    void endStageMenuClose();
    /// Scrolls the train to list index `index`.
    void setStageMenuOffset(int index);
    void resetStageMenuOffset();
    /// Enables or disables the main-menu panel's buttons.
    void setMenuEnable(bool enabled);
    /// The shade shown for `s` ≠ 0, hidden for 0 (made when first shown).
    void setShadow(float s);

    /// The panel's buttons (touch end only): close the menu and go to the screen.
    void configButtonTapped(mk::Ref* sender, mk::TouchEventType type);
    void listButtonTapped(mk::Ref* sender, mk::TouchEventType type);
    void geButtonTapped(mk::Ref* sender, mk::TouchEventType type);
    void rewardButtonTapped(mk::Ref* sender, mk::TouchEventType type);
    /// A car of the train was chosen (`cellIndex` = list index − 1): an open car other than the
    /// current one becomes the current stage, and the stage changes once the menu has closed.
    void stageButtonTapped(mk::Ref* sender, int cellIndex);

    /// The stage and area of a cell index.
    static int cellIndexToStageNum(int cellIndex);
    static int cellIndexToAreaNum(int cellIndex);
    /// Area 1 is always open; area 2 once the save store unlocks it.
    static bool isStageUnlock(int stage, int area);

    /// The train.
    StageList* getStageList() const;

private:
    MenuLayer() = default;
    /// The panel's buttons on a touch end: sound, close, then `toScreen`.
    void leaveByPanel(mk::TouchEventType type, const std::function<void()>& toScreen);

    Listeners listeners_;
    bool isOpenFlag_ = false;
};

// The main layer drives the menus: a tab opens one (`openMainMenu` with its own tab animation), the
// close button closes it, and at the end of the close the game restarts, or the stage changes when a
// car was chosen (`MainLayer::setReplaceStage`).
