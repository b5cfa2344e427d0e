/*
 * Runs the seven real courses, checking what each one contains, that each can be won and lost, and
 * the timing of its obstacles. A table of courses feeds the checks that apply to all of them,
 * while openStage() opens a single course for the tests of one stage. Tests that watch timing
 * unschedule the course's update, so that no collision cuts them short; tests that need a goal or
 * a failure keep it running and clear the way first. Starts, ends and screen changes are counted
 * in the log and the sound list, which loops over several cases must clear in each round.
 */
#include "CoursesTestSupport.h"

#include "pullout/TCumberArrow.h"
#include "pullout/TCumberBanister.h"
#include "pullout/TCumberBat.h"
#include "pullout/TCumberCat.h"
#include "pullout/TCumberFall.h"
#include "pullout/TCumberFallAngle.h"
#include "pullout/TCumberFuyuu.h"
#include "pullout/TCumberGate.h"
#include "pullout/TCumberHalfPipe.h"
#include "pullout/TCumberHorizontal.h"
#include "pullout/TCumberIkemen.h"
#include "pullout/TCumberMeter.h"
#include "pullout/TCumberNazoChara.h"
#include "pullout/TCumberSpeaker.h"
#include "pullout/TCumberTrain01.h"
#include "pullout/TCumberTrain02.h"
#include "pullout/TCumberUpComing.h"
#include "pullout/TCumberWarning.h"
#include "pullout/TLayer01.h"
#include "pullout/TLayer02.h"
#include "pullout/TLayer03.h"
#include "pullout/TLayer04.h"
#include "pullout/TLayer05.h"
#include "pullout/TLayer06.h"
#include "pullout/TLayer07.h"

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

using courses_test::chara;
using courses_test::imageOf;

namespace {

// The bell rung by the crossing, which marks the moment a straight train is called.
const char* const BELL = "se_crossing.mp3";
const char* const TO_MAIN = "[[[[[メイン画面に遷移]]]]]]";

class StageTest : public courses_test::CourseTest {
protected:
    /// Nothing in the way any more: every obstacle and hair stopped and parked far off the course,
    /// so that only what a test puts back can end the pull-out.
    static void clearTheWay(TLayerBase* course) {
        // The obstacles stay in the course's list and only their figures are moved, so a test can
        // still pick one and bring it back. Stopping the action first keeps a running movement
        // from carrying the figure back by itself.
        for (TCumberBase* cumber : course->getCumberList()) {
            cumber->stopAction();
            // Some obstacles may have no such figure, and those are only stopped.
            if (mk::Sprite* figure = chara(cumber)) {
                figure->setPosition(-2000, -2000);
            }
        }
        for (TMimige001* hair : course->getMimigeList()) {
            park(hair, mk::Vec2(-2000, -2000));
        }
    }

