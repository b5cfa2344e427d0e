/*
 * Checks the collection list screen, which opens with a catch in milligrams and the index of a new
 * piece, where -1 stands for none. Tests prepare the store, open the screen and step frames while
 * totals count up, levels open or a piece is revealed, then compare slots, labels, sounds and
 * messages. Touches and menu buttons are held back until such a sequence has finished. Progress is
 * also read back from disk through reloadDB, because the screen has to store results before it
 * shows them. The sharing tests follow the handover to the host and its answer through a custom
 * event.
 */
#include "ResultsTest.h"

#include "mk/base/RefPtr.h"
#include "mk/events/EventDispatcher.h"
#include "mk/nodes/Scene.h"
#include "sharing/SNSController.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using results_test::ResultsTest;

class ListItemLayerTest : public ResultsTest {
protected:
    // Binary mode keeps the bytes unaltered for comparison. A file that cannot be opened gives an
    // empty string, not an error.
    std::string fileBytes(const std::string& name) const {
        std::ifstream in(writableDir() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    /// Writes the store as it is now to both files, so a test starts from them on disk.
    void saveAll() {
        // The log is cleared after saving, so a later search for "Data Save" finds the screen's
        // own saves and not this one.
        gdm()->saveDataAll();
        clearLog();
    }

    // Slots count from 0 to 5, the same index the store uses for owned pieces.
    static mk::Sprite* slot(ListItemLayer* layer, int index) {
        return layer->getSlotSprites()[std::size_t(index)];
    }

    // Takes the first label among the slot's children, so a second label put in front of the
    // caption would change the result.
    static std::string caption(ListItemLayer* layer, int index) {
        for (mk::Node* child : slot(layer, index)->getChildren()) {
            if (auto* label = dynamic_cast<mk::Label*>(child)) {
                return label->getString();
            }
        }
        return "<no caption>";
    }

    static std::string labelText(ListItemLayer* layer, int tag) { return textOf(layer->getChildByTag(tag)); }

    // True when all four buttons are enabled. False says that at least one is off, not that they
    // all are.
    static bool menuEnabled(ListItemLayer* layer) {
        bool all = true;
        for (int tag : {ListItemLayer::TAG_LEFT, ListItemLayer::TAG_RIGHT, ListItemLayer::TAG_BACK,
                        ListItemLayer::TAG_TWITTER}) {
            all = all && layer->getChildByTag<mk::Button>(tag)->isEnabled();
        }
        return all;
    }

    // The wait layer hangs on the running scene and not on the list layer, so it has to be looked
    // up there. Null when no post is pending.
    static mk::Node* waitLayer() {
        return mk::Director::getInstance()->getRunningScene()->getChildByTag(ListItemLayer::TAG_WAIT);
    }

    // Plays the part of the host reporting that its posting screen has closed, then runs a frame
    // before the caller checks the result.
    void dispatchWaitTwitter() {
        mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ce_WaitTwitter");
        runFrames(1);
    }
};

// The unit changes at each factor of 1000 from milligrams up to tonnes. Below 1000 the number
// stays whole; above, trailing zeros go but one decimal remains: 1000 gives "1.0g", 1250 gives
// "1.25g" and 1005 gives "1.005g".
TEST_F(ListItemLayerTest, FormatGShowsEverySignificantDecimal) {
    struct Case {
        // 64 bits are needed: 2500000001 is already past the largest 32-bit signed value,
        // 2147483647.
        long long mg;
        const char* text;
    };
    const Case cases[] = {
        {0, "0mg"},
        {999, "999mg"},
        {1000, "1.0g"},
        {1250, "1.25g"},
        {1050, "1.05g"},
        {1005, "1.005g"},
        {999999, "999.999g"},
        {2000000, "2.0kg"},
        {1013327, "1.013327kg"},
        {1000000000, "1.0トン"},
        {2500000001LL, "2.500000001トン"},
        {999999999999999LL, "999999.999999999トン"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListItemLayer::formatG(c.mg), c.text) << c.mg;
    }
}

// The two totals come out as longer texts than the best, so they have to be drawn smaller to fit
// on one line. The best fits at full size, but its limit is the left edge of the share button.
TEST_F(ListItemLayerTest, TotalsInTonnesShrinkOnOneLineInsideThePanel) {
    gdm()->setTotalKusoAll(12345678901LL);
    gdm()->setTotalKusoStage(1, 12345678901LL);
    gdm()->setBestKuso(2123456789);
    ListItemLayer* layer = showList(-1, -1);
    runSeconds(1.0);
    mk::Rect share = layer->getChildByTag(ListItemLayer::TAG_TWITTER)->getBoundingBox();
    struct Case {
        int tag;
        const char* text;
        float right;
        bool shrinks;
    };
    const Case cases[] = {{ListItemLayer::TAG_TOTAL_STAGE, "12.345678901トン", 610, true},
                          {ListItemLayer::TAG_TOTAL_ALL, "12.345678901トン", 610, true},
                          {ListItemLayer::TAG_BEST, "2.123456789トン", share.getMinX(), false}};
    for (const Case& c : cases) {
        auto* label = layer->getChildByTag<mk::Label>(c.tag);
        EXPECT_EQ(label->getString(), c.text);
        // 25 is the nominal size, so a smaller drawn size means the label shrank itself to fit.
        EXPECT_EQ(label->getDrawnFontSize() < 25.0f, c.shrinks) << c.text;
        EXPECT_LE(label->getBoundingBox().getMaxX(), c.right) << c.text;
        // Line index 1 is the second line; an origin of zero there means that no second line was
        // laid out.
        EXPECT_EQ(label->getLineOrigin(1), mk::Vec2(0, 0)) << c.text << " wraps";
    }
    // The best's row is beside the share button.
    EXPECT_LT(layer->getChildByTag(ListItemLayer::TAG_BEST)->getBoundingBox().getMinY(), share.getMaxY());
    // A short total keeps its size.
    gdm()->setBestKuso(900);
    ListItemLayer* shortBest = showList(-1, -1);
    EXPECT_FLOAT_EQ(shortBest->getChildByTag<mk::Label>(ListItemLayer::TAG_BEST)->getDrawnFontSize(), 25.0f);
}

// With -1 for both arguments there is no catch and no new piece, and the log shows the amount
// taken as 0. The screen just displays the totals, so both files must stay byte for byte the same.
TEST_F(ListItemLayerTest, OpenedFromTheMenuItRecordsNothingAndPopsSixFrames) {
    gdm()->setTotalKusoAll(1250);
    gdm()->setTotalKusoStage(1, 1000);
    gdm()->setBestKuso(900);
    saveAll();
    std::string main = fileBytes("Mimi_data_main");
    std::string game = fileBytes("Mimi_data_game");
    clearSounds();
    ListItemLayer* layer = showList(-1, -1);
    EXPECT_TRUE(logContains("List表示init:累積量[0]:新規アイテム[-1]"));
    EXPECT_TRUE(layer->isTouchAccepted());
    EXPECT_TRUE(menuEnabled(layer));
    runSeconds(1.0);
    EXPECT_EQ(soundCount("se_itempo.mp3"), 6u);
    // Equal to the count of pops above, which proves that no other sound was played.
    EXPECT_EQ(playedSounds().size(), 6u);
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_TOTAL_ALL), "1.25g");
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_TOTAL_STAGE), "1.0g");
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_BEST), "900mg");
    EXPECT_EQ(logCount("Data Save"), 0u);
    EXPECT_EQ(fileBytes("Mimi_data_main"), main);
    EXPECT_EQ(fileBytes("Mimi_data_game"), game);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(slot(layer, i)->getScale(), 1.0f);
    }
}

