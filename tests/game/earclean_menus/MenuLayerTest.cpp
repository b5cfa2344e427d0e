/*
 * Drives the main menu and the stage menu by time and taps, and checks what a player would see at
 * set moments. A test typically puts a fresh menu into the running scene, asks it to open or
 * close, lets the clock run for part of a slide, then looks at positions, the shade and whether
 * buttons or cars take taps. A stage choice is checked both in memory through gdm() and in the
 * main file on disk. The current stage and area live in that shared data, so tests that need a
 * certain car set them before they make the menu.
 */
#include "MenusTestBase.h"

#include "earclean/MenuLayer.h"
#include "earclean/StageList.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"

#include <string>
#include <vector>

using earclean_test::MenusTestBase;

// The menus on their own, without the main layer around them: the panels, the shade and the stage
// choice as the save store sees it.
class MenuLayerTest : public MenusTestBase {
protected:
    // show() also runs a frame, so callers get a menu that is already live in the scene. A null
    // menu is reported here but does not end the test.
    MenuLayer* openMenu() {
        MenuLayer* menu = MenuLayer::create();
        EXPECT_NE(menu, nullptr);
        show(menu);
        return menu;
    }

    static mk::Node* panel(MenuLayer* menu) { return menu->getChildByTag(MenuLayer::TAG_MAIN_PANEL); }
    static mk::Node* container(MenuLayer* menu) {
        return menu->getChildByTag(MenuLayer::TAG_STAGE_CONTAINER);
    }
    static mk::Button* panelButton(MenuLayer* menu, int tag) {
        return panel(menu)->getChildByTag<mk::Button>(tag);
    }
    // The shade does not exist until a menu is first opened, so a missing shade counts as not
    // shown.
    static bool shadeShown(MenuLayer* menu) {
        mk::Node* shade = menu->getChildByTag(MenuLayer::TAG_SHADE);
        return shade && shade->isVisible();
    }

    /// Opens the stage menu and waits until the train has come in and scrolled to the current car.
    StageList* openStageMenu(MenuLayer* menu) {
        // The train needs about 0.7 s to come in and the scroll at most 1.5 s more; the last 0.1 s
        // is slack. After a shorter wait the list could still be refusing taps.
        menu->openStageMenu();
        runSeconds(0.7 + 1.5 + 0.1);
        EXPECT_TRUE(menu->getStageList()->isTapReady());
        return menu->getStageList();
    }

    // Saving puts known numbers into the main file too, so a refused choice can be proved by the
    // file still holding them.
    void setCurrent(int stage, int area) {
        gdm()->setStageNum(stage);
        gdm()->setAreaNum(area);
        gdm()->saveMainData();
    }

    static const int PANEL_TAGS[4];
};

// An array member that is neither inline nor constexpr needs this definition outside the class.
// The size stands in both places, so a further button means changing both.
const int MenuLayerTest::PANEL_TAGS[4] = {MenuLayer::TAG_CONFIG, MenuLayer::TAG_LIST_ITEM,
                                          MenuLayer::TAG_LIST_MIMIGE, MenuLayer::TAG_REWARD};

