/*
 * Drives the main layer by simulated taps and checks how its edge widgets, the menu layer and the
 * running game hand over to each other. Opening a menu stops the game, slides the tabs out and
 * brings a close button in; closing runs the same way back and starts the game again, unless
 * another stage was chosen, in which case a new entry follows. The tests step through these slides
 * in fractions of a second, so their waits depend on the lengths of the animations. What must
 * survive is read from the saved main file, the rest from the nodes, the log and the recorded
 * sounds.
 */
#include "MenusTestBase.h"

#include "app/AppSettings.h"
#include "earclean/MainLayer.h"
#include "earclean/MenuLayer.h"
#include "earclean/StageList.h"
#include "mk/nodes/Scene.h"
#include "toolkit/ManualPop.h"

#include <algorithm>
#include <string>
#include <vector>

using earclean_test::MenusTestBase;

// The tabs, close buttons, balloons and the site button of the main layer, driven by taps as a
// player would, with the menus they open. The screen is the tall one (640 x 1136), so the tabs hang
// a further 100 lower: H - 54 - 100 = 982 and H - 154 - 100 = 882.
class MainLayerMenusTest : public MenusTestBase {
protected:
    // Heights of the tabs of the main menu and the stage menu on the tall screen. Their balloons
    // sit 5 lower.
    static constexpr float MENU_TAB_Y = 982;
    static constexpr float STAGE_TAB_Y = 882;

    /// The main layer after its entry (no walk-in), playing; with `tutorialSeen` false the first
    /// tutorial is on show instead.
    MainLayer* enteredLayer(bool tutorialSeen = true) {
        // Without the walk-in the entry is over well within the 4 s run below. A test that needs
        // the new stage's walk-in has to wait longer.
        gdm()->setCharaShow(false);
        gdm()->setShowManual(0, tutorialSeen);
        layer_ = MainLayer::create();
        EXPECT_NE(layer_, nullptr);
        show(layer_);
        runSeconds(4.0);
        return layer_;
    }

    // The tags used as plain numbers: 10 is the tab of the main menu and 11 its balloon, 12 the
    // close button of that menu and 13 its balloon. 14 to 17 repeat this order for the stage menu,
    // and 25 is the site button.
    mk::Node* widget(int tag) const { return layer_->getChildByTag(tag); }
    mk::Button* button(int tag) const { return layer_->getChildByTag<mk::Button>(tag); }
    // A widget that does not exist counts as not shown, so a false result does not prove that the
    // node is there.
    bool shown(int tag) const { return widget(tag) && widget(tag)->isVisible(); }
    MenuLayer* menu() const { return layer_->getChildByTag<MenuLayer>(MainLayer::TAG_MENU); }
    bool shadeShown() const {
        mk::Node* shade = menu()->getChildByTag(MenuLayer::TAG_SHADE);
        return shade && shade->isVisible();
    }

    /// Which of the tags first..last are enabled.
    std::vector<bool> enabled(int first, int last) const {
        std::vector<bool> result;
        for (int tag = first; tag <= last; ++tag) {
            result.push_back(button(tag)->isEnabled());
        }
        return result;
    }

    // Changes the data in memory and leaves the file alone; a test that compares the file
    // afterwards saves first.
    void setCurrent(int stage, int area) {
        gdm()->setStageNum(stage);
        gdm()->setAreaNum(area);
    }

    MainLayer* layer_ = nullptr;
};