// Slot i of a normal page is openable once the level reaches i, so level 2 covers slots 0 to 2.
// Owning wins over the level: slot 4 is above level 2 and still shows as owned.
TEST_F(ListItemLayerTest, APageShowsOwnedOpenableAndLockedSlots) {
    gdm()->setItemUnlock(1, 2);
    own(1, 1, {0, 4});
    ListItemLayer* layer = showList(-1, -1);
    const char* frames[] = {"flame_icon.png",     "flame_icon_no.png", "flame_icon_no.png",
                            "flame_icon_no2.png", "flame_icon.png",    "flame_icon_no2.png"};
    std::vector<std::string> names = gdm()->getPlistItemNames(1, 1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shows(slot(layer, i), frames[i]));
        bool owned = i == 0 || i == 4;
        // Openable and locked slots hide the name alike; the frame is what tells them apart.
        EXPECT_EQ(caption(layer, i), owned ? names[std::size_t(i)] : "？？？？？？");
        EXPECT_EQ(slot(layer, i)->getLocalZOrder(), 10);
    }
    EXPECT_EQ(slot(layer, 4)->getPosition(), mk::Vec2(320, 300));
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_NAME), gdm()->getPlistStageName(1));
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_CAR), "1号車");
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_LOVELOVE), "");
    EXPECT_FALSE(layer->getChildByTag(ListItemLayer::TAG_LOCK)->isVisible());
    // The member's total follows its caption, which follows the name.
    mk::Node* name = layer->getChildByTag(ListItemLayer::TAG_TOTAL_NAME);
    mk::Node* words = layer->getChildByTag(ListItemLayer::TAG_TOTAL_CAPTION);
    mk::Node* total = layer->getChildByTag(ListItemLayer::TAG_TOTAL_STAGE);
    // Each label starts where the one before it ends, so a longer name pushes both the caption and
    // the total to the right.
    EXPECT_FLOAT_EQ(words->getPositionX(), name->getPositionX() + name->getContentSize().width);
    EXPECT_FLOAT_EQ(total->getPositionX(), words->getPositionX() + words->getContentSize().width);
    EXPECT_FLOAT_EQ(total->getPositionY(), 831);
}