    /// Drags the pick straight up until the result screen shows (at most `strokes` strokes).
    void dragToTheGoal(int strokes) {
        // One stroke is 50 moves of 20, so 1000 in all, and several strokes may be needed because
        // the course has to scroll before the pick can rise to the goal. The result screen is
        // looked for before every touch, since the course is gone once it shows.
        for (int i = 0; i < strokes && !resultScreen(); ++i) {
            fingerDown(320, 100);
            for (float y = 120; y <= 1100 && !resultScreen(); y += 20) {
                fingerTo(320, y);
            }
            if (!resultScreen()) {
                fingerUp(320, 1100);
            }
        }
    }
};

// What a course holds ---------------------------------------------------------------------------

struct Listed {
    int tag;
    int z;
    std::type_index type;
};

// One course in one area, with the obstacles in the order in which the list must hold them. The
// function creates a fresh layer on each call and must run after the stage and area have been set.
struct Course {
    int stage;
    int area;
    std::function<TLayerBase*()> create;
    std::vector<Listed> listed;
};

std::vector<Course> courses() {
    const auto fuyuu = std::type_index(typeid(TCumberFuyuu));
    const auto fall = std::type_index(typeid(TCumberFall));
    const auto horizontal = std::type_index(typeid(TCumberHorizontal));
    const auto ikemen = std::type_index(typeid(TCumberIkemen));
    const auto bat = std::type_index(typeid(TCumberBat));
    std::vector<Course> all;
    // Six stages hold the same obstacles in both areas and are entered twice here. With the two
    // entries for stage 3 at the end, the table has 14 rows.
    for (int area : {1, 2}) {
        all.push_back(
            {1, area, [] { return TLayer01::create(); }, {{9, 30, fuyuu}, {9, 30, fuyuu}, {10, 30, fall}}});
        all.push_back(
            {2,
             area,
             [] { return TLayer02::create(); },
             {{12, 30, typeid(TCumberFallAngle)}, {13, 30, horizontal}, {14, 30, typeid(TCumberUpComing)}}});
        all.push_back({4,
                       area,
                       [] { return TLayer04::create(); },
                       {{21, 10, typeid(TCumberHalfPipe)}, {22, 10, typeid(TCumberBanister)}}});
        all.push_back({5,
                       area,
                       [] { return TLayer05::create(); },
                       {{26, 10, typeid(TCumberTrain02)},
                        {25, 10, typeid(TCumberTrain01)},
                        {24, 30, typeid(TCumberGate)}}});
        all.push_back({6,
                       area,
                       [] { return TLayer06::create(); },
                       {{28, 30, typeid(TCumberArrow)},
                        {29, 30, typeid(TCumberSpeaker)},
                        {10, 30, fall},
                        {31, 30, typeid(TCumberNazoChara)}}});
        all.push_back({7,
                       area,
                       [] { return TLayer07::create(); },
                       {{33, 30, horizontal}, {34, 30, horizontal}, {35, 30, typeid(TCumberCat)}}});
    }
    all.push_back({3, 1, [] { return TLayer03::create(); }, {{17, 30, ikemen}, {19, 30, bat}}});
    // Area 2 of stage 3 has a second man, tag 18, placed between the first one and the bat.
    all.push_back(
        {3, 2, [] { return TLayer03::create(); }, {{17, 30, ikemen}, {18, 30, ikemen}, {19, 30, bat}}});
    return all;
}

} // namespace

TEST_F(StageTest, EveryCourseListsItsObstaclesInOrderWithTheirTagsAndDepths) {
    for (const Course& course : courses()) {
        SCOPED_TRACE("stage " + std::to_string(course.stage) + " area " + std::to_string(course.area));
        // Stage and area are read while the layer is being built, so they have to be in place
        // before create().
        gdm()->setStageNum(course.stage);
        gdm()->setAreaNum(course.area);
        TLayerBase* layer = course.create();
        ASSERT_NE(layer, nullptr);
        const auto& list = layer->getCumberList();
        // Stops this test on a different count, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(list.size(), course.listed.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            EXPECT_EQ(list[i]->getTag(), course.listed[i].tag);
            EXPECT_EQ(list[i]->getLocalZOrder(), course.listed[i].z);
            // typeid has to be given the object itself: applied to the pointer it would name the
            // pointer's type and not the class that was created.
            const TCumberBase& obstacle = *list[i];
            EXPECT_EQ(std::type_index(typeid(obstacle)), course.listed[i].type);
            // Obstacles belong to the scrolled layer, so they move with the course.
            EXPECT_EQ(list[i]->getParent(), layer->getGeLayer());
        }
        // Two or three hairs on every course.
        EXPECT_GE(layer->getMimigeList().size(), 2u);
        EXPECT_LE(layer->getMimigeList().size(), 3u);
        mk::Sprite* back = layer->getChildByTag<mk::Sprite>(TLayerBase::TAG_BACK);
        EXPECT_EQ(imageOf(back), "bg_treasure0" + std::to_string(course.stage) + ".png");
    }
}