// The positions are already set after create(), before the layer is in a scene. The tabs wait at x
// 750, right of the 640 wide screen, and the close buttons at -100, left of it.
TEST_F(MainLayerMenusTest, TheEntrySlidesTheTabsInAndThenShowsTheirBalloons) {
    gdm()->setCharaShow(false);
    gdm()->setShowManual(0, true);
    layer_ = MainLayer::create();
    EXPECT_EQ(at(widget(10)), mk::Vec2(750, MENU_TAB_Y));
    EXPECT_EQ(at(widget(14)), mk::Vec2(750, STAGE_TAB_Y));
    EXPECT_EQ(at(widget(12)), mk::Vec2(-100, 310));
    EXPECT_EQ(at(widget(16)), mk::Vec2(-100, 450));
    for (int tag : {11, 13, 15, 17, 25}) {
        EXPECT_FALSE(shown(tag)) << tag;
    }
    EXPECT_EQ(at(widget(11)), mk::Vec2(520, MENU_TAB_Y - 5));
    EXPECT_EQ(at(widget(13)), mk::Vec2(175, 320));
    EXPECT_EQ(at(widget(15)), mk::Vec2(510, STAGE_TAB_Y - 5));
    EXPECT_EQ(at(widget(17)), mk::Vec2(175, 470));
    EXPECT_EQ(at(widget(25)), mk::Vec2(533, 636));
    for (int tag = 10; tag <= 17; ++tag) {
        EXPECT_EQ(widget(tag)->getLocalZOrder(), 110) << tag;
    }
    EXPECT_EQ(widget(25)->getLocalZOrder(), 110);
    EXPECT_EQ(widget(10)->getRotation(), 270);
    EXPECT_EQ(widget(14)->getRotation(), 270);
    ASSERT_NE(menu(), nullptr);
    // Below the 110 of the tabs, close buttons and balloons, so these stay in front of an open
    // menu.
    EXPECT_EQ(menu()->getLocalZOrder(), 100);

    show(layer_);
    runSeconds(4.0);
    EXPECT_TRUE(layer_->isPlaying());
    EXPECT_EQ(at(widget(10)), mk::Vec2(640, MENU_TAB_Y));
    EXPECT_EQ(at(widget(14)), mk::Vec2(640, STAGE_TAB_Y));
    EXPECT_TRUE(shown(10));
    EXPECT_TRUE(shown(11));
    EXPECT_TRUE(shown(14));
    EXPECT_TRUE(shown(15));
    EXPECT_FALSE(shown(25));
    EXPECT_EQ(widget(MainLayer::TAG_STAGE_GUIDE), nullptr);
}

// A new player who taps a tab while it slides in: nothing opens, the game stays stopped, and the entry
// ends as it would have, with the balloon and the first tutorial.
TEST_F(MainLayerMenusTest, ATabTappedWhileItSlidesInOpensNothingAndTheEntryEndsAsUsual) {
    for (int tab : {10, 14}) {
        SCOPED_TRACE(tab);
        gdm()->setCharaShow(false);
        gdm()->setShowManual(0, false);
        // The file must say unseen at the start of both passes. The first pass leaves the flag set
        // on disk, and the check of the file below would then succeed in the second pass without
        // any save.
        gdm()->saveMainData();
        layer_ = MainLayer::create();
        show(layer_);
        int taps = 0;
        // A pass without a tap runs 2 + 1 = 3 frames, the step of the counter. The loop ends early
        // once the tutorial is up, since the entry is over by then.
        for (int frame = 0; frame < 180 && !layer_->getChildByTag(MainLayer::TAG_MANUAL); frame += 3) {
            // The tab travels from x 750 to 640, so below 700 it is a little under half way in and
            // can be hit.
            if (shown(tab) && at(widget(tab)).x < 700) {
                tapOn(widget(tab));
                ++taps;
            } else {
                runFrames(2);
            }
            runFrames(1);
            ASSERT_FALSE(menu()->isOpen()) << "frame " << frame;
            ASSERT_FALSE(layer_->isPlaying()) << "frame " << frame;
        }
        // Guards against an empty test: if the slide were over before the taps began, the checks
        // inside the loop would prove nothing.
        EXPECT_GT(taps, 5) << "the tab was tapped on its way in";
        EXPECT_NE(layer_->getChildByTag(MainLayer::TAG_MANUAL), nullptr) << "the first tutorial";
        EXPECT_TRUE(shown(11)) << "the balloon of the main menu";
        EXPECT_TRUE(mainFile()["ShowManual"].asInt() & 1);
        EXPECT_EQ(at(widget(tab)).x, 640);
        layer_->removeFromParent();
        runFrames(1);
    }
}