// Seven members with two areas each make fourteen pages, ordered by member and then area. A step
// left from the first page lands on member 7, area 2.
TEST_F(ListItemLayerTest, PagesRunThroughEveryMemberAndAreaAndWrapAround) {
    gdm()->setItemUnlock(7, 11);
    ListItemLayer* layer = showList(-1, -1);
    clearSounds();
    tapChild(layer, ListItemLayer::TAG_LEFT);
    EXPECT_EQ(layer->getPageStage(), 7);
    EXPECT_EQ(layer->getPageArea(), 2);
    EXPECT_EQ(soundCount("se_mya.mp3"), 1u);
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_CAR), "7号車");
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_LOVELOVE), "(ラブラブ)");
    // A LoveLove page stays locked until its area opens, whatever the level.
    EXPECT_TRUE(layer->getChildByTag(ListItemLayer::TAG_LOCK)->isVisible());
    // The member's icon is dimmed while the page is locked and returns to 255 once the area opens.
    EXPECT_EQ(layer->getChildByTag(ListItemLayer::TAG_ICON)->getOpacity(), 100);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(shows(slot(layer, i), "flame_icon_no2.png")) << i;
    }
    EXPECT_TRUE(shows(layer->getChildByTag<mk::Sprite>(ListItemLayer::TAG_ICON), "btn_stage0702.png"));

    tapChild(layer, ListItemLayer::TAG_RIGHT);
    EXPECT_EQ(layer->getPageStage(), 1);
    EXPECT_EQ(layer->getPageArea(), 1);
    tapChild(layer, ListItemLayer::TAG_RIGHT);
    EXPECT_EQ(layer->getPageStage(), 1);
    EXPECT_EQ(layer->getPageArea(), 2);
    // From the second page, thirteen more steps complete the round of fourteen and arrive at the
    // first page.
    for (int step = 0; step < 13; ++step) {
        tapChild(layer, ListItemLayer::TAG_RIGHT);
    }
    EXPECT_EQ(layer->getPageStage(), 1);
    EXPECT_EQ(layer->getPageArea(), 1);

    // An open LoveLove page shows its openable pieces from level 6 on.
    gdm()->setStageUnlock(7, true);
    // Going back to the page makes it read the store again, so an unlock set while the screen is
    // open takes effect here.
    tapChild(layer, ListItemLayer::TAG_LEFT);
    EXPECT_FALSE(layer->getChildByTag(ListItemLayer::TAG_LOCK)->isVisible());
    EXPECT_EQ(layer->getChildByTag(ListItemLayer::TAG_ICON)->getOpacity(), 255);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(shows(slot(layer, i), "flame_icon_no.png")) << i;
    }
}

