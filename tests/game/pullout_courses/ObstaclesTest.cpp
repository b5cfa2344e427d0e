/*
 * Runs the obstacles of the pull-out courses through frames and checks where they start, how they
 * move, what they collide with and what they log or play. A typical test sets the area, puts an
 * obstacle into an empty running scene with add(), starts it and then lets time pass by
 * runFrames(), runSeconds() or framesUntil(). The area has to be set before the obstacle is
 * created and started, because several bands and speeds depend on it. Sides and heights can be
 * drawn anew per obstacle, so the expected values are worked out from the side it reports or the
 * place where it stands. The collision tests for the man need a whole course instead, since a hit
 * shows in the course having ended.
 */
#include "CoursesTestSupport.h"

#include "mk/audio/AudioEngine.h"
#include "mk/nodes/ClippingRectangleNode.h"
#include "pullout/TCumberArrow.h"
#include "pullout/TCumberBanister.h"
#include "pullout/TCumberCat.h"
#include "pullout/TCumberGate.h"
#include "pullout/TCumberHalfPipe.h"
#include "pullout/TCumberIkemen.h"
#include "pullout/TCumberSpeaker.h"
#include "pullout/TCumberTrain01.h"
#include "pullout/TCumberTrain02.h"

#include <cmath>
#include <set>
#include <string>

using courses_test::chara;
using courses_test::imageOf;

namespace {

// Gives a test an empty scene that is already running, so that an obstacle put into it gets its
// frames from the start.
class ObstacleTest : public courses_test::CourseTest {
protected:
    void SetUp() override {
        CourseTest::SetUp();
        scene_ = runScene(mk::Scene::create());
    }

    /// Puts `node` into the running scene and hands it back.
    template <typename T> T* add(T* node) {
        // From here on the node belongs to the scene tree. Tests that take it out again with
        // removeFromParent() do not use the pointer afterwards, and read what they still need,
        // such as the bell's id, beforehand.
        scene_->addChild(node);
        return node;
    }