TEST_F(MainLayerMenusTest, OnAScreenThatIsNotTallTheTabsHangFromTheTopItself) {
    // The size has to change before the layer is created, because create() already places the
    // widgets. At a height of 960 the tabs come to 906 and 806, without the further 100 that the
    // tall screen takes off.
    mk::Director::getInstance()->setFrameSize(640, 960);
    mk::Director::getInstance()->setDesignResolutionSize(640, 960, mk::ResolutionPolicy::SHOW_ALL);
    ASSERT_FALSE(initScene()->isBannerAd());
    enteredLayer();
    EXPECT_EQ(at(widget(10)), mk::Vec2(640, 960 - 54));
    EXPECT_EQ(at(widget(14)), mk::Vec2(640, 960 - 154));
    EXPECT_EQ(at(widget(11)), mk::Vec2(520, 960 - 59));
    EXPECT_EQ(at(widget(15)), mk::Vec2(510, 960 - 159));
}

// The tab and its balloon open the main menu; the close button and its balloon close it again.
class MainMenuTapTest : public MainLayerMenusTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

// The change runs in two parts that do not overlap. After 0.3 s the tab has left while the close
// button still waits at x -100; at 0.65 s the close button is in place, with its balloon and the
// site button. Closing mirrors this, and the game starts again at its end, not at the tap.
TEST_P(MainMenuTapTest, TheTabGoesTheCloseButtonComesAndBackAgain) {
    auto [openTag, closeTag] = GetParam();
    enteredLayer();
    clearSounds();
    clearLog();
    tapOn(widget(openTag));
    EXPECT_TRUE(logContains("StopGame"));
    EXPECT_FALSE(layer_->isPlaying());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu01.mp3"});
    EXPECT_TRUE(menu()->isOpen());
    EXPECT_TRUE(shadeShown());
    EXPECT_FALSE(shown(11));
    // Both sets of buttons are off while the widgets slide, so a second tap cannot start another
    // opening or closing half way through.
    EXPECT_EQ(enabled(10, 17), std::vector<bool>(8, false));

    runSeconds(0.3);
    EXPECT_EQ(at(widget(10)), mk::Vec2(750, MENU_TAB_Y));
    EXPECT_EQ(at(widget(12)), mk::Vec2(-100, 310));
    EXPECT_FALSE(shown(13));
    EXPECT_FALSE(shown(25));
    runSeconds(0.35);
    EXPECT_EQ(at(widget(12)), mk::Vec2(60, 310));
    EXPECT_TRUE(shown(13));
    EXPECT_TRUE(shown(25));
    // The four widgets of the open menu are enabled together, the tab that has left the screen and
    // its hidden balloon included. The four of the stage menu stay off until the main menu is
    // closed.
    EXPECT_EQ(enabled(10, 13), std::vector<bool>(4, true));
    EXPECT_EQ(enabled(14, 17), std::vector<bool>(4, false));
    EXPECT_EQ(at(menu()->getChildByTag(MenuLayer::TAG_MAIN_PANEL)), mk::Vec2(0, 0));
    EXPECT_TRUE(menu()->getChildByTag(MenuLayer::TAG_MAIN_PANEL)->getChildByTag<mk::Button>(4)->isEnabled());

    clearSounds();
    clearLog();
    tapOn(widget(closeTag));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu01.mp3"});
    EXPECT_FALSE(menu()->isOpen());
    EXPECT_FALSE(shown(13));
    EXPECT_FALSE(shown(25));
    runSeconds(0.3);
    EXPECT_EQ(at(widget(12)), mk::Vec2(-100, 310));
    EXPECT_FALSE(layer_->isPlaying());
    EXPECT_FALSE(shown(11));
    runSeconds(0.35);
    EXPECT_EQ(at(widget(10)), mk::Vec2(640, MENU_TAB_Y));
    EXPECT_TRUE(shown(11));
    EXPECT_TRUE(logContains("StartGame"));
    EXPECT_TRUE(layer_->isPlaying());
    EXPECT_EQ(enabled(10, 17), std::vector<bool>(8, true));
    EXPECT_FALSE(shadeShown());
    EXPECT_EQ(at(menu()->getChildByTag(MenuLayer::TAG_MAIN_PANEL)), mk::Vec2(0, -300));
}

INSTANTIATE_TEST_SUITE_P(TabAndBalloons, MainMenuTapTest,
                         ::testing::Values(std::make_pair(10, 12), std::make_pair(11, 13)));