TEST_F(StageTest, FurnishingsThatNeverCollideSitWhereTheyBelong) {
    struct Case {
        int stage;
        int area;
        std::function<TLayerBase*()> create;
        int tag;
        int z;
        // Matters for stage 1 only, where the same furnishing hangs on the background in area 1
        // and on the scrolled layer in area 2.
        bool onBackground;
    };
    const std::vector<Case> cases = {
        {1, 1, [] { return TLayer01::create(); }, TLayer01::TAG_NOREN, 10, true},
        {1, 2, [] { return TLayer01::create(); }, TLayer01::TAG_NOREN, 50, false},
        {2, 1, [] { return TLayer02::create(); }, TLayer02::TAG_METER, 10, false},
        {6, 2, [] { return TLayer06::create(); }, TLayer06::TAG_WARNING, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " area " + std::to_string(c.area));
        gdm()->setStageNum(c.stage);
        gdm()->setAreaNum(c.area);
        TLayerBase* layer = c.create();
        mk::Node* back = layer->getChildByTag(TLayerBase::TAG_BACK);
        // In stages 2 and 6 the furnishing is a child of the course itself, so it stays in place
        // on screen while the course scrolls.
        mk::Node* holder = c.stage == 1 ? (c.onBackground ? back : layer->getGeLayer()) : layer;
        mk::Node* furnishing = holder->getChildByTag(c.tag);
        ASSERT_NE(furnishing, nullptr);
        EXPECT_EQ(furnishing->getLocalZOrder(), c.z);
        for (TCumberBase* cumber : layer->getCumberList()) {
            // Collisions are tested against this list, so a furnishing missing from it can never
            // end the pull-out.
            EXPECT_NE(static_cast<mk::Node*>(cumber), furnishing);
        }
    }
}

TEST_F(StageTest, EveryCourseCanBeWonAndLostInBothAreas) {
    for (const Course& course : courses()) {
        for (bool win : {true, false}) {
            SCOPED_TRACE("stage " + std::to_string(course.stage) + " area " + std::to_string(course.area) +
                         (win ? " won" : " lost"));
            // Each of the 28 runs, 14 courses with two outcomes, counts its own messages, so the
            // log has to start empty.
            clearLog();
            gdm()->setStageNum(course.stage);
            gdm()->setAreaNum(course.area);
            // With the manual marked as seen the course starts in its first frame, and the check
            // below depends on that.
            gdm()->setShowManual(1, true);
            TLayerBase* layer = course.create();
            mk::Director::getInstance()->replaceScene(TransScenes::sceneWith(layer));
            runFrames(1);
            ASSERT_TRUE(layer->isStarted());
            clearTheWay(layer);
            if (win) {
                dragToTheGoal(5);
                EXPECT_NE(resultScreen(), nullptr);
                EXPECT_EQ(logCount("[[[[[ゲット画面に遷移]]]]]]"), 1u);
                continue;
            }
            // The first obstacle of the list comes to rest on the lump.
            TCumberBase* first = layer->getCumberList().front();
            // The figure's position need not be the middle of what collides, so the middle is
            // worked out first: from the box for an upright obstacle, from getPos() for a rotated
            // one.
            const mk::Rect box = first->getRect();
            const mk::Vec2 at =
                first->getRotate() == 0 ? mk::Vec2(box.getMidX(), box.getMidY()) : first->getPos();
            mk::Sprite* figure = chara(first);
            // Moves the figure by the distance between that middle and the lump. If the figure is
            // at y -2000 and the middle at -1990, it ends at LUMP_Y - 10, which puts the middle
            // exactly on the lump.
            figure->setPosition(figure->getPosition() + (mk::Vec2(LUMP_X, LUMP_Y) - at));
            runFrames(1);
            EXPECT_TRUE(logContains("障害物に衝突！"));
            // Long enough for the fall, the balloon and the change of screen, so a second change
            // would be counted as well.
            runSeconds(2.5);
            EXPECT_EQ(logCount(TO_MAIN), 1u);
            EXPECT_EQ(resultScreen(), nullptr);
        }
    }
}

