/*
 * Follows a won prize by way of navigation from the result screen to the collection, and checks
 * the game data on disk along the way. A test sets the stage, area and totals, runs an empty
 * scene, opens the result screen with toSccessScene and taps OK to go on. The data is read through
 * a GameDM made on the side while the result shows, and through reloadDB at the end. Weights are
 * drawn, so expected totals are computed from the weight the screen reports.
 */
#include "ResultsTest.h"

#include "app/TransScenes.h"
#include "results/ListMimigeLayer.h"

#include <algorithm>

namespace {

using results_test::ResultsTest;

class ResultFlowTest : public ResultsTest {
protected:
    // Gives the first child of the running scene as a T. The result is null if no scene runs, the
    // scene is empty or the child is of another type, so callers assert it before use.
    template <class T> static T* screen() {
        mk::Scene* running = mk::Director::getInstance()->getRunningScene();
        return running && !running->getChildren().empty() ? dynamic_cast<T*>(running->getChildren().front())
                                                          : nullptr;
    }
};

// However the player leaves the result screen, the catch is on disk once: it is written as the screen
// shows it, and the collection that OK opens only counts it up.
TEST_F(ResultFlowTest, AWeightIsOnDiskFromTheResultScreenOnAndCountedOnceHoweverThePlayerLeaves) {
    enum class Leave { QUIT_THERE, BACKGROUND_THEN_OK, OK_THEN_QUIT_DURING_THE_COUNT };
    for (Leave leave : {Leave::QUIT_THERE, Leave::BACKGROUND_THEN_OK, Leave::OK_THEN_QUIT_DURING_THE_COUNT}) {
        SCOPED_TRACE(int(leave));
        play(3, 1);
        gdm()->setTotalKusoAll(7000000);
        // With 400,000 stored, the stage passes the threshold only on a catch above 100,000:
        // 100,000 gives exactly 500,000 and leaves the unlock level at 0, while 100,001 raises it
        // to 1.
        gdm()->setTotalKusoStage(3, 400000);
        gdm()->setBestKuso(900000);
        gdm()->setItemUnlock(3, 0);
        // Saving the starting values first means that the disk differs from them only by the
        // catch.
        gdm()->saveDataAll();
        runScene(mk::Scene::create());
        gts()->toSccessScene(SuccessLayer::MIMIKUSO, 0);
        runFrames(1);
        auto* result = screen<SuccessLayer>();
        ASSERT_NE(result, nullptr);
        int weight = result->getKusoSize();
        {
            GameDM* disk = GameDM::create();
            EXPECT_EQ(disk->getTotalKusoAll(), 7000000 + weight) << "on disk while the result shows";
            EXPECT_EQ(disk->getTotalKusoStage(3), 400000 + weight);
            EXPECT_EQ(disk->getBestKuso(), std::max(900000, weight));
            EXPECT_EQ(disk->getItemUnlock(3), 400000 + weight > 500000 ? 1 : 0);
        }
        if (leave == Leave::BACKGROUND_THEN_OK) {
            // This second write must leave the totals as they are, not add the weight again.
            gdm()->saveChangedData(); // what going to the background writes
        }
        if (leave != Leave::QUIT_THERE) {
            tapChild(result, SuccessLayer::TAG_OK);
            runSeconds(leave == Leave::BACKGROUND_THEN_OK ? 4.0 : 1.1);
            ASSERT_NE(screen<ListItemLayer>(), nullptr);
        }
        GameDM* disk = reloadDB();
        EXPECT_EQ(disk->getTotalKusoAll(), 7000000 + weight);
        EXPECT_EQ(disk->getTotalKusoStage(3), 400000 + weight);
        EXPECT_EQ(disk->getBestKuso(), std::max(900000, weight));
        // The next pass calls runScene again, so the director is reset here.
        mk::Director::getInstance()->reset();
    }
}

TEST_F(ResultFlowTest, ANewPieceIsOnDiskFromTheResultScreenOnAndStillRevealedInTheCollection) {
    play(2, 1);
    gdm()->saveDataAll();
    runScene(mk::Scene::create());
    gts()->toSccessScene(SuccessLayer::S_MIMIKUSO, 0);
    runFrames(1);
    auto* result = screen<SuccessLayer>();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->getNewIndex(), 0) << "at unlock level 0 only the first piece can be drawn";
    // Checked before OK is tapped, so the piece cannot have been written by the collection screen.
    EXPECT_TRUE(GameDM::create()->isItemGet(2, 1, 0));

