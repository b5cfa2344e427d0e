/*
 * Plays the settings screen through taps and checks what comes out of it: log lines, played
 * sounds, host calls and the saved main file. The fixture holds the shared steps, and the
 * parameterized tests run the same scenarios for the rows of SWITCHES. State that a test wants
 * shown at entry has to be set before enter(). Tests about saving remove the main file after
 * entering and before leaving, so that whatever stands there afterwards was written on the way
 * out.
 */
#include "settings/ConfigLayer.h"

#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"
#include "mk/nodes/Layer.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "mk/ui/ListView.h"
#include "mk_test/GameTest.h"
#include "settings/CreditPop.h"
#include "toolkit/QxBasePopup.h"
#include "toolkit/QxToggleButton.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

class ConfigLayerTest : public mk_test::GameTest {
protected:
    /// The settings screen in a running scene, entered.
    ConfigLayer* enter() { return GameTest::enter(ConfigLayer::create()); }

    static QxToggleButton* toggle(ConfigLayer* layer, int tag) {
        return layer->getChildByTag<QxToggleButton>(tag);
    }
    // The tap goes to the button inside the toggle, not to the toggle node itself.
    void tapSwitch(ConfigLayer* layer, int tag) { tapOn(toggle(layer, tag)->getButton()); }

    std::string mainPath() const { return writableDir() + "Mimi_data_main"; }
    mk::ValueMap mainFile() const { return mk::PropertyList::readFile(mainPath()).root; }
    std::string stored(const char* key) const {
        mk::ValueMap file = mainFile();
        auto it = file.find(key);
        return it == file.end() ? std::string("<none>") : it->second.asString();
    }
    /// Takes the main file away so that leaving shows whether it was written again.
    void removeMainFile() { std::filesystem::remove(mainPath()); }

    void leave(ConfigLayer* layer) { tapOn(layer->getChildByTag(ConfigLayer::TAG_BACK)); }
};

// One row for the parameterized tests: the switch, the balloon that also flips it, the lines
// logged for both states, and the key in the main file with its value when the switch is off.
struct Switch {
    const char* name;
    int switchTag;
    int balloonTag;
    const char* onLine;
    const char* offLine;
    const char* key;
    const char* storedWhenOff;
};

// The two mute keys hold "1" when their switch is off, but the vibration key records being on and
// so holds "0".
const Switch SWITCHES[] = {
    {"music", ConfigLayer::TAG_BGM_SWITCH, ConfigLayer::TAG_BGM_BALLOON, "BGMオンオフ=ON", "BGMオンオフ=OFF",
     "BgmMute", "1"},
    {"voice", ConfigLayer::TAG_VOICE_SWITCH, ConfigLayer::TAG_VOICE_BALLOON, "Voiceオンオフ=ON",
     "Voiceオンオフ=OFF", "VoiceMute", "1"},
    {"vibration", ConfigLayer::TAG_VIBE_SWITCH, ConfigLayer::TAG_VIBE_BALLOON, "Vibeオンオフ=ON",
     "Vibeオンオフ=OFF", "VibeOnOff", "0"},
};

// GoogleTest finds this by argument-dependent lookup to name the row in failure messages, so it
// must stay in the same namespace as Switch.
void PrintTo(const Switch& s, std::ostream* out) {
    *out << s.name;
}

} // namespace

TEST_F(ConfigLayerTest, EveryChildHasItsTagPlaceAndDrawingOrder) {
    ConfigLayer* layer = enter();
    struct Place {
        int tag;
        float x, y;
    };
    const Place places[] = {{3, 439.5f, 824.5f}, {2, 202.5f, 818}, {5, 439.5f, 679.5f}, {4, 202.5f, 673},
                            {7, 439.5f, 534.5f}, {6, 202.5f, 528}, {8, 200, 378},       {9, 200, 265},
                            {10, 439, 335},      {1, 530, 83}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.tag);
        mk::Node* child = layer->getChildByTag(p.tag);
        ASSERT_NE(child, nullptr);
        // For the three toggles the button inside is measured, while the drawing order below is
        // still checked on the toggle itself.
        mk::Node* placed = p.tag == 3 || p.tag == 5 || p.tag == 7 ? toggle(layer, p.tag)->getButton() : child;
        // A position is relative to the parent, so the parent converts it to world space.
        EXPECT_EQ(placed->getParent()->convertToWorldSpace(placed->getPosition()), mk::Vec2(p.x, p.y));
        EXPECT_EQ(child->getLocalZOrder(), 10);
    }
    for (const Switch& s : SWITCHES) {
        EXPECT_TRUE(toggle(layer, s.switchTag)->isOn()) << s.name;
    }
    EXPECT_FALSE(layer->isChanged());
    // The text is common to all six switch lines, so this shows that entering with everything on
    // logs no switch at all.
    EXPECT_FALSE(logContains("オンオフ="));
}