// Stage 1 ---------------------------------------------------------------------------------------

TEST_F(StageTest, OnlyOneOfTheTwoMenMovesAndEveryFallShowsANewFigure) {
    TLayer01* course = openStage<TLayer01>(1, 1);
    course->unscheduleUpdate(); // nothing may end the pull-out while the course is watched
    const auto& list = course->getCumberList();
    const mk::Vec2 firstStart = chara(list[0])->getPosition();
    const mk::Vec2 secondStart = chara(list[1])->getPosition();
    auto* faller = static_cast<TCumberFall*>(list[2]);

    int falls = 0;
    for (int frame = 0; frame < 45 * 60; ++frame) {
        mk::Sprite* figure = chara(faller);
        // Marks the figure on show before every frame. If a fall ends in that frame, the figure
        // found afterwards must not carry the mark, which proves that it was replaced and not
        // merely given another picture.
        figure->setName("seen");
        const std::size_t ended = logCount("落下物の落下完了");
        runFrames(1);
        if (logCount("落下物の落下完了") > ended) {
            ++falls;
            mk::Sprite* next = chara(faller);
            EXPECT_NE(next->getName(), "seen") << "a new figure for the next fall";
            const std::string image = imageOf(next);
            EXPECT_TRUE(image == "t_cumber0103.png" || image == "t_cumber0104.png" ||
                        image == "t_cumber0105.png")
                << image;
        }
    }
    EXPECT_GE(falls, 3);
    // The first fall starts as the course opens and every end is followed by the next start, so 3
    // finished falls mean 4 starts.
    EXPECT_EQ(logCount("落下物スタート"), std::size_t(falls) + 1);
    EXPECT_NE(chara(list[0])->getPosition(), firstStart);
    // The two men share one tag and are told apart by their place in the list: the first walks,
    // the second has to stay exactly where it was.
    EXPECT_EQ(chara(list[1])->getPosition(), secondStart);
}

// Stage 2 ---------------------------------------------------------------------------------------

TEST_F(StageTest, SpaceCourseStartsTheStarThreeSecondsAfterTheOthers) {
    openStage<TLayer02>(2, 1)->unscheduleUpdate();
    EXPECT_EQ(logCount("斜め落下物スタート"), 1u);
    EXPECT_EQ(logCount("上昇スタート"), 1u);
    EXPECT_FALSE(logContains("左右移動障害物スタート"));
    // The third obstacle is checked at 2.9 and again at 3.05 seconds, which pins its start to
    // about 3 seconds.
    runSeconds(2.9);
    EXPECT_FALSE(logContains("左右移動障害物スタート"));
    runSeconds(0.15);
    EXPECT_EQ(logCount("左右移動障害物スタート"), 1u);
}

TEST_F(StageTest, OxygenRunsOutAfterTwentySecondsOrThirteenInTheLoveLoveAreaAndTheRunFails) {
    for (int area : {1, 2}) {
        SCOPED_TRACE("area " + std::to_string(area));
        clearLog();
        clearSounds();
        TLayer02* course = openStage<TLayer02>(2, area);
        // Without obstacles and hairs in the way, running out of oxygen is all that can end this
        // course.
        clearTheWay(course);
        const double oxygen = area == 1 ? 20.0 : 13.0;

        // Stops 0.2 seconds short of the limit, then goes 0.2 beyond it: 19.8 and 20.2 seconds in
        // area 1, 12.8 and 13.2 in area 2.
        runSeconds(oxygen - 0.2);
        EXPECT_FALSE(logContains("酸素メーターおわり"));
        EXPECT_FALSE(course->isEnded());
        runSeconds(0.4);
        EXPECT_EQ(logCount("酸素メーターおわり"), 1u);
        EXPECT_TRUE(course->isEnded());
        // Running out of oxygen fails the run without the message of a hit, but with the same fall
        // sound, balloon and return.
        EXPECT_FALSE(logContains("[ヒット！引き抜き失敗！]"));
        EXPECT_EQ(timesPlayed("se_fall.mp3"), 1);

        runSeconds(0.8);
        EXPECT_TRUE(course->getChildByTag(TLayerBase::TAG_FUKIDASI)->isVisible());
        runSeconds(0.6);
        EXPECT_EQ(logCount(TO_MAIN), 1u);
        // Two more seconds show that neither the end of the oxygen nor the change of screen
        // happens again.
        runSeconds(2.0);
        EXPECT_EQ(logCount("酸素メーターおわり"), 1u);
        EXPECT_EQ(logCount(TO_MAIN), 1u);
    }
}