    // Set by SetUp() before a test body runs, which is why add() uses it without a check.
    mk::Scene* scene_ = nullptr;
};

// Compares the axes separately, so the tolerance is a square and not a circle: with 8, a point
// that is off by (7, 7) passes although it is nearly 10 away.
void expectNear(const mk::Vec2& actual, const mk::Vec2& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

// The handsome man ----------------------------------------------------------------------------

TEST_F(ObstacleTest, ManDrawsHisHeightFromTheBandOfHisKindAndArea) {
    // A height must be at least `low` and stay below `high`; the upper limit itself does not
    // belong to the band.
    struct Band {
        int area;
        int kind;
        float low;
        float high;
    };
    // In area 1 both kinds draw from the whole band of 700. In area 2 each kind keeps to a quarter
    // of it, 175 high: kind 1 to the lowest, 350 to 525, and kind 2 to the highest, 875 to 1050,
    // so the middle between them stays free.
    for (const Band& band :
         {Band{1, 1, 350, 1050}, Band{1, 2, 350, 1050}, Band{2, 1, 350, 525}, Band{2, 2, 875, 1050}}) {
        SCOPED_TRACE("area " + std::to_string(band.area) + " kind " + std::to_string(band.kind));
        gdm()->setAreaNum(band.area);
        // The height is drawn when the man is created, so a single man could land in the band by
        // luck. The earlier ones stay in the scene, which does no harm because they are never
        // started.
        for (int i = 0; i < 20; ++i) {
            TCumberIkemen* man = add(TCumberIkemen::create(band.kind));
            EXPECT_GE(man->getCharaY(), band.low);
            EXPECT_LT(man->getCharaY(), band.high);
            mk::Sprite* figure = man->getMan();
            EXPECT_FLOAT_EQ(figure->getPositionY(), man->getCharaY());
            // He waits off the side he comes from, facing the course.
            EXPECT_FLOAT_EQ(figure->getPositionX(), man->isFromRight() ? 940.0f : -300.0f);
            // The pictures are used unflipped for a man from the right. Body and arm are separate
            // sprites and have to be flipped separately, or the arm would point away from the
            // course.
            EXPECT_EQ(figure->isFlippedX(), !man->isFromRight());
            EXPECT_EQ(man->getArm()->isFlippedX(), !man->isFromRight());
        }
    }
}

TEST_F(ObstacleTest, ManWalksInSlamsTheWallShowsTheTextAndWalksOffAgainAndAgain) {
    TCumberIkemen* man = add(TCumberIkemen::create(1));
    mk::Sprite* figure = man->getMan();
    mk::Sprite* arm = man->getArm();
    auto* moji = man->getChildByTag<mk::Sprite>(TCumberIkemen::TAG_MOJI);
    const bool right = man->isFromRight();
    EXPECT_FALSE(moji->isVisible());
    EXPECT_FLOAT_EQ(moji->getGlobalZOrder(), 2.0f);

    man->startAction(false);
    // The stages of the cycle are recognised by their log lines, so the test needs no exact
    // duration for them. If the line does not come within 6 * 60 = 360 frames, framesUntil() gives
    // -1 and the assertion ends the test before positions of a wrong stage are compared.
    ASSERT_GE(framesUntil([&] { return logContains("壁ドン腕移動開始（退却）"); }, 6 * 60), 0);
    // The arm is out of the wall, the text beside the man.
    EXPECT_FLOAT_EQ(figure->getPositionX(), right ? 640.0f : 0.0f);
    expectNear(arm->getPosition(), mk::Vec2(0, 0), 0.01f);
    EXPECT_TRUE(moji->isVisible());
    // The text stands on the side of the man that faces the course: from the right it is at x =
    // 640 - 552 = 88, from the left at 0 + 544 = 544. The heights differ too, 290 against 370
    // above him, so one offset cannot be had from the other by changing the sign.
    expectNear(moji->getPosition(),
               figure->getPosition() + (right ? mk::Vec2(-552, 290) : mk::Vec2(544, 370)), 0.01f);

    ASSERT_GE(framesUntil([&] { return logContains("イケメン移動開始（退却）"); }, 4 * 60), 0);
    EXPECT_FALSE(moji->isVisible());
    // The arm goes back 370 towards the side he came from, to +370 for a man from the right. The
    // value is relative to the arm's parent and so does not depend on how far the man has walked.
    expectNear(arm->getPosition(), mk::Vec2(right ? 370.0f : -370.0f, 0), 0.01f);

    // The cycle goes on although it was started without loop.
    ASSERT_GE(framesUntil([&] { return logCount("イケメン移動開始（出現）") == 2; }, 3 * 60), 0);
    EXPECT_FLOAT_EQ(figure->getPositionX(), right ? 940.0f : -300.0f);
    // The appearing line both opens and closes the list, so the order covers a full cycle and the
    // beginning of the next.
    EXPECT_TRUE(
        logInOrder({"イケメン移動開始（出現）", "壁ドン腕移動開始（出現）", "壁ドン腕移動開始（退却）",
                    "イケメン移動開始（退却）", "イケメン移動開始（出現）"}));

    man->stopAction();
    const mk::Vec2 stoppedAt = figure->getPosition();
    // Compared exactly and not with a tolerance: a stopped man must not creep on, and a step left
    // over from the cycle would show within these five seconds.
    runSeconds(5.0);
    EXPECT_EQ(figure->getPosition(), stoppedAt);
}

namespace {

// Puts the man into a running course, where there is a pick for him to hit. He is not started, so
// a test decides by his place alone whether his arm or his body lies on the lump.
class IkemenCourseTest : public courses_test::CourseTest {
protected:
    /// A course with a motionless man whose arm (still in the wall) is centred on the pick's lump
    /// when `onArm`, else whose body is.
    void placeMan(bool onArm) {
        pullout_test::TestCourse* course = openCourse();
        course_ = course;
        man_ = TCumberIkemen::create(1);
        course->addCumber(man_);
        // The centre of the pick's rectangle, that is its lower left corner plus half its size.
        const mk::Vec2 lump = course->getMimikaki()->getRect().origin +
                              mk::Vec2(course->getMimikaki()->getRect().size.width / 2,
                                       course->getMimikaki()->getRect().size.height / 2);
        // getRect() is what the course collides with, which is the arm; the body has to be asked
        // for its bounding box instead.
        const mk::Rect box = onArm ? man_->getRect() : man_->getMan()->getBoundingBox();
        const mk::Vec2 centre(box.getMidX(), box.getMidY());
        // Moves the man by the distance between the two centres, because the box need not be
        // centred on his position. With the box at (500, 700) and the lump at (320, 400) he is
        // shifted by (-180, -300). This also works for the arm, which goes along with the figure.
        man_->getMan()->setPosition(man_->getMan()->getPosition() + (lump - centre));
    }

    pullout_test::TestCourse* course_ = nullptr;
    TCumberIkemen* man_ = nullptr;
};

} // namespace

TEST_F(IkemenCourseTest, ArmInTheWallCollidesThoughTheClipHidesIt) {
    placeMan(true);
    auto* clip = man_->getMan()->getChildByTag<mk::ClippingRectangleNode>(TCumberIkemen::TAG_CLIP);
    // Nothing of the arm lies inside the clip: the player cannot see it.
    EXPECT_FALSE(clip->getClippingRegion().intersectsRect(man_->getArm()->getBoundingBox()));
    // Checked before a frame runs, so that a failure here points to the placing and not to the
    // collision.
    EXPECT_TRUE(man_->getRect().intersectsRect(course_->getMimikaki()->getRect()));

    // One frame is enough: the course has to notice the overlap at its next update, without the
    // man having moved.
    runFrames(1);

    EXPECT_TRUE(logContains("障害物に衝突！"));
    EXPECT_TRUE(course_->isEnded());
}

TEST_F(IkemenCourseTest, ManHimselfNeverCollides) {
    placeMan(false);
    // An assertion and not a mere expectation: if the arm touched the lump too, a collision below
    // would say nothing about the body.
    ASSERT_FALSE(man_->getRect().intersectsRect(course_->getMimikaki()->getRect()));

    runFrames(10);

    // Searched without the exclamation mark, so that a differently ended collision line would be
    // found as well.
    EXPECT_FALSE(logContains("障害物に衝突"));
    EXPECT_FALSE(course_->isEnded());
}

// The cat's paw -------------------------------------------------------------------------------

TEST_F(ObstacleTest, OnlyThePawAtTheEndOfTheCatsArmCollides) {
    TCumberCat* cat = add(TCumberCat::create());
    mk::Sprite* arm = chara(cat);
    // The arm is placed by its centre, so its corner is (320 - 675 / 2, 600 - 920 / 2) = (-17.5,
    // 140). In it the paw's corner is (148 - 75, 838.5 - 75) = (73, 763.5), and the sum of both is
    // the expected (55.5, 903.5).
    arm->setPosition(320, 600);
    // The arm (675 × 920) from (-17.5, 140); the paw (150 × 150) centred at (148, 838.5) in it.
    EXPECT_EQ(cat->getRect(), mk::Rect(55.5f, 903.5f, 150, 150));
}

TEST_F(ObstacleTest, CatSwipesOnceFromADrawnSideAndIgnoresRequestsMeanwhile) {
    TCumberCat* cat = add(TCumberCat::create());
    mk::Sprite* arm = chara(cat);
    EXPECT_FALSE(arm->isVisible());

    cat->startAction(false);
    ASSERT_EQ(logCount("猫の手移動スタート"), 1u);
    // Here `right` is true when the swipe starts at x = -350, off the left edge; it is not the
    // isFromRight() of other obstacles. The side is read from the log, so the text has to match
    // the logged number with its six decimals.
    const bool right = logContains("猫の手移動スタート:開始位置(-350.000000:");
    EXPECT_TRUE(right || logContains("猫の手移動スタート:開始位置(990.000000:"));
    EXPECT_EQ(arm->isFlippedX(), right);
    EXPECT_EQ(cat->getPaw()->isFlippedX(), right);
    // The paw's place is mirrored within the arm's width of 675: 675 - 148 = 527. Without this the
    // colliding rectangle would stay at the wrong side of a flipped arm.
    EXPECT_FLOAT_EQ(cat->getPaw()->getPositionX(), right ? 527.0f : 148.0f);
    // Asks for a loop while the first swipe is pending. The request must be dropped whole, so
    // neither a second start nor a remembered loop flag may follow from it.
    cat->startAction(true);
    EXPECT_EQ(logCount("猫の手移動スタート"), 1u);

    // It shows up at the latest after 3 s, and the swipe itself takes 2.5 s.
    ASSERT_GE(framesUntil([&] { return arm->isVisible(); }, 3 * 60 + 1), 0);
    // It shows up where the swipe begins, already under way for a fraction of the frame.
    EXPECT_NEAR(arm->getPositionX(), right ? -350.0f : 990.0f, 8.0f);
    // 2.5 s are 150 frames; the two extra ones allow for rounding at the start and the end.
    ASSERT_GE(framesUntil([&] { return logContains("猫の手 移動完了"); }, int(2.5 * 60) + 2), 0);
    EXPECT_FALSE(arm->isVisible());
    EXPECT_FLOAT_EQ(arm->getPositionX(), right ? -350.0f : 990.0f);
    // Longer than the longest possible round of 3 s waiting and 2.5 s swiping, so a loop taken
    // over from the ignored request would have shown itself by now.
    runSeconds(6.0);
    EXPECT_EQ(logCount("猫の手移動スタート"), 1u);

    // Once it is back, the next request swipes again.
    cat->startAction(false);
    EXPECT_EQ(logCount("猫の手移動スタート"), 2u);
}

// The level crossing --------------------------------------------------------------------------

TEST_F(ObstacleTest, CrossingClosesOnceInSixSecondsIgnoringRequestsAndStopsItsBell) {
    TCumberGate* gate = add(TCumberGate::create());
    mk::Sprite* bar = chara(gate);
    auto* signal = gate->getChildByTag<mk::Sprite>(TCumberGate::TAG_SIGNAL);
    // -90 degrees is the raised bar of an open crossing, 0 the lowered one.
    EXPECT_FLOAT_EQ(bar->getRotation(), -90.0f);

    gate->startAction(false);
    // An id of 0 or more means that a bell was started; the gate goes back to -1 once it has
    // stopped it.
    const int bell = gate->getSeCrossingId();
    ASSERT_GE(bell, 0);
    EXPECT_TRUE(gate->getIsClose());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_crossing.mp3"});

    runSeconds(0.75);
    EXPECT_EQ(imageOf(signal), "t_cumber050202.png");
    gate->startAction(true); // the bar is coming down
    // 0.75 s and 1.3 s make 2.05 s. The bar takes two seconds to come down, stays down for two and
    // rises for two; the checks lie 0.05 s behind these marks, so that frame rounding cannot
    // decide them.
    runSeconds(1.3);
    EXPECT_NEAR(bar->getRotation(), 0.0f, 0.01f);
    gate->startAction(true); // the bar is down
    // The bell (a short chime here) may have ended by itself; it is stopped all the same.
    EXPECT_FALSE(logContains("SE STOP"));

    runSeconds(2.0); // 4.05 s: held 2 s, the bell stopped, the bar going up
    EXPECT_EQ(logCount("SE STOP"), 1u);
    EXPECT_EQ(gate->getSeCrossingId(), -1);
    EXPECT_GT(bar->getRotation(), -90.0f);
    gate->startAction(true); // the bar is going up
    runSeconds(2.0);         // 6.05 s

    // By now three requests have been made, while the bar was falling, down and rising. Had one of
    // them restarted the cycle, the bar would not be back up at 6.05 s.
    EXPECT_NEAR(bar->getRotation(), -90.0f, 0.01f);
    EXPECT_FALSE(gate->getIsClose());
    // The signal's picture is changed by an action of its own, which has to end with the cycle or
    // an open crossing would go on blinking.
    EXPECT_EQ(signal->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(timesPlayed("se_crossing.mp3"), 1);

    gate->startAction(false);
    EXPECT_TRUE(gate->getIsClose());
    EXPECT_EQ(timesPlayed("se_crossing.mp3"), 2);
}

TEST_F(ObstacleTest, CrossingTakenAwayStopsItsRingingBell) {
    TCumberGate* gate = add(TCumberGate::create());
    gate->startAction(false);
    // Kept before the gate is taken away, because the gate cannot be asked afterwards.
    const int bell = gate->getSeCrossingId();
    ASSERT_GE(bell, 0);

    // The bell plays in the audio engine and not in the scene tree, so a gate that goes has to
    // stop it itself. A single frame follows, which leaves the chime hardly any time to end on its
    // own.
    gate->removeFromParent();
    runFrames(1);

    EXPECT_FALSE(mk::AudioEngine::getInstance().isActive(bell));
}

// The trains ----------------------------------------------------------------------------------

TEST_F(ObstacleTest, StraightTrainWaitsTwoSecondsThenCrossesInTwo) {
    TCumberTrain01* train = add(TCumberTrain01::create());
    mk::Sprite* figure = chara(train);

    train->startAction(true);
    // The side is drawn, and a waiting train shows it by its place: 740 is beyond the right edge,
    // so it will run leftward; -100 is beyond the left one.
    const bool leftward = figure->getPositionX() > 320;
    const mk::Vec2 from = leftward ? mk::Vec2(740, 680) : mk::Vec2(-100, 680);
    const mk::Vec2 to = leftward ? mk::Vec2(-100, 680) : mk::Vec2(740, 680);
    EXPECT_EQ(figure->getPosition(), from);
    // Three frames before the two seconds of waiting are over, so the train must still stand
    // exactly at its start.
    runSeconds(1.95);
    EXPECT_EQ(figure->getPosition(), from);
    // Now 3 s have passed, one of them in motion, which is half way at x = 320. The train covers
    // 840 in 120 frames, 7 a frame, so the tolerance of 8 allows for about one frame.
    runSeconds(1.05);
    expectNear(figure->getPosition(), from.lerp(to, 0.5f), 8.0f);
    runSeconds(1.05);
    EXPECT_EQ(figure->getPosition(), to);
    // One passage per request, whatever the loop flag says.
    runSeconds(5.0);
    EXPECT_EQ(figure->getPosition(), to);
}

TEST_F(ObstacleTest, CirclingTrainTurnsADegreeAFrameTwoInTheLoveLoveArea) {
    // The train starts right below this point, at y = 824, which gives the radius 1122.5 - 824 =
    // 298.5 used below.
    const mk::Vec2 centre(320, 1122.5f);
    for (int area : {1, 2}) {
        SCOPED_TRACE("area " + std::to_string(area));
        gdm()->setAreaNum(area);
        TCumberTrain02* train = add(TCumberTrain02::create());
        mk::Sprite* figure = chara(train);
        EXPECT_EQ(figure->getPosition(), mk::Vec2(320, 824));

        train->startAction(true);
        // At one degree a frame a quarter turn takes 90 frames, at two degrees 45. Both areas must
        // end at the same place, 320 - 298.5 = 21.5.
        const int quarter = area == 1 ? 90 : 45;
        for (int frame = 0; frame < quarter; ++frame) {
            runFrames(1);
            // Checked in each frame, since a path that cuts the corner could still reach the right
            // end point.
            EXPECT_NEAR(figure->getPosition().distance(centre), 298.5f, 0.05f);
        }
        // A quarter turn clockwise from the bottom of the circle is its left end, the train turned
        // along the track.
        expectNear(figure->getPosition(), mk::Vec2(21.5f, 1122.5f), 0.05f);
        EXPECT_NEAR(figure->getRotation(), 90.0f, 0.001f);

        train->stopAction();
        // Thirty more frames would carry a train that had not stopped 30 or 60 degrees further.
        runFrames(30);
        expectNear(figure->getPosition(), mk::Vec2(21.5f, 1122.5f), 0.05f);
        train->removeFromParent();
    }
}

// The bow and arrow ---------------------------------------------------------------------------

TEST_F(ObstacleTest, ArrowFliesSixHundredFiftyAcrossAndThreeHundredTenDownThenIsNockedAgain) {
    struct Case {
        bool fromRight;
        int area;
        float seconds;
    };
    // The last value is the time of flight, which is halved in area 2; pause and drawing of the
    // bow are expected to be the same in both areas.
    for (const Case& c :
         {Case{true, 1, 2.0f}, Case{false, 1, 2.0f}, Case{true, 2, 1.0f}, Case{false, 2, 1.0f}}) {
        SCOPED_TRACE(std::string(c.fromRight ? "right" : "left") + " area " + std::to_string(c.area));
        gdm()->setAreaNum(c.area);
        TCumberArrow* bowAndArrow = add(TCumberArrow::create(c.fromRight));
        mk::Sprite* arrow = chara(bowAndArrow);
        auto* bow = bowAndArrow->getChildByTag<mk::Sprite>(TCumberArrow::TAG_BOW);
        const mk::Vec2 start = bowAndArrow->getArrowStart();
        EXPECT_FLOAT_EQ(bow->getPositionX(), c.fromRight ? 570.0f : 70.0f);
        EXPECT_EQ(start, bow->getPosition() + mk::Vec2(-2, c.fromRight ? -10.0f : 10.0f));
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.fromRight ? -27.5f : 27.5f);
        EXPECT_EQ(arrow->isFlippedX(), !c.fromRight);
        EXPECT_EQ(bow->isFlippedX(), !c.fromRight);
        EXPECT_EQ(imageOf(bow), "t_cumber060701.png");

        bowAndArrow->startAction(false);
        // A pause of 1 to 6 s, then the bow is drawn for 1 s before the arrow leaves.
        ASSERT_GE(framesUntil([&] { return imageOf(bow) == "t_cumber060702.png"; }, 6 * 60 + 1), 59);
        // Counts the frames from the drawn bow to the first one in which the arrow has left its
        // place. If it never leaves, the result is -1, which the next check refuses too.
        const int held = framesUntil([&] { return arrow->getPosition() != start; }, 70);
        EXPECT_NEAR(held, 60, 2);
        EXPECT_EQ(imageOf(bow), "t_cumber060701.png");

        const mk::Vec2 offset(c.fromRight ? -650.0f : 650.0f, -310.0f);
        const int flight = int(std::lround(c.seconds * 60));
        // The frame in which the arrow was first seen moving counts as one, so flight / 2 - 1 more
        // lead to the middle: 59 of 120 in area 1. In area 2 it covers nearly 11 across per frame,
        // hence the tolerance of 12.
        runFrames(flight / 2 - 1);
        expectNear(arrow->getPosition(), start + offset * 0.5f, 12.0f);
        // At the end of its flight it is nocked again at once, for the next shot.
        const int rest = framesUntil([&] { return arrow->getPosition() == start; }, flight);
        // `rest` is counted from the middle on, so both halves together have to give the whole
        // flight, 60 + 60 = 120 frames in area 1.
        EXPECT_NEAR(flight / 2 + rest, flight, 2);
        // An action still runs although the shot was started without loop: the pause before the
        // next arrow.
        EXPECT_GE(bowAndArrow->getNumberOfRunningActions(), 1u);
        bowAndArrow->removeFromParent();
    }
}

// The loudspeaker -----------------------------------------------------------------------------

TEST_F(ObstacleTest, SpeakerOnTheLeftMirrorsOnlyItsSmallWave) {
    for (bool fromRight : {true, false}) {
        SCOPED_TRACE(fromRight ? "right" : "left");
        TCumberSpeaker* speaker = add(TCumberSpeaker::create(fromRight));
        mk::Node* box = speaker->getChildByTag(TCumberSpeaker::TAG_SPEAKER);
        EXPECT_FLOAT_EQ(box->getPositionX(), fromRight ? 570.0f : 70.0f);
        std::set<std::string> seen;
        // The size of the wave is drawn at each call. If both are equally likely, forty draws
        // showing just one of them have a chance of 2 * 0.5^40, about two in a trillion.
        for (int i = 0; i < 40; ++i) {
            speaker->setWave();
            int waves = 0;
            // Counted by hand, because a search by tag gives back one child and would hide a wave
            // that was left over.
            for (mk::Node* child : speaker->getChildren()) {
                waves += child->getTag() == TCumberBase::TAG_CHARA ? 1 : 0;
            }
            EXPECT_EQ(waves, 1) << "the old wave is gone";
            mk::Sprite* wave = chara(speaker);
            const std::string image = imageOf(wave);
            const bool small = image == "t_cumber060601.png";
            EXPECT_TRUE(small || image == "t_cumber060602.png") << image;
            EXPECT_EQ(wave->isFlippedX(), !fromRight && small) << image;
            // 570 + 250 = 820 or 70 - 250 = -180: a new wave waits beyond the edge beside which
            // its speaker stands.
            EXPECT_EQ(wave->getPosition(), box->getPosition() + mk::Vec2(fromRight ? 250.0f : -250.0f, 0));
            seen.insert(image);
        }
        EXPECT_EQ(seen.size(), 2u) << "both sizes of wave were drawn";
        speaker->removeFromParent();
    }
}

TEST_F(ObstacleTest, WaveCrossesToBeyondTheFarEdgeFasterInTheLoveLoveArea) {
    struct Case {
        bool fromRight;
        int area;
        float seconds;
    };
    for (const Case& c : {Case{true, 1, 3.0f}, Case{false, 1, 3.0f}, Case{false, 2, 2.0f}}) {
        SCOPED_TRACE(std::string(c.fromRight ? "right" : "left") + " area " + std::to_string(c.area));
        gdm()->setAreaNum(c.area);
        TCumberSpeaker* speaker = add(TCumberSpeaker::create(c.fromRight));
        const float y = speaker->getChildByTag(TCumberSpeaker::TAG_SPEAKER)->getPositionY();
        speaker->setWave();
        // The position is copied, and the wave is looked up again for later checks, because
        // another sprite takes its place when it reaches the end.
        const mk::Vec2 start = chara(speaker)->getPosition();
        const mk::Vec2 end(c.fromRight ? -250.0f : 890.0f, y);

        speaker->moveWave();
        const int frames = int(std::lround(c.seconds * 60));
        runFrames(frames / 2);
        expectNear(chara(speaker)->getPosition(), start.lerp(end, 0.5f), 8.0f);
        // Two frames before the end. From the left in area 2 the wave covers 1070 in 120 frames,
        // so up to 18 may still be missing, which the tolerance of 25 covers.
        runFrames(frames / 2 - 2);
        expectNear(chara(speaker)->getPosition(), end, 25.0f);
        // At the end a new wave waits beside the speaker.
        runFrames(3);
        EXPECT_EQ(chara(speaker)->getPosition(), start);
        speaker->removeFromParent();
    }
}

// The half-pipe and the banister --------------------------------------------------------------

TEST_F(ObstacleTest, PipeAndBanisterLieInTheirBand) {
    for (bool upper : {true, false}) {
        SCOPED_TRACE(upper ? "upper" : "lower");
        // Both bands are 115 high, the upper lying 465 above the lower. Pipe and banister share
        // them, and ten of each are made because the height is drawn.
        const float low = upper ? 1135.0f : 670.0f;
        const float high = upper ? 1250.0f : 785.0f;
        for (int i = 0; i < 10; ++i) {
            TCumberHalfPipe* pipe = add(TCumberHalfPipe::create(upper));
            const float pipeY = pipe->getChildByTag(TCumberHalfPipe::TAG_PIPE)->getPositionY();
            EXPECT_GE(pipeY, low);
            EXPECT_LT(pipeY, high);
            // The rider's start is tied to the drawn height of the pipe, 30 above it, and is at
            // the right in each case; the slider below may start on either side.
            EXPECT_EQ(chara(pipe)->getPosition(), mk::Vec2(720, pipeY + 30));

            TCumberBanister* banister = add(TCumberBanister::create(upper));
            auto* rail = banister->getChildByTag<mk::Sprite>(TCumberBanister::TAG_BANISTER);
            EXPECT_GE(rail->getPositionY(), low);
            EXPECT_LT(rail->getPositionY(), high);
            EXPECT_EQ(rail->isFlippedX(), banister->isFromRight());
            EXPECT_EQ(chara(banister)->isFlippedX(), banister->isFromRight());
            EXPECT_EQ(chara(banister)->getPosition(),
                      mk::Vec2(banister->isFromRight() ? 720.0f : -80.0f, rail->getPositionY()));
        }
    }
}

TEST_F(ObstacleTest, RiderJumpsOnRidesThePipeAndLeavesOnTheLeft) {
    for (int area : {1, 2}) {
        SCOPED_TRACE("area " + std::to_string(area));
        gdm()->setAreaNum(area);
        const float ride = area == 1 ? 3.0f : 2.0f;
        TCumberHalfPipe* pipe = add(TCumberHalfPipe::create(true));
        mk::Sprite* rider = chara(pipe);
        const mk::Vec2 start = pipe->getCharaStart();
        // Where the jump lands on the pipe. Across, the rider goes from 720 to 520 and then by 490
        // to 30, which is still on the screen; from there he leaves it.
        const mk::Vec2 p = start + mk::Vec2(-200, 140);

        pipe->moveChara();
        runSeconds(0.5);
        expectNear(rider->getPosition(), p, 0.5f);
        runSeconds(0.1);
        EXPECT_NEAR(rider->getRotation(), -55.0f, 0.5f);
        // The ride is checked after three fifths and at its end. With 3 s in area 1 these steps
        // are 1.8 s and 1.2 s, and he leans from -55 over 6 to 52 degrees on the way.
        runSeconds(ride * 3 / 5);
        EXPECT_NEAR(rider->getRotation(), 6.0f, 1.0f);
        runSeconds(ride * 2 / 5);
        expectNear(rider->getPosition(), p + mk::Vec2(-490, -90), 0.5f);
        EXPECT_NEAR(rider->getRotation(), 52.0f, 0.5f);
        runSeconds(0.15);
        EXPECT_LT(rider->getPositionX(), p.x - 490);
        // Off the left edge he is put back at the start for the next ride.
        runSeconds(0.2);
        EXPECT_EQ(rider->getPosition(), start);
        pipe->removeFromParent();
    }
}

TEST_F(ObstacleTest, SliderJumpsOnTheBanisterAndSlidesDownAcross) {
    for (int area : {1, 2}) {
        SCOPED_TRACE("area " + std::to_string(area));
        gdm()->setAreaNum(area);
        const float slide = area == 1 ? 2.0f : 1.5f;
        TCumberBanister* banister = add(TCumberBanister::create(false));
        mk::Sprite* slider = chara(banister);
        const mk::Vec2 start = banister->getCharaStart();
        // The direction of travel, -1 for a slider from the right, so that one set of offsets
        // serves both sides.
        const float side = banister->isFromRight() ? -1.0f : 1.0f;
        const mk::Vec2 jump = start + mk::Vec2(side * 190, 175);
        // Both points count from the start, not from one another. From the left he goes from -80
        // to 110 and on to 582, from the right from 720 to 530 and on to 58.
        const mk::Vec2 end = start + mk::Vec2(side * 662, -10);

        banister->moveChara();
        runSeconds(0.5);
        expectNear(slider->getPosition(), jump, 0.5f);
        runSeconds(0.1);
        EXPECT_NEAR(slider->getRotation(), side * 26.0f, 0.5f);
        runSeconds(slide / 2);
        // In area 2 the slide covers 472 across in 90 frames, a little over 5 a frame, so the
        // tolerance of 6 allows for about one frame.
        expectNear(slider->getPosition(), jump.lerp(end, 0.5f), 6.0f);
        runSeconds(slide / 2 + 0.05);
        // Compared exactly, since he is put back to the start and does not travel there.
        EXPECT_EQ(slider->getPosition(), start);
        banister->removeFromParent();
    }
}