    tapChild(result, SuccessLayer::TAG_OK);
    // Long enough for the collection to be the running screen, yet short enough to see the slot
    // before its reveal.
    runSeconds(1.05);
    auto* list = screen<ListItemLayer>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(shows(list->getSlotSprites()[0], "flame_icon_no.png")) << "not revealed yet";
    ASSERT_TRUE(runUntilIdle(list));
    EXPECT_TRUE(logInOrder({"[[setNewItem]]", "[[replaceItem]]"}));
    EXPECT_TRUE(shows(list->getSlotSprites()[0], "flame_icon.png"));
    EXPECT_TRUE(reloadDB()->isItemGet(2, 1, 0));
}

TEST_F(ResultFlowTest, ANewHairIsOnDiskFromTheResultScreenOnAndStillArrivesInTheCollection) {
    play(4, 2);
    gdm()->saveDataAll();
    runScene(mk::Scene::create());
    gts()->toSccessScene(SuccessLayer::MIMIGE, 1);
    runFrames(1);
    auto* result = screen<SuccessLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(GameDM::create()->isMimigeGet(4, 2, 1));

    tapChild(result, SuccessLayer::TAG_OK);
    runSeconds(1.05);
    auto* list = screen<ListMimigeLayer>();
    ASSERT_NE(list, nullptr);
    // The hair is already recorded when the collection opens, so a list made from the record plus
    // the arriving hair would hold it twice.
    EXPECT_EQ(list->getHairSlots(), std::vector<int>{4}) << "the new hair, once, on its way in";
    EXPECT_FALSE(list->canTouch());
    runSeconds(2.0);
    EXPECT_TRUE(list->canTouch());
    EXPECT_EQ(soundCount("se_decide2.mp3"), 1u) << "its arrival";
    EXPECT_TRUE(reloadDB()->isMimigeGet(4, 2, 1));
}

TEST_F(ResultFlowTest, AWonWeightEndsUpInTheGameFileOnDisk) {
    play(6, 1);
    gdm()->setTotalKusoAll(2000000);
    // A weight is at least 10, so the stage total reaches at least 500,009 and passes 500,000 with
    // the lightest catch too.
    gdm()->setTotalKusoStage(6, 499999);
    runScene(mk::Scene::create());
    gts()->toSccessScene(SuccessLayer::MIMIKUSO, 0);
    runFrames(1);
    auto* result = screen<SuccessLayer>();
    ASSERT_NE(result, nullptr) << "the result is shown at once, without a fade";
    int weight = result->getKusoSize();
    ASSERT_GE(weight, 10);
    EXPECT_TRUE(result->isBig()) << "nothing was caught before";

    tapChild(result, SuccessLayer::TAG_OK);
    runSeconds(1.1);
    auto* list = screen<ListItemLayer>();
    ASSERT_NE(list, nullptr);
    // The logged total already holds the weight when the collection opens, and -1 stands for a
    // catch without a new piece.
    EXPECT_TRUE(
        logContains("List表示init:累積量[" + std::to_string(2000000 + weight) + "]:新規アイテム[-1]"));
    ASSERT_TRUE(runUntilIdle(list));

    GameDM* disk = reloadDB();
    EXPECT_EQ(disk->getTotalKusoAll(), 2000000 + weight);
    EXPECT_EQ(disk->getTotalKusoStage(6), 499999 + weight);
    EXPECT_EQ(disk->getBestKuso(), weight);
    EXPECT_EQ(disk->getItemUnlock(6), 1) << "any weight passes the first threshold from 499,999 mg";
    // Unlock level 1 opens the second slot, but its piece is not owned, so it shows the icon of an
    // unrevealed piece.
    EXPECT_TRUE(shows(list->getSlotSprites()[1], "flame_icon_no.png"));
}

} // namespace