// The layer is not put into a scene in this test, so the RefPtr is what keeps it alive while its
// labels are read.
TEST_F(ListItemLayerTest, TheHeaderStandsInPlaceBeforeThePageIsBuilt) {
    gdm()->setStageNum(3);
    gdm()->setTotalKusoStage(3, 1250);
    // Not yet on screen: the page is built only once the entry fade has ended.
    mk::RefPtr<ListItemLayer> layer(ListItemLayer::create());
    mk::Node* name = layer->getChildByTag(ListItemLayer::TAG_TOTAL_NAME);
    mk::Node* caption = layer->getChildByTag(ListItemLayer::TAG_TOTAL_CAPTION);
    mk::Node* total = layer->getChildByTag(ListItemLayer::TAG_TOTAL_STAGE);
    EXPECT_EQ(textOf(name), gdm()->getPlistStageName(3));
    // Without a measured width the caption would sit at 230 and the position check below would
    // pass for an empty name.
    EXPECT_GT(name->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(caption->getPositionX(), 230.0f + name->getContentSize().width);
    EXPECT_FLOAT_EQ(caption->getPositionY(), 831.0f);
    EXPECT_FLOAT_EQ(total->getPositionX(), caption->getPositionX() + caption->getContentSize().width);
    EXPECT_FLOAT_EQ(total->getPositionY(), 831.0f);
    EXPECT_EQ(textOf(total), "1.25g");
    // A normal area is always open: no lock over the member while the screen fades in.
    EXPECT_FALSE(layer->getChildByTag(ListItemLayer::TAG_LOCK)->isVisible());
}

// The count runs in steps of 1600000 / 30 = 53333. The thresholds passed are 500000, 1000000 and
// 1500000, first exceeded at steps 10, 19 and 29, which show 533330, 1013327 and 1546657
// milligrams.
TEST_F(ListItemLayerTest, ACatchPassingThreeThresholdsOpensOneLevelPerTick) {
    saveAll();
    ListItemLayer* layer = showList(1600000, -1);
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_TOTAL_STAGE), "0mg") << "the count starts from before";
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_BEST), "0mg");
    clearSounds();
    // Each level opens on the tick whose shown total first passes the threshold: the step is 53,333.
    const char* raisedAt[] = {"533.33g", "1.013327kg", "1.546657kg"};
    std::size_t level = 0;
    // The limit of 300 frames ends the loop if the screen stops making progress; the assertion
    // after it then fails.
    for (int frame = 0; frame < 300 && !layer->isTouchAccepted(); ++frame) {
        runFrames(1);
        // The raise sound is used as a counter: the number heard so far is the level reached.
        std::size_t now = soundCount("se_decide2.mp3");
        if (now != level) {
            ASSERT_EQ(now, level + 1) << "one level per tick";
            EXPECT_EQ(labelText(layer, ListItemLayer::TAG_TOTAL_STAGE), raisedAt[level]);
            // Level n opens slot n of a normal page, because slot 0 is openable from level 0.
            EXPECT_TRUE(shows(slot(layer, int(now)), "flame_icon_no.png"));
            level = now;
        }
    }
    EXPECT_EQ(level, 3u);
    ASSERT_TRUE(layer->isTouchAccepted());
    EXPECT_TRUE(menuEnabled(layer));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(shows(slot(layer, i), "flame_icon_no.png")) << i;
    }
    EXPECT_TRUE(shows(slot(layer, 4), "flame_icon_no2.png"));
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_TOTAL_ALL), "1.6kg");
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_TOTAL_STAGE), "1.6kg");
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_BEST), "1.6kg");
    EXPECT_GE(soundCount("se_count.mp3"), 60u);

    // Read back from the files, so the totals, the best and the level are proved stored and not
    // just displayed.
    GameDM* disk = reloadDB();
    EXPECT_EQ(disk->getTotalKusoAll(), 1600000);
    EXPECT_EQ(disk->getTotalKusoStage(1), 1600000);
    EXPECT_EQ(disk->getBestKuso(), 1600000);
    EXPECT_EQ(disk->getItemUnlock(1), 3);
}