TEST_F(StageTest, ReachingTheGoalStopsTheOxygen) {
    TLayer02* course = openStage<TLayer02>(2, 2);
    clearTheWay(course);
    auto* meter = course->getChildByTag<TCumberMeter>(TLayer02::TAG_METER);
    runSeconds(1.0);
    EXPECT_LT(meter->getMeterRemain(), meter->getMeterMax()) << "the oxygen is running out";

    dragToTheGoal(4);
    ASSERT_NE(resultScreen(), nullptr);
    // Longer than the whole supply of 13 seconds in area 2, so a meter still running after the
    // goal would be noticed.
    runSeconds(15.0);
    EXPECT_FALSE(logContains("酸素メーターおわり"));
    EXPECT_FALSE(logContains(TO_MAIN));
    EXPECT_NE(resultScreen(), nullptr);
}

TEST_F(StageTest, CollisionJustBeforeTheOxygenRunsOutFailsOnlyOnce) {
    TLayer02* course = openStage<TLayer02>(2, 1);
    clearTheWay(course);
    // Leaves 0.3 seconds of oxygen. The collision comes first, and the 3 seconds that follow pass
    // the 20-second limit, when the meter must stay silent.
    runSeconds(19.7);
    // The meteor comes to rest right on the lump.
    chara(course->getCumberList()[0])->setPosition(LUMP_X, LUMP_Y);
    runFrames(1);
    EXPECT_TRUE(logContains("障害物に衝突！"));

    runSeconds(3.0);

    EXPECT_FALSE(logContains("酸素メーターおわり"));
    // Hit, fall sound and return are each counted once, so a second failure started by the meter
    // would show in at least one of them.
    EXPECT_EQ(logCount("[ヒット！引き抜き失敗！]"), 1u);
    EXPECT_EQ(timesPlayed("se_fall.mp3"), 1);
    EXPECT_EQ(logCount(TO_MAIN), 1u);
}

// Stage 3 ---------------------------------------------------------------------------------------

TEST_F(StageTest, SecondManOfTheLoveLoveAreaStartsThreeSecondsLaterHighUp) {
    TLayer03* course = openStage<TLayer03>(3, 2);
    course->unscheduleUpdate();
    auto* second = course->getGeLayer()->getChildByTag<TCumberIkemen>(TLayer03::TAG_IKEMEN2);
    ASSERT_NE(second, nullptr);
    // The starting height varies from run to run, so only its range is checked, from 875 up to but
    // not including 1050.
    EXPECT_GE(second->getCharaY(), 875.0f);
    EXPECT_LT(second->getCharaY(), 1050.0f);
    // Only the first man has appeared so far. The second must still be missing at 2.95 seconds and
    // be there at 3.05.
    EXPECT_EQ(logCount("イケメン移動開始（出現）"), 1u);
    EXPECT_EQ(logCount("浮遊物移動スタート"), 1u) << "the bat sets off at once";

    runSeconds(2.95);
    EXPECT_EQ(logCount("イケメン移動開始（出現）"), 1u);
    runSeconds(0.1);
    EXPECT_EQ(logCount("イケメン移動開始（出現）"), 2u);
}

// Stage 4 ---------------------------------------------------------------------------------------