TEST_F(ConfigLayerTest, EnteringWithMusicMutedStopsItOnceAndLeavingWritesTheMainFile) {
    gam()->bgmMain();
    // Music has to be playing first, or the -1 expected after entry would prove nothing.
    ASSERT_GE(gam()->getBgmId(), 0);
    gdm()->setBGMMute(true);
    gdm()->saveMainData();

    ConfigLayer* layer = enter();
    EXPECT_EQ(logCount("BGMオンオフ=OFF"), 1u);
    EXPECT_FALSE(logContains("BGMオンオフ=ON"));
    EXPECT_FALSE(toggle(layer, ConfigLayer::TAG_BGM_SWITCH)->isOn());
    EXPECT_TRUE(toggle(layer, ConfigLayer::TAG_VOICE_SWITCH)->isOn());
    EXPECT_EQ(gam()->getBgmId(), -1);
    // Showing the stored mute at entry already counts as a change, which is why leaving writes the
    // file here although nothing was tapped.
    EXPECT_TRUE(layer->isChanged());

    removeMainFile();
    leave(layer);
    EXPECT_EQ(stored("BgmMute"), "1");
    EXPECT_TRUE(logContains("[[[[[メイン画面に遷移]]]]]]"));
}

TEST_F(ConfigLayerTest, StoredOffStatesAreShownOffAtEntry) {
    gdm()->setVoiceMute(true);
    gdm()->setVibeOn(false);
    ConfigLayer* layer = enter();
    EXPECT_TRUE(toggle(layer, ConfigLayer::TAG_BGM_SWITCH)->isOn());
    EXPECT_FALSE(toggle(layer, ConfigLayer::TAG_VOICE_SWITCH)->isOn());
    EXPECT_FALSE(toggle(layer, ConfigLayer::TAG_VIBE_SWITCH)->isOn());
    EXPECT_EQ(logCount("Voiceオンオフ=OFF"), 1u);
    EXPECT_EQ(logCount("Vibeオンオフ=OFF"), 1u);
    // Forcing vibration off does not shake the device.
    EXPECT_TRUE(hostCalls().calls().empty());
}

// Adds the parameter to the existing fixture, so these tests keep all its helpers.
class ConfigSwitchTest : public ConfigLayerTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(ConfigSwitchTest, LogsAndStoresBothStatesAndItsBalloonFlipsIt) {
    const Switch& s = GetParam();
    ConfigLayer* layer = enter();
    tapSwitch(layer, s.switchTag);
    EXPECT_FALSE(toggle(layer, s.switchTag)->isOn());
    EXPECT_EQ(logCount(s.offLine), 1u);
    EXPECT_TRUE(layer->isChanged());

    // From here only the balloon is tapped. The switch goes off, on, off, so the off line is
    // logged twice in the end.
    tapOn(layer->getChildByTag(s.balloonTag));
    EXPECT_TRUE(toggle(layer, s.switchTag)->isOn());
    EXPECT_TRUE(logInOrder({s.offLine, s.onLine}));

    // Ends in the off state on purpose: storedWhenOff is the only value the row knows to compare
    // with.
    tapOn(layer->getChildByTag(s.balloonTag));
    EXPECT_FALSE(toggle(layer, s.switchTag)->isOn());
    EXPECT_EQ(logCount(s.offLine), 2u);
    removeMainFile();
    leave(layer);
    EXPECT_EQ(stored(s.key), s.storedWhenOff);
}

TEST_P(ConfigSwitchTest, ABalloonAloneCountsAsAChange) {
    const Switch& s = GetParam();
    ConfigLayer* layer = enter();
    tapOn(layer->getChildByTag(s.balloonTag));
    // The second tap brings the switch back to on, so the state equals that at entry, yet leaving
    // must still write the file.
    tapOn(layer->getChildByTag(s.balloonTag));
    EXPECT_TRUE(toggle(layer, s.switchTag)->isOn());
    removeMainFile();
    leave(layer);
    EXPECT_NE(stored(s.key), s.storedWhenOff);
    EXPECT_NE(stored(s.key), "<none>");
}

