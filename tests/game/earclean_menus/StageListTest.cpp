/*
 * Checks the train of stage cars by itself: its layout, its marks, the timed scroll to a car, and
 * when a tap is passed on. A list is made by openList(), which records the listener's calls in
 * chosen_ and sender_. Taps are refused until the scroll begun by moveOffset() has ended, and
 * again from the moment of resetOffset(), so a test that wants a tap accepted has to scroll first.
 * Marks follow the stage data read when the list is built and again late in a reset.
 */
#include "MenusTestBase.h"

#include "earclean/StageList.h"
#include "mk/nodes/Scene.h"

#include <cstdio>
#include <vector>

using earclean_test::MenusTestBase;

namespace {

// Patterns with one number simply ignore the second argument, which printf formatting allows. A
// name longer than 39 characters would be cut off.
std::string numbered(const char* pattern, int a, int b = 0) {
    char name[40];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

} // namespace

class StageListTest : public MenusTestBase {
protected:
    // The stage data has to be set before this call, as the marks are drawn from it. The listener
    // writes into the fixture, so chosen_ keeps growing over a test.
    StageList* openList() {
        StageList* list = StageList::create();
        show(list);
        list->addTouchEventListener([this](mk::Ref* sender, int cellIndex) {
            chosen_.push_back(cellIndex);
            sender_ = sender;
        });
        return list;
    }

    void setCurrent(int stage, int area) {
        gdm()->setStageNum(stage);
        gdm()->setAreaNum(area);
    }

    // Cell numbers as the listener got them, in order of the taps; these are one less than the
    // car's index.
    std::vector<int> chosen_;
    // Kept for comparing identity only; the fixture does not own it.
    mk::Ref* sender_ = nullptr;
};

TEST_F(StageListTest, SixteenCarsWithAStageButtonBetweenTheEnds) {
    StageList* list = openList();
    mk::ListView* view = list->getListView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize().width, 640);
    EXPECT_EQ(view->getContentSize().height, 421);
    EXPECT_EQ(view->getDirection(), mk::ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(view->isBounceEnabled());
    ASSERT_EQ(view->getItems().size(), 16u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        mk::Node* cell = list->getCell(i);
        EXPECT_EQ(cell->getTag(), i + 30);
        EXPECT_EQ(cell->getContentSize().width, 250);
        EXPECT_EQ(cell->getPosition().x, 250.0f * i);
        EXPECT_TRUE(showsFrame(cell->getChildByTag<mk::Sprite>(StageList::TAG_CAR),
                               numbered("stage_train%02d.png", i)));
        mk::Button* button = list->getStageButton(i);
        // The first and last cars are the ends of the train and have no stage, so their button
        // must be missing and the checks below would not apply.
        if (i == 0 || i == 15) {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), mk::Vec2(124.5f, 274.5f));
        // Car 8 gives (8 + 1) / 2 = 4 and, being even, area 2: btn_stage0402.png. Car 7 gives
        // stage 4 and area 1.
        EXPECT_EQ(button->getShownFrame(), mk::SpriteFrameCache::getInstance().getSpriteFrameByName(numbered(
                                               "btn_stage%02d%02d.png", (i + 1) / 2, i % 2 == 1 ? 1 : 2)));
    }
    EXPECT_FALSE(logContains("missing content"));
}