TEST_F(MainLayerMenusTest, TheSiteButtonOpensTheOfficialSiteWhileAMenuIsOpen) {
    enteredLayer();
    // Opened through the stage menu, which shows that the site button is not tied to the main
    // menu.
    tapOn(widget(14));
    runSeconds(0.7);
    ASSERT_TRUE(shown(25));
    hostCalls().clear();
    tapOn(widget(25));
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    const mk::HostCall& call = hostCalls().calls()[0];
    EXPECT_EQ(call.method, "launchUrl");
    ASSERT_EQ(call.arguments.size(), 1u);
    EXPECT_EQ(call.arguments[0].text, AppSettings::load().officialSiteUrl);
    EXPECT_FALSE(call.arguments[0].text.empty());

    // Hidden again with the menu, it takes no taps.
    tapOn(widget(16));
    runSeconds(1.0);
    EXPECT_FALSE(shown(25));
    hostCalls().clear();
    // Tapped by its coordinates, the place of the button, so the touch lands where a player would
    // remember it.
    tap(533, 636);
    EXPECT_TRUE(hostCalls().calls().empty());
}

TEST_F(MainLayerMenusTest, TheStageMenuComesInScrollsToTheCurrentCarAndClosesToTheGame) {
    // Stage 4, area 2 is button 8 of the list, and stage 5, area 1 is button 9. Both fit (stage -
    // 1) * 2 + area: 3 * 2 + 2 = 8 and 4 * 2 + 1 = 9.
    setCurrent(4, 2);
    gdm()->setStageUnlock(4, true);
    enteredLayer();
    clearSounds();
    tapOn(widget(15));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu01.mp3"});
    EXPECT_FALSE(layer_->isPlaying());
    EXPECT_FALSE(shown(15));
    runSeconds(0.65);
    EXPECT_EQ(at(widget(14)), mk::Vec2(750, STAGE_TAB_Y));
    // In place this close button sits at y 460, 10 above the 450 where it waits off screen. The
    // one of the main menu keeps 310 in both places.
    EXPECT_EQ(at(widget(16)), mk::Vec2(60, 460));
    EXPECT_TRUE(shown(17));
    EXPECT_TRUE(shown(25));
    EXPECT_EQ(enabled(10, 13), std::vector<bool>(4, false));
    EXPECT_EQ(enabled(14, 17), std::vector<bool>(4, true));
    runSeconds(0.1);
    StageList* list = menu()->getStageList();
    EXPECT_EQ(at(menu()->getChildByTag(MenuLayer::TAG_STAGE_CONTAINER)), mk::Vec2(0, 0));
    // 0.65 + 0.1 + 1.55 = 2.3 s after the tap the list has finished scrolling and accepts taps. A
    // shorter wait would let the taps below fail for the wrong reason.
    runSeconds(1.55);
    EXPECT_TRUE(list->isTapReady());
    EXPECT_NEAR(list->getListView()->getScrolledPercentHorizontal(), 53.75, 0.01);

    // The current car and a locked one do nothing; the menu stays open.
    clearSounds();
    tapOn(list->getStageButton(8));
    tapOn(list->getStageButton(10));
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_TRUE(menu()->isOpen());
    EXPECT_FALSE(layer_->isReplaceStage());

    tapOn(widget(17));
    EXPECT_FALSE(menu()->isOpen());
    runSeconds(0.7);
    EXPECT_EQ(at(widget(16)), mk::Vec2(-100, 450));
    EXPECT_EQ(at(widget(14)), mk::Vec2(640, STAGE_TAB_Y));
    EXPECT_TRUE(shown(15));
    EXPECT_TRUE(layer_->isPlaying());
    EXPECT_FALSE(shadeShown());
    EXPECT_EQ(gdm()->getStageNum(), 4);
    EXPECT_FALSE(logContains("missing content"));
}