INSTANTIATE_TEST_SUITE_P(Switches, ConfigSwitchTest, ::testing::ValuesIn(SWITCHES),
                         [](const ::testing::TestParamInfo<Switch>& info) {
                             // Becomes the last part of the test's name, as in ".../music", so
                             // names in the table must be unique and made of letters, digits or
                             // underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ConfigLayerTest, MusicSwitchStopsAndStartsTheMainMusic) {
    // Starts with the title music so that the end of the test can tell apart resuming the old
    // track and starting the main one.
    gam()->bgmTitle();
    ConfigLayer* layer = enter();
    // Drops the sounds from before the taps. The exact list expected at the end then also shows
    // that the switch makes no sound of its own.
    clearSounds();
    tapSwitch(layer, ConfigLayer::TAG_BGM_SWITCH);
    EXPECT_EQ(gam()->getBgmId(), -1);
    EXPECT_TRUE(gdm()->isBGMMute());
    tapSwitch(layer, ConfigLayer::TAG_BGM_SWITCH);
    EXPECT_FALSE(gdm()->isBGMMute());
    EXPECT_GE(gam()->getBgmId(), 0);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"bgm_main.mp3"});
}

TEST_F(ConfigLayerTest, TurningVibrationOnShakesTheDeviceOnceAndOffDoesNot) {
    // Starts from off so that the first tap turns vibration on. The check before that tap makes
    // sure that entering made no host call.
    gdm()->setVibeOn(false);
    ConfigLayer* layer = enter();
    ASSERT_TRUE(hostCalls().calls().empty());
    tapSwitch(layer, ConfigLayer::TAG_VIBE_SWITCH);
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    EXPECT_EQ(hostCalls().calls()[0].method, "vibration");
    tapSwitch(layer, ConfigLayer::TAG_VIBE_SWITCH);
    EXPECT_EQ(hostCalls().calls().size(), 1u);
    EXPECT_FALSE(gdm()->isVibeOn());
}

TEST_F(ConfigLayerTest, LeavingWithoutAChangeLeavesTheMainFileAlone) {
    ConfigLayer* layer = enter();
    // Removed only after entering, so the file can come back only if something writes it from then
    // on.
    removeMainFile();
    leave(layer);
    EXPECT_FALSE(std::filesystem::exists(mainPath()));
    ASSERT_FALSE(playedSounds().empty());
    EXPECT_EQ(playedSounds().front(), "se_menu_2.mp3");
    EXPECT_EQ(logCount("[[[[[メイン画面に遷移]]]]]]"), 1u);
}

TEST_F(ConfigLayerTest, BackWorksOnceOnly) {
    ConfigLayer* layer = enter();
    mk::Node* back = layer->getChildByTag(ConfigLayer::TAG_BACK);
    // The place is worked out once, before the first tap, so the second tap hits the same spot
    // whatever has become of the button.
    mk::Vec2 at = centreOf(back);
    tap(at.x, at.y);
    tap(at.x, at.y);
    EXPECT_EQ(logCount("[[[[[メイン画面に遷移]]]]]]"), 1u);
    std::vector<std::string> sounds = playedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se_menu_2.mp3"), 1);
}

TEST_F(ConfigLayerTest, OfficialSiteOpensTheAddressOfTheSettings) {
    // Written before the screen is entered, so the address is in place whenever the game reads it.
    writeContent("settings.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                   "<key>OfficialSiteUrl</key><string>https://site.example.net/ears/</string>"
                                   "</dict></plist>\n");
    ConfigLayer* layer = enter();
    tapOn(layer->getChildByTag(ConfigLayer::TAG_OFFICIAL));
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    // Compares the whole call. The middle text is the JNI signature of a method that takes one
    // String and returns nothing.
    EXPECT_EQ(hostCalls().calls()[0],
              (mk::HostCall{"launchUrl",
                            "(Ljava/lang/String;)V",
                            {mk::HostCall::Argument::ofText("https://site.example.net/ears/")}}));
}