// A total has to exceed its threshold. 3999999 + 1 equals 4000000 and stays at level 6, while
// 3999999 + 2 reaches level 7. Past level 11 nothing more opens, however large the total.
TEST_F(ListItemLayerTest, ThresholdsAreStrictAndTheTopLevelStays) {
    struct Case {
        long long total;
        int level;
        int area;
        int size;
        int expected;
        // Raise sounds expected. A level whose piece lies on the other area's page makes none, so
        // level 7 gives 0 on area 1 and 1 on area 2.
        std::size_t flashes;
    };
    const Case cases[] = {
        {0, 0, 1, 500000, 0, 0},
        {0, 0, 1, 500001, 1, 1},
        // Level 6 opens a LoveLove piece: nothing to show on a normal page.
        {2900000, 5, 1, 200000, 6, 0},
        {3999999, 6, 1, 1, 6, 0},
        {3999999, 6, 1, 2, 7, 0},
        {3999999, 6, 2, 2, 7, 1},
        {90000000, 11, 1, 1000000, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + "+" + std::to_string(c.size));
        play(2, c.area);
        // The LoveLove page shows its slots as locked while its area is closed, so the area is
        // opened for the cases that play it.
        gdm()->setStageUnlock(2, true);
        // Every case writes its full starting state, because the case before has left its own
        // totals and level in the store.
        gdm()->setTotalKusoAll(c.total);
        gdm()->setTotalKusoStage(2, c.total);
        gdm()->setItemUnlock(2, c.level);
        clearSounds();
        ListItemLayer* layer = showList(c.size, -1);
        // The checks have to wait for the count to finish, since levels open along the way.
        ASSERT_TRUE(runUntilIdle(layer));
        EXPECT_EQ(gdm()->getItemUnlock(2), c.expected);
        EXPECT_EQ(soundCount("se_decide2.mp3"), c.flashes);
        // Memory is compared first and the files second, so a level that was raised but not saved
        // is noticed.
        EXPECT_EQ(reloadDB()->getItemUnlock(2), c.expected);
    }
    EXPECT_EQ(CatchRecord::unlockThreshold(6), 3000000);
    EXPECT_EQ(CatchRecord::unlockThreshold(7), 4000000);
    EXPECT_EQ(CatchRecord::unlockThreshold(11), 8000000);
}

// 999999999999000 + 2000 would pass fifteen digits, so the sum stops at 999999999999999. The
// member's total is capped in the same way, and the catch of 2000 leaves the best of 5000 alone.
TEST_F(ListItemLayerTest, TotalsStopAtTheCapAndASmallerCatchKeepsTheBest) {
    gdm()->setTotalKusoAll(999999999999000LL);
    gdm()->setTotalKusoStage(1, 999999999999990LL);
    gdm()->setBestKuso(5000);
    ListItemLayer* layer = showList(2000, -1);
    ASSERT_TRUE(runUntilIdle(layer));
    GameDM* disk = reloadDB();
    EXPECT_EQ(disk->getTotalKusoAll(), 999999999999999LL);
    EXPECT_EQ(disk->getTotalKusoStage(1), 999999999999999LL);
    EXPECT_EQ(disk->getBestKuso(), 5000);
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_BEST), "5.0g");
    EXPECT_EQ(labelText(layer, ListItemLayer::TAG_TOTAL_ALL), "999999.999999999トン");
}

// A catch of 0 with piece 2 skips the count-up and goes to the reveal. Level 3 makes slot 2
// openable beforehand, so it has a frame to change from.
TEST_F(ListItemLayerTest, ANewPieceIsStoredThenRevealed) {
    play(4, 1);
    gdm()->setItemUnlock(4, 3);
    saveAll();
    clearSounds();
    ListItemLayer* layer = showList(0, 2);
    EXPECT_TRUE(logContains("List表示init:累積量[0]:新規アイテム[2]"));
    EXPECT_TRUE(reloadDB()->isItemGet(4, 1, 2)) << "stored before the reveal";
    // Already on disk, yet still drawn as not owned: the picture changes later, in the reveal.
    EXPECT_TRUE(shows(slot(layer, 2), "flame_icon_no.png"));
    EXPECT_FALSE(layer->isTouchAccepted());
    runSeconds(1.2);
    EXPECT_TRUE(logInOrder({"[[setNewItem]]", "[[replaceItem]]"}));
    EXPECT_TRUE(shows(slot(layer, 2), "flame_icon.png"));
    EXPECT_EQ(caption(layer, 2), gdm()->getPlistItemNames(4, 1)[2]);
    EXPECT_EQ(soundCount("se_decide1.mp3"), 1u);
    // The slots do not pop in one by one when a new piece is shown; that belongs to opening from
    // the menu.
    EXPECT_EQ(soundCount("se_itempo.mp3"), 0u);
    ASSERT_TRUE(runUntilIdle(layer));
    EXPECT_TRUE(boxesOn(layer).empty()) << "one piece does not complete the collection";
    EXPECT_EQ(gdm()->getStageClear(4), 0);
}