TEST_F(StageListTest, CarsMapToStagesAndAreasInPairs) {
    struct Case {
        int index, stage, area;
    };
    for (Case c :
         {Case{1, 1, 1}, Case{2, 1, 2}, Case{7, 4, 1}, Case{8, 4, 2}, Case{13, 7, 1}, Case{14, 7, 2}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(StageList::indexToStageNum(c.index), c.stage);
        EXPECT_EQ(StageList::indexToAreaNum(c.index), c.area);
    }
}

// A special area is locked unless its stage is unlocked, so cars 2, 4, 6, 10 and 14 carry the lock
// while 8 and 12 do not. Car 8 is unlocked and still dimmed, which shows that being current dims a
// car by itself.
TEST_F(StageListTest, LockedCarsAreDimmedAndMarkedTheCurrentCarDimmedWithItsMark) {
    setCurrent(4, 2);
    gdm()->setStageUnlock(4, true);
    gdm()->setStageUnlock(6, true);
    StageList* list = openList();
    for (int i = 1; i <= 14; ++i) {
        SCOPED_TRACE(i);
        int stage = (i + 1) / 2;
        bool special = i % 2 == 0;
        bool locked = special && stage != 4 && stage != 6;
        bool current = i == 8;
        EXPECT_EQ(list->getStageButton(i)->getOpacity(), locked || current ? 128 : 255);
        EXPECT_EQ(markShown(list, i, StageList::TAG_LOCK), locked);
        EXPECT_EQ(markShown(list, i, StageList::TAG_NOW), current);
    }
    mk::Node* now = list->getCell(8)->getChildByTag(StageList::TAG_NOW);
    EXPECT_EQ(now->getPosition(), mk::Vec2(124.5f, 274.5f));
    EXPECT_EQ(now->getAnchorPoint(), mk::Vec2(0.5f, 0.5f));
    EXPECT_EQ(now->getLocalZOrder(), 40);
    EXPECT_TRUE(showsFrame(static_cast<mk::Sprite*>(now), "lock_stage02.png"));
    EXPECT_TRUE(
        showsFrame(list->getCell(2)->getChildByTag<mk::Sprite>(StageList::TAG_LOCK), "lock_stage01.png"));
}

// The scroll takes 0.2 s per car index, 12 frames at 60 a second, up to 90 frames. Car 3 takes 36
// frames; car 8 would take 96 and car 14 168, and both are held to 90.
TEST_F(StageListTest, ScrollToTheCurrentCarTakesLongerTheFartherUpToOneAndAHalfSeconds) {
    struct Case {
        int index;
        int frames;
        float percent;
    };
    for (Case c : {Case{1, 12, 1.25f}, Case{3, 36, 16.25f}, Case{8, 90, 53.75f}, Case{14, 90, 98.75f}}) {
        SCOPED_TRACE(c.index);
        StageList* list = openList();
        list->moveOffset(c.index);
        // Stopping one frame short pins the length exactly: taps are still refused here and
        // accepted after the next frame.
        runFrames(c.frames - 1);
        EXPECT_FALSE(list->isTapReady());
        runFrames(1);
        EXPECT_TRUE(list->isTapReady());
        EXPECT_NEAR(list->getListView()->getScrolledPercentHorizontal(), c.percent, 0.01);
        // Each case scrolls a new list from its start, so the old one is taken out of the scene.
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(StageListTest, TapsCountOnlyOnceTheScrollHasEnded) {
    setCurrent(4, 2);
    StageList* list = openList();
    list->moveOffset(8);
    // Two thirds of the 1.5 s scroll to car 8. The tap must reach neither the listener nor the
    // log.
    runSeconds(1.0);
    tapOn(list->getStageButton(8));
    EXPECT_TRUE(chosen_.empty());
    EXPECT_FALSE(logContains("[タップindex]"));

    runSeconds(0.5);
    ASSERT_TRUE(list->isTapReady());
    mk::Vec2 car = centreOf(list->getStageButton(9));
    ASSERT_GT(car.x, 0);
    ASSERT_LT(car.x, 640);
    tap(car.x, car.y);
    // Car 9 is reported as 8, because the listener counts from the first car with a button, while
    // the log gives the car's own index.
    EXPECT_EQ(chosen_, std::vector<int>{8});
    EXPECT_EQ(sender_, list->getListView());
    EXPECT_TRUE(logContains("[タップindex]=9"));
}

TEST_F(StageListTest, ResetRefusesTapsAtOnceAndSetsTheMarksAgainAfterSevenTenths) {
    setCurrent(1, 1);
    StageList* list = openList();
    list->moveOffset(1);
    runSeconds(0.5);
    ASSERT_TRUE(list->isTapReady());

    // The list still shows car 1 as current; it takes up the new stage, car 3, only in the course
    // of the reset.
    setCurrent(2, 1);
    list->resetOffset();
    EXPECT_FALSE(list->isTapReady());
    tapOn(list->getStageButton(2));
    EXPECT_TRUE(chosen_.empty());
    runSeconds(0.3);
    EXPECT_NEAR(list->getListView()->getScrolledPercentHorizontal(), 0.0, 0.01);
    // The reset lasts 42 frames, 0.7 s. The tap and the 0.3 s above used 20 of them, so this stops
    // at frame 41, with the old marks still up.
    runFrames(42 - 20 - 1);
    EXPECT_TRUE(markShown(list, 1, StageList::TAG_NOW));
    EXPECT_FALSE(markShown(list, 3, StageList::TAG_NOW));
    runFrames(1);
    EXPECT_FALSE(markShown(list, 1, StageList::TAG_NOW));
    EXPECT_TRUE(markShown(list, 3, StageList::TAG_NOW));
    EXPECT_EQ(list->getStageButton(1)->getOpacity(), 255);
    EXPECT_EQ(list->getStageButton(3)->getOpacity(), 128);
}

// The reset comes 0.5 s into a 1.5 s scroll. The end of that scroll must not take effect
// afterwards, or it would open a train that is being put away to taps; the 2 s wait runs well past
// it.
TEST_F(StageListTest, AResetBeforeTheScrollHasEndedLeavesTheTrainRefusingTaps) {
    StageList* list = openList();
    list->moveOffset(8);
    runSeconds(0.5);
    list->resetOffset();
    runSeconds(2.0);
    EXPECT_FALSE(list->isTapReady());
}

TEST_F(StageListTest, ADragThatStartsOnACarScrollsTheTrainAndChoosesNothing) {
    StageList* list = openList();
    list->moveOffset(1);
    runSeconds(0.5);
    ASSERT_TRUE(list->isTapReady());
    mk::Vec2 car = centreOf(list->getStageButton(2));
    // The finger goes down on a button and moves 300, more than one car's width, so it must count
    // as a scroll and not as a press when it lifts.
    drag(car.x, car.y, car.x - 300, car.y, 0.5);
    EXPECT_TRUE(chosen_.empty());
    EXPECT_FALSE(logContains("[タップindex]"));
    // The scroll began at 1.25 percent, the place of car 1, so more than 5 means the train really
    // followed the finger.
    EXPECT_GT(list->getListView()->getScrolledPercentHorizontal(), 5.0);
}