TEST_F(ConfigLayerTest, TheRecommendationButtonAndTheEmptyScreenDoNothingAndLetNothingThrough) {
    ConfigLayer* layer = enter();
    // A layer below the settings that would hear any touch the settings let through.
    int heardBelow = 0;
    auto* below = mk::Layer::create();
    auto* listener = mk::EventListenerTouchOneByOne::create();
    // Returning true claims the touch. The counter goes up first, so any touch that gets this far
    // is noticed.
    listener->onTouchBegan = [&heardBelow](mk::Touch*, mk::Event*) {
        ++heardBelow;
        return true;
    };
    mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              below);
    layer->getParent()->addChild(below, -1);
    runFrames(1);
    clearLog();

    tapOn(layer->getChildByTag(ConfigLayer::TAG_OSUSUME));
    tap(600, 1000);
    EXPECT_EQ(heardBelow, 0);
    EXPECT_TRUE(hostCalls().calls().empty());
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_FALSE(layer->isChanged());
    // Neither tap may lead to another screen.
    EXPECT_EQ(mk::Director::getInstance()->getRunningScene(), layer->getParent());
}

TEST_F(ConfigLayerTest, CreditsListEveryLineInTableOrderAndCloseWithTheirSound) {
    ConfigLayer* layer = enter();
    tapOn(layer->getChildByTag(ConfigLayer::TAG_CREDIT));
    auto* popup = layer->getChildByTag<CreditPop>(ConfigLayer::TAG_CREDIT_POP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 30);
    // Gives the popup time to open before its contents are measured.
    runSeconds(1.0);

    auto* list = popup->getPopup()->getChildByTag<mk::ListView>(CreditPop::TAG_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), mk::Size(570, 650));
    EXPECT_FALSE(list->isBounceEnabled());
    mk::Rect frame = list->getBoundingBox();
    EXPECT_EQ(mk::Vec2(frame.getMidX(), frame.getMidY()), mk::Vec2(306, 442));

    std::vector<std::string> lines = gdm()->getPlistCreditText();
    ASSERT_FALSE(lines.empty());
    // Must stop the test on a mismatch, because the loop uses one index for both the cells and the
    // lines.
    ASSERT_EQ(list->getItems().size(), lines.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        mk::Node* cell = list->getItem(ssize_t(row));
        EXPECT_EQ(cell->getContentSize(), mk::Size(570, 40));
        ASSERT_EQ(cell->getChildrenCount(), 1u);
        // The cast is unchecked and relies on the label being the cell's only child.
        auto* label = static_cast<mk::Label*>(cell->getChildren()[0]);
        EXPECT_EQ(label->getString(), lines[row]);
        // Anchored at its left middle, the label spans x 5 to 570, up to the cell's right edge,
        // and y 0.5 to 39.5, centred in the row of 40.
        EXPECT_EQ(label->getPosition(), mk::Vec2(5, 20));
        EXPECT_EQ(label->getAnchorPoint(), mk::Vec2(0, 0.5f));
        EXPECT_EQ(label->getDimensions(), mk::Size(565, 39));
        EXPECT_EQ(label->getFontSize(), 28);
        EXPECT_EQ(label->getTextColor(), (mk::Color4B{0, 0, 0, 255}));
    }

    // The popup is modal: the switches below do not hear a tap.
    tapSwitch(layer, ConfigLayer::TAG_BGM_SWITCH);
    EXPECT_TRUE(toggle(layer, ConfigLayer::TAG_BGM_SWITCH)->isOn());

    clearSounds();
    tapOn(popup->getCloseButton());
    // Closing takes time, so the popup is looked for only after a second.
    runSeconds(1.0);
    EXPECT_EQ(layer->getChildByTag(ConfigLayer::TAG_CREDIT_POP), nullptr);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_menu_2.mp3"});
}

TEST_F(ConfigLayerTest, AnEmptyCreditTableGivesAnEmptyList) {
    writeContent("db_credit.plist",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                 "<key>credit</key><array/></dict></plist>\n");
    ConfigLayer* layer = enter();
    tapOn(layer->getChildByTag(ConfigLayer::TAG_CREDIT));
    auto* popup = layer->getChildByTag<CreditPop>(ConfigLayer::TAG_CREDIT_POP);
    ASSERT_NE(popup, nullptr);
    auto* list = popup->getPopup()->getChildByTag<mk::ListView>(CreditPop::TAG_LIST);
    // An empty table still has to give a popup with a list in it, only without rows.
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(ConfigLayerTest, NavigationOpensTheSettings) {
    gts()->toConfigScene();
    // Waits for the change of scene, so that the running scene is the one with the settings layer
    // as its only child.
    runSeconds(1.5);
    mk::Scene* running = mk::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<ConfigLayer*>(running->getChildren()[0]), nullptr);
    EXPECT_TRUE(logContains("[[[[[設定画面に遷移]]]]]]"));
}