// One way of completing stage 5. The clear values hold 1 for the normal area and 2 for LoveLove,
// so 3 means both.
struct Completion {
    const char* name;
    int area;
    int clearBefore;
    // Given to each of the six other stages; it decides whether stage 5 is the last one missing.
    int otherStagesClear;
    int clearAfter;
    // Whether the first message ends with the line about the LoveLove stage having opened.
    bool lovelove;
    // Text of the message for all members together, or null when none is expected.
    const char* secondBox;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// Completion. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Completion& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the list fixture, so the cases can use its helpers.
class CompletionTest : public ListItemLayerTest, public ::testing::WithParamInterface<Completion> {};

// Hands in the sixth piece of a collection, then checks the message, the files and the release of
// the screen in that order. The files are read while the message is still open, so the result
// cannot depend on the player closing it.
TEST_P(CompletionTest, CompletingACollectionClearsTheStageAndSaysSo) {
    const Completion& c = GetParam();
    for (int stage = 1; stage <= 7; ++stage) {
        gdm()->setStageClear(stage, stage == 5 ? c.clearBefore : c.otherStagesClear);
    }
    play(5, c.area);
    gdm()->setStageUnlock(5, c.area == 2);
    gdm()->setItemUnlock(5, 11);
    // Index 2 is left out and handed in below, which makes it the piece that completes the six.
    own(5, c.area, {0, 1, 3, 4, 5});
    saveAll();
    ListItemLayer* layer = showList(0, 2);
    runSeconds(2.0);
    std::vector<QxMsgbox*> boxes = boxesOn(layer);
    // One box at a time: where a second message is due, it must not be open until the first is
    // closed.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getLocalZOrder(), 500);
    std::string name = gdm()->getPlistStageName(5) + (c.area == 2 ? "(ラブラブ)" : "");
    std::string expected = "おめでとうございます！\n" + name +
                           "ステージをコンプリートしました！\n新たな「ごほうび」が解放されました！" +
                           (c.lovelove ? "\nラブラブステージが解放されました！" : "");
    EXPECT_EQ(boxText(boxes[0]), expected);
    EXPECT_FALSE(layer->isTouchAccepted());

    GameDM* disk = reloadDB();
    // Completing an area adds its flag to the old value: 2 before and a normal completion give 3.
    EXPECT_EQ(disk->getStageClear(5), c.clearAfter);
    EXPECT_TRUE(disk->getStageUnlock(5));
    EXPECT_TRUE(disk->isItemGet(5, c.area, 2));

    tapOk(boxes[0]);
    if (c.secondBox) {
        boxes = boxesOn(layer);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxText(boxes[0]), c.secondBox);
        // Touches stay refused between the two messages; releasing them after the first would let
        // the player act beneath the second.
        EXPECT_FALSE(layer->isTouchAccepted());
        tapOk(boxes[0]);
    }
    EXPECT_TRUE(boxesOn(layer).empty());
    EXPECT_TRUE(layer->isTouchAccepted());
    EXPECT_TRUE(menuEnabled(layer));
}

// Stops two frames after opening, before the reveal. The piece, the clear value and the opened
// LoveLove stage must all be stored by then, or quitting during the animation would lose the
// completion.
TEST_F(ListItemLayerTest, ACompletionIsOnDiskBeforeItsRevealSoQuittingThenKeepsIt) {
    play(5, 1);
    gdm()->setItemUnlock(5, 11);
    own(5, 1, {0, 1, 3, 4, 5});
    saveAll();
    showList(0, 2);
    runFrames(2); // the reveal and its message are still to come
    GameDM* disk = reloadDB();
    EXPECT_EQ(disk->getStageClear(5), 1);
    EXPECT_TRUE(disk->getStageUnlock(5));
    EXPECT_TRUE(disk->isItemGet(5, 1, 2));
}