// Before any request the panel is parked 300 below the screen and the train 100 past the right
// edge of the 640 wide view, and neither takes taps.
TEST_F(MenuLayerTest, BothMenusWaitOffScreenWithThePanelButtonsOff) {
    MenuLayer* menu = openMenu();
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(menu->getChildByTag(MenuLayer::TAG_SHADE), nullptr);

    mk::Node* mainPanel = panel(menu);
    EXPECT_EQ(at(mainPanel), mk::Vec2(0, -300));
    EXPECT_EQ(mainPanel->getAnchorPoint(), mk::Vec2(0, 0));
    EXPECT_EQ(mainPanel->getLocalZOrder(), 5);
    EXPECT_TRUE(showsImage(static_cast<mk::Sprite*>(mainPanel), "menu_main.png"));
    struct Case {
        int tag;
        float x;
        const char* frame;
    };
    // The tags are plain numbers here, so renumbering the buttons fails this test even though
    // tests that go by the constants would still pass.
    for (Case c : {Case{4, 122, "btn_menu001.png"}, Case{5, 225.5f, "btn_menu002.png"},
                   Case{6, 324.5f, "btn_menu003.png"}, Case{8, 527, "btn_menu005.png"}}) {
        SCOPED_TRACE(c.tag);
        mk::Button* button = panelButton(menu, c.tag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(at(button), mk::Vec2(c.x, 162));
        EXPECT_EQ(button->getLocalZOrder(), 20);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->getShownFrame(), mk::SpriteFrameCache::getInstance().getSpriteFrameByName(c.frame));
    }

    mk::Node* train = container(menu);
    EXPECT_EQ(at(train), mk::Vec2(740, 0));
    EXPECT_EQ(train->getLocalZOrder(), 5);
    ASSERT_NE(menu->getStageList(), nullptr);
    EXPECT_EQ(menu->getStageList()->getLocalZOrder(), 10);
    EXPECT_FALSE(menu->getStageList()->isTapReady());
}

// The slide up has ended by 0.45 s and the slide down by 0.45 s after the close. Buttons come on
// at the end of the first and go off at the start of the second, so no tap is taken while the
// panel moves.
TEST_F(MenuLayerTest, MainMenuRisesUnderTheShadeAndTakesTapsOnlyWhenUp) {
    MenuLayer* menu = openMenu();
    menu->openMainMenu();
    EXPECT_TRUE(menu->isOpen());
    ASSERT_TRUE(shadeShown(menu));
    auto* shade = menu->getChildByTag<mk::LayerColor>(MenuLayer::TAG_SHADE);
    EXPECT_EQ(shade->getLocalZOrder(), 0);
    EXPECT_EQ(shade->getColor(), (mk::Color3B{100, 100, 100}));
    EXPECT_EQ(shade->getOpacity(), 200);
    EXPECT_EQ(shade->getContentSize(), mk::Director::getInstance()->getVisibleSize());
    EXPECT_EQ(at(shade), mk::Vec2(0, 0));

    // At 0.2 s the panel is between its two resting places, and the buttons must still be off
    // although the menu already counts as open.
    runSeconds(0.2);
    EXPECT_GT(at(panel(menu)).y, -300);
    EXPECT_LT(at(panel(menu)).y, 0);
    EXPECT_FALSE(panelButton(menu, MenuLayer::TAG_CONFIG)->isEnabled());
    runSeconds(0.25);
    EXPECT_EQ(at(panel(menu)), mk::Vec2(0, 0));
    for (int tag : PANEL_TAGS) {
        EXPECT_TRUE(panelButton(menu, tag)->isEnabled()) << tag;
    }

    menu->closeMainMenu();
    EXPECT_FALSE(menu->isOpen());
    for (int tag : PANEL_TAGS) {
        EXPECT_FALSE(panelButton(menu, tag)->isEnabled()) << tag;
    }
    // The shade outlasts the request to close: it is still up at 0.35 s and goes once the panel is
    // down, seen at 0.45 s.
    runSeconds(0.35);
    EXPECT_TRUE(shadeShown(menu));
    runSeconds(0.1);
    EXPECT_EQ(at(panel(menu)), mk::Vec2(0, -300));
    EXPECT_FALSE(shadeShown(menu));

    // The shade is made once and shown again.
    menu->openMainMenu();
    EXPECT_TRUE(shadeShown(menu));
    EXPECT_EQ(shade, menu->getChildByTag(MenuLayer::TAG_SHADE));
}

TEST_F(MenuLayerTest, ATapOnThePanelPlaysItsSoundAndClosesTheMenu) {
    MenuLayer* menu = openMenu();
    menu->openMainMenu();
    runSeconds(0.5);
    // Drops whatever was played while the menu opened, so the list compared below holds the tap's
    // sound alone.
    clearSounds();
    tapOn(panelButton(menu, MenuLayer::TAG_REWARD));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu_2.mp3"});
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(panelButton(menu, MenuLayer::TAG_CONFIG)->isEnabled());
}