// The choice is saved at the tap, but the stage is replaced once the menu has gone. Until then
// isReplaceStage() stays true; it drops between 0.55 s and 0.65 s after the tap, and the entry of
// the new stage takes over from there.
TEST_F(MainLayerMenusTest, ChoosingAnotherCarSavesItAndReplacesTheStageOnceTheMenuHasClosed) {
    setCurrent(4, 2);
    gdm()->setStageUnlock(4, true);
    gdm()->saveMainData();
    enteredLayer();
    tapOn(widget(14));
    runSeconds(0.7 + 1.6);
    StageList* list = menu()->getStageList();
    ASSERT_TRUE(list->isTapReady());

    clearSounds();
    clearLog();
    tapOn(list->getStageButton(9));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu_2.mp3"});
    EXPECT_TRUE(logContains("[タップindex]=9"));
    EXPECT_EQ(mainFile()["PlayStageNum"].asInt(), 5);
    EXPECT_EQ(mainFile()["PlayAreaNum"].asInt(), 1);
    // Turned on by the choice, so the new stage begins with the walk-in that enteredLayer() had
    // switched off.
    EXPECT_TRUE(gdm()->isCharaShow());
    EXPECT_TRUE(layer_->isReplaceStage());
    EXPECT_FALSE(menu()->isOpen());
    EXPECT_FALSE(shown(17));
    EXPECT_FALSE(shown(25));

    // The stage changes at the end of the close: the tabs wait off screen for the new entry.
    runSeconds(0.55);
    EXPECT_TRUE(layer_->isReplaceStage());
    // The mark still sits on the old car: it moves between the checks at 0.65 s and 0.75 s, when
    // the list is out of the player's sight.
    EXPECT_TRUE(markShown(list, 8, StageList::TAG_NOW));
    runSeconds(0.1);
    EXPECT_FALSE(layer_->isReplaceStage());
    EXPECT_FALSE(layer_->isPlaying());
    EXPECT_FALSE(shown(10));
    EXPECT_FALSE(shown(14));
    EXPECT_FALSE(shown(11));
    EXPECT_FALSE(shown(15));
    EXPECT_EQ(at(widget(10)), mk::Vec2(750, MENU_TAB_Y));
    EXPECT_EQ(at(widget(14)), mk::Vec2(750, STAGE_TAB_Y));
    EXPECT_EQ(enabled(10, 17), std::vector<bool>(8, false)) << "the tabs wait for the new entry";
    // The marks follow 0.7 s after the close began.
    runSeconds(0.1);
    EXPECT_FALSE(markShown(list, 8, StageList::TAG_NOW));
    EXPECT_TRUE(markShown(list, 9, StageList::TAG_NOW));
    EXPECT_EQ(list->getStageButton(8)->getOpacity(), 255);

    // The bound of 15 s leaves room for the walk-in. On each frame until the game runs, both tabs
    // must be off, or a menu could be opened in the middle of the entry.
    for (int frame = 0; frame < 60 * 15 && !layer_->isPlaying(); ++frame) {
        runFrames(1);
        ASSERT_TRUE(layer_->isPlaying() || !(button(10)->isEnabled() || button(14)->isEnabled()))
            << "frame " << frame;
    }
    EXPECT_TRUE(layer_->isPlaying());
    EXPECT_EQ(enabled(10, 17), std::vector<bool>(8, true));
}

// Each panel button closes the menu and goes to its screen through navigation.
class PanelButtonTest : public MainLayerMenusTest,
                        public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// The parameter pairs the tag of a panel button with the log line of its screen. That line must
// come once and the lines of the other screens not at all, so two swapped buttons would be
// noticed.
TEST_P(PanelButtonTest, ThePanelButtonLeadsToItsScreen) {
    auto [tag, logLine] = GetParam();
    enteredLayer();
    tapOn(widget(10));
    runSeconds(0.7);
    mk::Button* target = menu()->getChildByTag(MenuLayer::TAG_MAIN_PANEL)->getChildByTag<mk::Button>(tag);
    ASSERT_TRUE(target->isEnabled());
    clearSounds();
    clearLog();
    tapOn(target);
    EXPECT_EQ(logCount(logLine), 1u);
    for (const char* other : {"[[[[[設定画面に遷移]]]]]]", "[[[[[リスト画面に遷移]]]]]]",
                              "[[[[[みみげ画面に遷移]]]]]]", "[[[[[ごほうび画面に遷移]]]]]]"}) {
        // Compared as strings, since two char pointers with the same text need not be equal.
        if (std::string(other) != logLine) {
            EXPECT_FALSE(logContains(other)) << other;
        }
    }
    ASSERT_FALSE(playedSounds().empty());
    EXPECT_EQ(playedSounds()[0], "se_menu_2.mp3");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PanelButtonTest,
    ::testing::Values(std::make_pair(MenuLayer::TAG_CONFIG, "[[[[[設定画面に遷移]]]]]]"),
                      std::make_pair(MenuLayer::TAG_LIST_ITEM, "[[[[[リスト画面に遷移]]]]]]"),
                      std::make_pair(MenuLayer::TAG_LIST_MIMIGE, "[[[[[みみげ画面に遷移]]]]]]"),
                      std::make_pair(MenuLayer::TAG_REWARD, "[[[[[ごほうび画面に遷移]]]]]]")));