TEST_F(StageTest, HalfPipeAndBanisterAlwaysLieInDifferentBands) {
    gdm()->setStageNum(4);
    bool seenUpper = false;
    bool seenLower = false;
    // The arrangement is drawn anew for each course, so several are needed to see both. With even
    // odds, 12 courses would all show the same one in only 2 of 4096 runs.
    for (int i = 0; i < 12; ++i) {
        TLayer04* course = TLayer04::create();
        mk::Node* ge = course->getGeLayer();
        const float pipeY = ge->getChildByTag(TLayer04::TAG_HALF_PIPE)
                                ->getChildByTag(TCumberHalfPipe::TAG_PIPE)
                                ->getPositionY();
        const float railY = ge->getChildByTag(TLayer04::TAG_BANISTER)
                                ->getChildByTag(TCumberBanister::TAG_BANISTER)
                                ->getPositionY();
        const bool pipeUpper = pipeY >= 1135;
        // Comparing the two conditions covers both arrangements at once: a pipe at 1135 or higher
        // needs a rail below 785, and a lower pipe needs a rail at 785 or above.
        EXPECT_EQ(pipeUpper, railY < 785) << pipeY << " " << railY;
        (pipeUpper ? seenUpper : seenLower) = true;
    }
    EXPECT_TRUE(seenUpper && seenLower);
}

// Stage 5 ---------------------------------------------------------------------------------------

TEST_F(StageTest, StraightTrainsFollowTheirTimerAndTheCrossingClosesForEach) {
    // The shortest and longest time in seconds between two bells, which is shorter in area 2.
    struct Case {
        int area;
        double low;
        double high;
    };
    for (const Case& c : {Case{1, 11.0, 15.0}, Case{2, 7.0, 10.0}}) {
        SCOPED_TRACE("area " + std::to_string(c.area));
        clearSounds();
        TLayer05* course = openStage<TLayer05>(5, c.area);
        course->unscheduleUpdate();
        auto* gate = course->getGeLayer()->getChildByTag<TCumberGate>(TLayer05::TAG_GATE);
        mk::Sprite* train = chara(course->getGeLayer()->getChildByTag(TLayer05::TAG_TRAIN01));
        std::vector<double> bells;
        // Watches 45 seconds frame by frame. A rise in the number of bells dates the call to that
        // very frame, so gate and train can be checked at the same moment.
        for (int frame = 1; frame <= 45 * 60; ++frame) {
            const int before = timesPlayed(BELL);
            const mk::Vec2 trainBefore = train->getPosition();
            runFrames(1);
            if (timesPlayed(BELL) > before) {
                bells.push_back(frame / 60.0);
                EXPECT_TRUE(gate->getIsClose());
                // The train has just been put at one end, where it waits.
                EXPECT_TRUE(train->getPositionX() == 740 || train->getPositionX() == -100) << trainBefore.x;
            }
        }
        // Even with the longest gaps of area 1 the bells come at 1.5, 16.5 and 31.5 seconds, so 45
        // seconds always hold three.
        ASSERT_GE(bells.size(), 3u);
        EXPECT_NEAR(bells[0], 1.5, 0.02);
        for (std::size_t i = 1; i < bells.size(); ++i) {
            // The margin of 0.02 is slightly more than one frame of 1/60 second, because bells can
            // only be dated to whole frames.
            EXPECT_GE(bells[i] - bells[i - 1], c.low - 0.02);
            EXPECT_LE(bells[i] - bells[i - 1], c.high + 0.02);
        }

        course->stopAction();
        // Twenty seconds exceed the longest gap of 15, so a timer still running would ring at
        // least once more.
        runSeconds(20.0);
        EXPECT_EQ(timesPlayed(BELL), int(bells.size())) << "no train after the stop";
    }
}

// Stage 6 ---------------------------------------------------------------------------------------