TEST_F(MenuLayerTest, TrainComesInAfterAPauseAndScrollsToTheCurrentCar) {
    // Stage 4, area 2 is car 8, far enough along the train for the scroll to take its full 1.5 s.
    setCurrent(4, 2);
    MenuLayer* menu = openMenu();
    menu->openStageMenu();
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(shadeShown(menu));
    // The train has not moved yet at 0.15 s, though the shade is up and the menu counts as open
    // from the call itself.
    runSeconds(0.15);
    EXPECT_EQ(at(container(menu)), mk::Vec2(740, 0));
    runSeconds(0.6);
    EXPECT_EQ(at(container(menu)), mk::Vec2(0, 0));
    StageList* list = menu->getStageList();
    EXPECT_FALSE(list->isTapReady());
    // The scroll starts on arrival at about 0.7 s and lasts 1.5 s, so it ends near 2.2 s: at 2.15
    // s taps are refused, at 2.25 s they are taken.
    runSeconds(1.4);
    EXPECT_FALSE(list->isTapReady());
    runSeconds(0.1);
    EXPECT_TRUE(list->isTapReady());
    // Each car adds 7.5 percent from a start of -6.25, so car 8 gives 8 * 7.5 - 6.25 = 53.75,
    // which puts it near the middle of the view.
    EXPECT_NEAR(list->getListView()->getScrolledPercentHorizontal(), 53.75, 0.01);

    menu->closeStageMenu();
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(list->isTapReady());
    runSeconds(0.45);
    EXPECT_EQ(at(container(menu)), mk::Vec2(740, 0));
    EXPECT_FALSE(shadeShown(menu));
    // The list is also back at its start, so the next opening scrolls from the first car again.
    EXPECT_NEAR(list->getListView()->getScrolledPercentHorizontal(), 0.0, 0.01);
}