TEST_F(MainLayerMenusTest, TheStageGuideBouncesInPlaceOfTheBalloonAndOpensTheStageMenu) {
    gdm()->setStageGuide(true);
    gdm()->setStageUnlock(1, true);
    enteredLayer();
    mk::Node* guide = widget(MainLayer::TAG_STAGE_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), 100);
    EXPECT_FALSE(shown(15));

    // Down in 0.3 s, further down in 0.2 s, and again from the top of the bounce.
    std::vector<float> heights;
    // One fall takes 0.3 + 0.2 = 0.5 s, so 60 frames, a second, take in its lowest point whatever
    // moment the sampling starts at. The height runs between about 150 and 110 while x stays at
    // 500.
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        EXPECT_EQ(guide->getPosition().x, 500);
        heights.push_back(guide->getPosition().y);
    }
    EXPECT_NEAR(*std::min_element(heights.begin(), heights.end()), 110, 0.5);
    EXPECT_LE(*std::max_element(heights.begin(), heights.end()), 150.5);

    clearSounds();
    tapOn(guide);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu01.mp3"});
    EXPECT_TRUE(menu()->isOpen());
    runSeconds(0.8);
    EXPECT_EQ(at(menu()->getChildByTag(MenuLayer::TAG_STAGE_CONTAINER)), mk::Vec2(0, 0));

    // The entry after a change of area asks for the guide again; the one guide stays.
    runSeconds(1.6);
    ASSERT_TRUE(menu()->getStageList()->isTapReady());
    tapOn(menu()->getStageList()->getStageButton(2));
    ASSERT_TRUE(layer_->isReplaceStage());
    for (int frame = 0; frame < 60 * 15 && !layer_->isPlaying(); ++frame) {
        runFrames(1);
    }
    ASSERT_TRUE(layer_->isPlaying());
    // Looking the guide up by its tag would return one node even if a second had been added, so
    // the children are counted.
    int guides = 0;
    for (mk::Node* child : layer_->getChildren()) {
        guides += child->getTag() == MainLayer::TAG_STAGE_GUIDE;
    }
    EXPECT_EQ(guides, 1);
    EXPECT_FALSE(shown(15));
}

TEST_F(MainLayerMenusTest, TheFirstTutorialIsReadToItsEndAndClosingItStartsTheGame) {
    enteredLayer(false);
    auto* popup = layer_->getChildByTag<ManualPop>(MainLayer::TAG_MANUAL);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 170);
    EXPECT_EQ(popup->getManualNo(), 1);
    EXPECT_FALSE(layer_->isPlaying());
    // The flag is on disk while the popup is still open, so a player who quits before the last
    // page does not see the tutorial again.
    EXPECT_TRUE(mainFile()["ShowManual"].asInt() & 1);
    auto sounds = playedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "se_count.mp3"), sounds.end());

    // Set 1 has three pages and its close button is shown on the last one, so two taps to the
    // right have to come before the close. Turning pages must not start the game.
    tapOn(popup->getPopup()->getChildByTag(ManualPop::TAG_RIGHT));
    tapOn(popup->getPopup()->getChildByTag(ManualPop::TAG_RIGHT));
    EXPECT_EQ(popup->getPageNo(), 3);
    EXPECT_FALSE(layer_->isPlaying());
    clearLog();
    tapOn(popup->getCloseButton());
    runSeconds(0.3);
    EXPECT_TRUE(logContains("StartGame"));
    EXPECT_TRUE(layer_->isPlaying());
    EXPECT_EQ(layer_->getChildByTag(MainLayer::TAG_MANUAL), nullptr);
}

TEST_F(MainLayerMenusTest, ASeenTutorialIsNotShownAgain) {
    enteredLayer(true);
    EXPECT_EQ(layer_->getChildByTag(MainLayer::TAG_MANUAL), nullptr);
    EXPECT_TRUE(layer_->isPlaying());
}