TEST_F(StageTest, WarningBlinksThreeAndAHalfSecondsBeforeTheMysteryCharacterPassesOnce) {
    TLayer06* course = openStage<TLayer06>(6, 1);
    course->unscheduleUpdate();
    mk::Node* ge = course->getGeLayer();
    auto* arrow = ge->getChildByTag<TCumberArrow>(TLayer06::TAG_ARROW);
    auto* speaker = ge->getChildByTag<TCumberSpeaker>(TLayer06::TAG_SPEAKER);
    // The two must come from opposite sides, whichever side each of them gets.
    EXPECT_NE(arrow->isFromRight(), speaker->isFromRight());
    mk::Node* sign = course->getChildByTag(TLayer06::TAG_WARNING)->getChildByTag(TCumberWarning::TAG_WARNING);
    mk::Sprite* nazo = chara(ge->getChildByTag(TLayer06::TAG_NAZO));

    // The sign has to light up between 4.5 and 8 seconds, that is from frame 269 to frame 481 with
    // a frame of tolerance. The search limit of 482 lies just above that range.
    const int warned = framesUntil([&] { return sign->isVisible(); }, 8 * 60 + 2);
    EXPECT_GE(warned, int(4.5 * 60) - 1);
    EXPECT_LE(warned, 8 * 60 + 1);
    // The character waits at x -200, so the first other value marks its departure. It is due 210
    // frames after the sign shows, give or take two.
    const int passing = framesUntil([&] { return nazo->getPositionX() != -200; }, 4 * 60);
    EXPECT_NEAR(passing, 3.5 * 60, 2);

    runSeconds(25.0);
    // Unlike the falling figures of stage 1, this one does not start again, even after 25 more
    // seconds.
    EXPECT_EQ(logCount("落下物スタート"), 1u) << "the star falls once";
    EXPECT_EQ(logCount("落下物の落下完了"), 1u);
}

// Stage 7 ---------------------------------------------------------------------------------------

TEST_F(StageTest, SkyCourseStartsItsObstaclesAtZeroThreeAndFourSeconds) {
    openStage<TLayer07>(7, 1)->unscheduleUpdate();
    EXPECT_EQ(logCount("左右移動障害物スタート"), 1u);
    // The checks fall at 2.95, 3.05, 3.95 and 4.05 seconds, just before and just after each of the
    // two later starts.
    runSeconds(2.95);
    EXPECT_EQ(logCount("左右移動障害物スタート"), 1u);
    runSeconds(0.1);
    EXPECT_EQ(logCount("左右移動障害物スタート"), 2u);
    runSeconds(0.9);
    EXPECT_FALSE(logContains("猫の手移動スタート"));
    runSeconds(0.1);
    EXPECT_EQ(logCount("猫の手移動スタート"), 1u);
}

// Navigation ------------------------------------------------------------------------------------

TEST_F(StageTest, NavigationOpensTheCourseOfTheStage) {
    struct Case {
        int stage;
        std::type_index type;
    };
    // Stages 0 and 8 lie outside the range of 1 to 7 and must lead to the course of stage 1.
    const std::vector<Case> cases = {{1, typeid(TLayer01)}, {2, typeid(TLayer02)}, {3, typeid(TLayer03)},
                                     {4, typeid(TLayer04)}, {5, typeid(TLayer05)}, {6, typeid(TLayer06)},
                                     {7, typeid(TLayer07)}, {0, typeid(TLayer01)}, {8, typeid(TLayer01)}};
    // Puts an empty scene on show first, so that navigation has a running scene to replace.
    runScene(mk::Scene::create());
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        gdm()->setStageNum(c.stage);
        clearLog();
        gts()->toTreasureScene();
        // Gives the change of scene time to finish, so that the running scene is the new one and
        // not the one being left.
        runSeconds(1.2);
        EXPECT_EQ(logCount("[[[[[引き抜き画面に遷移]]]]]]"), 1u);
        mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        mk::Node* layer = scene->getChildren().front();
        // The layer is held through a pointer to its base class, and typeid on the object behind
        // it yields the course really created.
        EXPECT_EQ(std::type_index(typeid(*layer)), c.type);
    }
}