// Cells count from 0 at the first car with a stage button, two to a stage: cell 7 is stage 7 / 2 +
// 1 = 4 and area 7 % 2 + 1 = 2.
TEST_F(MenuLayerTest, CellIndexesMapBackToStagesAndAreas) {
    struct Case {
        int cell, stage, area;
    };
    for (Case c :
         {Case{0, 1, 1}, Case{1, 1, 2}, Case{6, 4, 1}, Case{7, 4, 2}, Case{12, 7, 1}, Case{13, 7, 2}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(MenuLayer::cellIndexToStageNum(c.cell), c.stage);
        EXPECT_EQ(MenuLayer::cellIndexToAreaNum(c.cell), c.area);
        // The train's own mapping agrees, one index further on.
        EXPECT_EQ(StageList::indexToStageNum(c.cell + 1), c.stage);
        EXPECT_EQ(StageList::indexToAreaNum(c.cell + 1), c.area);
    }
}

TEST_F(MenuLayerTest, ChoosingACarChangesTheStageOnlyForAnOpenCarOtherThanTheCurrent) {
    // One tap on an open stage menu: where the player is, which stage has its special area open (0
    // for none), the car tapped and whether the choice should count.
    struct Case {
        const char* what;
        int currentStage, currentArea;
        int unlockedStage;
        int tapIndex;
        bool changes;
    };
    // Car 9 is stage 5 area 1, car 7 is stage 4 area 1, car 10 is stage 5 area 2 and car 8 is
    // stage 4 area 2. In the last case stage 4 is unlocked, so the refusal can come only from the
    // car being the current one.
    const Case cases[] = {
        {"another member's normal area", 4, 2, 4, 9, true},
        {"the same member's normal area", 4, 2, 4, 7, true},
        {"an unlocked special area", 5, 1, 5, 10, true},
        {"a locked special area", 5, 1, 0, 10, false},
        {"the current car", 4, 2, 4, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCurrent(c.currentStage, c.currentArea);
        // Sets all seven flags, since those of the case before are still in the shared data. With
        // 0 no stage matches and all special areas are locked.
        for (int stage = 1; stage <= 7; ++stage) {
            gdm()->setStageUnlock(stage, stage == c.unlockedStage);
        }
        // Cleared first, so that finding it true after the tap proves the choice set it.
        gdm()->setCharaShow(false);
        MenuLayer* menu = openMenu();
        StageList* list = openStageMenu(menu);
        mk::Vec2 car = centreOf(list->getStageButton(c.tapIndex));
        // The tap goes to screen coordinates, so the car has to be inside the 640 wide view. A
        // neighbour of the centred current car is about 250 to one side of the middle and still
        // fits.
        ASSERT_GT(car.x, 0);
        ASSERT_LT(car.x, 640);
        clearSounds();
        tap(car.x, car.y);

        int stage = StageList::indexToStageNum(c.tapIndex);
        int area = StageList::indexToAreaNum(c.tapIndex);
        mk::ValueMap onDisk = mainFile();
        if (c.changes) {
            EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu_2.mp3"});
            EXPECT_EQ(gdm()->getStageNum(), stage);
            EXPECT_EQ(gdm()->getAreaNum(), area);
            EXPECT_EQ(onDisk["PlayStageNum"].asInt(), stage);
            EXPECT_EQ(onDisk["PlayAreaNum"].asInt(), area);
            EXPECT_TRUE(gdm()->isCharaShow());
            EXPECT_FALSE(menu->isOpen());
            EXPECT_FALSE(list->isTapReady());
        } else {
            EXPECT_TRUE(playedSounds().empty());
            EXPECT_EQ(onDisk["PlayStageNum"].asInt(), c.currentStage);
            EXPECT_EQ(onDisk["PlayAreaNum"].asInt(), c.currentArea);
            EXPECT_FALSE(gdm()->isCharaShow());
            EXPECT_TRUE(menu->isOpen());
            EXPECT_TRUE(list->isTapReady());
        }
        // The next case needs a menu built from its own stage and locks, with no older one left in
        // the scene to catch the tap.
        menu->removeFromParentAndCleanup(true);
    }
}

TEST_F(MenuLayerTest, ASecondCarTappedWhileTheMenuClosesIsIgnored) {
    setCurrent(4, 2);
    MenuLayer* menu = openMenu();
    StageList* list = openStageMenu(menu);
    // Both places are read before the first tap, while the train stands still; closing slides it
    // away.
    mk::Vec2 first = centreOf(list->getStageButton(9));
    mk::Vec2 second = centreOf(list->getStageButton(7));
    tap(first.x, first.y);
    // Car 7 is stage 4 area 1, an open car that would have been accepted by itself. The numbers
    // staying at 5 and 1 show that the first choice already shut the list to taps.
    tap(second.x, second.y);
    EXPECT_EQ(gdm()->getStageNum(), 5);
    EXPECT_EQ(gdm()->getAreaNum(), 1);
    EXPECT_EQ(mainFile()["PlayStageNum"].asInt(), 5);
}

// A close ends by hiding the shade and an opening ends by enabling taps. If the end of an
// overtaken slide still ran, the menu would be left open without its shade, or the train parked
// off screen.
TEST_F(MenuLayerTest, ARequestDuringASlideWinsOverTheSlideBeforeIt) {
    MenuLayer* menu = openMenu();
    menu->openMainMenu();
    runSeconds(0.5);
    menu->closeMainMenu();
    runSeconds(0.1);
    menu->openMainMenu();
    // Longer than either slide, so a leftover end of the close would have shown itself by now.
    runSeconds(1.0);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(at(panel(menu)), mk::Vec2(0, 0));
    EXPECT_TRUE(shadeShown(menu));
    EXPECT_TRUE(panelButton(menu, MenuLayer::TAG_CONFIG)->isEnabled());

    menu->closeMainMenu();
    runSeconds(0.5);
    menu->openStageMenu();
    runSeconds(0.8);
    menu->closeStageMenu();
    runSeconds(0.1);
    menu->openStageMenu();
    // Covers the whole way in and the longest scroll, 0.7 s and 1.5 s, whichever car is current.
    runSeconds(0.8 + 1.6);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_EQ(at(container(menu)), mk::Vec2(0, 0));
    EXPECT_TRUE(shadeShown(menu));
    EXPECT_TRUE(menu->getStageList()->isTapReady());
}