// The screen turns the piece into -1 because it is owned already. Adding the area's 1 a second
// time would make the value 2, which stands for LoveLove cleared and normal not.
TEST_F(ListItemLayerTest, APieceHandedInAgainOnAFullCollectionDoesNotCountTheAreaTwice) {
    play(5, 1);
    gdm()->setItemUnlock(5, 11);
    gdm()->setStageClear(5, 1);
    own(5, 1, {0, 1, 2, 3, 4, 5});
    saveAll();
    ListItemLayer* layer = showList(0, 2);
    EXPECT_TRUE(logContains("List表示init:累積量[0]:新規アイテム[-1]")) << "nothing new to reveal";
    ASSERT_TRUE(runUntilIdle(layer));
    EXPECT_EQ(reloadDB()->getStageClear(5), 1);
    EXPECT_TRUE(boxesOn(layer).empty());
}

// Expected when stage 5 is the last of the seven to gain flag 1; the text below it goes with flag
// 2.
const char* const ALL_NORMAL =
    "メンバー全員の普通ステージをクリアしました！\n新たな「ごほうび」が解放されました！";
const char* const ALL_LOVELOVE =
    "メンバー全員のラブラブステージをクリアしました！\n新たな「ごほうび」が解放されました！";

// The first three cases leave other members unfinished, so no second message follows. In LastOfAll
// the LoveLove flag was complete beforehand, so just the normal message appears although every
// stage ends at 3.
INSTANTIATE_TEST_SUITE_P(Collections, CompletionTest,
                         ::testing::Values(Completion{"Normal", 1, 0, 0, 1, true, nullptr},
                                           Completion{"NormalAfterLoveLove", 1, 2, 0, 3, false, nullptr},
                                           Completion{"LoveLove", 2, 1, 0, 3, false, nullptr},
                                           Completion{"LastNormal", 1, 0, 1, 1, true, ALL_NORMAL},
                                           Completion{"LastLoveLove", 2, 1, 2, 3, false, ALL_LOVELOVE},
                                           Completion{"LastOfAll", 1, 2, 3, 3, false, ALL_NORMAL}),
                         [](const ::testing::TestParamInfo<Completion>& info) {
                             // Becomes the end of the test's name, so each must be unique and made
                             // of letters and digits.
                             return std::string(info.param.name);
                         });

// Slot 1 is the one owned piece. A tap on an unowned slot opens nothing, and while the panel is up
// the menu buttons are off, so the closing touch cannot press one.
TEST_F(ListItemLayerTest, AnOwnedSlotOpensItsInformationAndAnyTouchClosesIt) {
    own(1, 1, {1});
    ListItemLayer* layer = showList(-1, -1);
    runSeconds(1.0);
    clearSounds();
    tap(132, 500); // slot 0, not owned
    EXPECT_EQ(layer->getChildByTag(ListItemLayer::TAG_INFO), nullptr);
    tap(320, 500);
    mk::Node* panel = layer->getChildByTag(ListItemLayer::TAG_INFO);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getLocalZOrder(), 50);
    EXPECT_EQ(textOf(panel->getChildByTag(ListItemLayer::TAG_INFO_NAME)), gdm()->getPlistItemNames(1, 1)[1]);
    EXPECT_EQ(textOf(panel->getChildByTag(ListItemLayer::TAG_INFO_TEXT)), gdm()->getPlistItemTexts(1, 1)[1]);
    // Files count pieces from 1, so slot index 1 shows the picture ending in 02.
    EXPECT_TRUE(
        shows(panel->getChildByTag<mk::Sprite>(ListItemLayer::TAG_INFO_PICTURE), "s_mimikuso010102.png"));
    EXPECT_EQ(soundCount("se_count.mp3"), 1u);
    EXPECT_FALSE(menuEnabled(layer));
    runSeconds(0.4);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);

    tap(600, 1000);
    runSeconds(0.3);
    // The panel is hidden, not removed, so the pointer taken when it opened is still good here.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(menuEnabled(layer));
}

// The tap puts up the wait layer first, and one frame later the picture is on disk and the host is
// called. The screen then stays blocked until the host's event comes, however long that takes.
TEST_F(ListItemLayerTest, TheScreenshotPostWaitsForTheHost) {
    gdm()->setBestKuso(1500);
    gdm()->setTotalKusoAll(15000000);
    gdm()->setTotalKusoStage(1, 4000000);
    ListItemLayer* layer = showList(-1, -1);
    runSeconds(1.0);
    // Earlier host calls are dropped, so the single call counted below is the post.
    hostCalls().clear();
    tapChild(layer, ListItemLayer::TAG_TWITTER);
    ASSERT_NE(waitLayer(), nullptr);
    EXPECT_EQ(waitLayer()->getLocalZOrder(), 100);
    EXPECT_FALSE(layer->isTouchAccepted());
    EXPECT_FALSE(menuEnabled(layer));
    runFrames(1);
    std::string path = writableDir() + "screenshot_mimi.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // Has to be an ASSERT, because the next line indexes the first call.
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    const mk::HostCall& call = hostCalls().calls()[0];
    EXPECT_EQ(call.method, "launchTwitter");
    EXPECT_EQ(call.arguments[0].text, SNSController::makeText(5, 1, 1, 1500, 15000000, 4000000, 0));
    EXPECT_EQ(call.arguments[1].text, path);
    // A second passes without an answer, to show that the wait does not end by itself.
    runSeconds(1.0);
    EXPECT_NE(waitLayer(), nullptr) << "the wait lasts until the host's posting screen closes";

    dispatchWaitTwitter();
    EXPECT_EQ(waitLayer(), nullptr);
    EXPECT_TRUE(layer->isTouchAccepted());
    EXPECT_TRUE(menuEnabled(layer));
}

TEST_F(ListItemLayerTest, AScreenshotThatCannotBeSavedGivesTheScreenBack) {
    // A folder in the picture's place can be neither removed nor written over.
    std::filesystem::create_directories(writableDir() + "screenshot_mimi.png/keep");
    ListItemLayer* layer = showList(-1, -1);
    runSeconds(1.0);
    hostCalls().clear();
    tapChild(layer, ListItemLayer::TAG_TWITTER);
    runFrames(1);
    EXPECT_TRUE(logContains("screenshot not saved"));
    // No call went out, so no answer will come to lift the wait; the screen has to release itself
    // on this path.
    EXPECT_EQ(waitLayer(), nullptr);
    EXPECT_TRUE(layer->isTouchAccepted());
    EXPECT_TRUE(menuEnabled(layer));
    EXPECT_TRUE(hostCalls().calls().empty());
}

// The event arrives during a count-up, with no post pending. If it were obeyed, touches and
// buttons would come back while the totals are still running.
TEST_F(ListItemLayerTest, TheHostsAnswerOutsideAPostChangesNothing) {
    ListItemLayer* layer = showList(1000000, -1);
    dispatchWaitTwitter();
    EXPECT_FALSE(layer->isTouchAccepted()) << "the count-up still holds the screen";
    EXPECT_FALSE(menuEnabled(layer));
    EXPECT_TRUE(runUntilIdle(layer));
}

TEST_F(ListItemLayerTest, BackReturnsToTheMainGame) {
    ListItemLayer* layer = showList(-1, -1);
    runSeconds(1.0);
    clearSounds();
    tapChild(layer, ListItemLayer::TAG_BACK);
    EXPECT_TRUE(logContains("[[[[[メイン画面に遷移]]]]]]"));
    EXPECT_EQ(soundCount("se_menu_2.mp3"), 1u);
    // The list's sheet and the piece pictures of the page are both given back as the screen is
    // left.
    EXPECT_FALSE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_list_item.plist"));
    EXPECT_FALSE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_smimikuso0101.plist"));
    // A second tap while leaving must not start another change of screen, so the log line stays at
    // one.
    tapChild(layer, ListItemLayer::TAG_BACK);
    EXPECT_EQ(logCount("[[[[[メイン画面に遷移]]]]]]"), 1u);
}

} // namespace
