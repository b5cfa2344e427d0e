// Spawns of unequal lengths, counted repeats, and repeats that never end.

#include "ActionTestScene.h"

#include "mk/actions/Actions.h"
#include "mk/base/LogCapture.h"

using namespace mk;

namespace {

// The checks fall in frames 1, 14, 15, 60, 90 and 120. The move is done at 60, when the 2 s
// rotation is half way at 45 degrees, and the spawn stays alive until 120 because its longest
// child decides its length. The final count of calls shows that the instant child is not fired
// again while the others run.
TEST_F(ActionTestScene, SpawnRunsChildrenTogetherAndLastsAsLongAsTheLongest) {
    Node* node = addNode(Vec2(0, 0));
    int calls = 0;
    node->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(100, 0)), RotateBy::create(2.0f, 90.0f),
                                  CallFunc::create([&] { ++calls; }),
                                  Sequence::create(DelayTime::create(0.25f), Hide::create())));
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(13);
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_FALSE(node->isVisible()) << "the delayed hide, at 0.25 s";
    frames(45);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_NEAR(node->getRotation(), 45.0f, 0.01f);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 100.0f) << "the short move stays finished";
    EXPECT_NEAR(node->getRotation(), 67.5f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// After 180 of 360 frames the move has covered half of its 1040 units, so x = -200 + 520 = 320.
// The rotation keeps both full turns and ends on 720, not 0.
TEST_F(ActionTestScene, SpawnOfMoveAndSpinLikeACrossingObstacle) {
    Node* node = addNode(Vec2(-200, 500));
    node->runAction(Spawn::create(MoveTo::create(6.0f, Vec2(840, 500)), RotateBy::create(6.0f, 720.0f)));
    frames(180);
    EXPECT_NEAR(node->getPositionX(), 320.0f, 0.05f);
    EXPECT_NEAR(node->getRotation(), 360.0f, 0.05f);
    frames(180);
    EXPECT_EQ(node->getPosition(), Vec2(840, 500));
    EXPECT_EQ(node->getRotation(), 720.0f);
}

// Each round lasts 15 frames and the move takes a new start every time, so x goes 10, 20, 30. The
// last 60 frames check that no fourth round begins.
TEST_F(ActionTestScene, RepeatRunsItsActionAfreshEachRound) {
    Node* node = addNode(Vec2(0, 0));
    int rounds = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; })), 3));
    frames(14);
    EXPECT_EQ(rounds, 0);
    frames(1);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    frames(15);
    EXPECT_EQ(rounds, 2);
    frames(15);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_EQ(rounds, 3);
}

// Rounds without length all happen within a single step: 4 repeats call 4 times in the first
// frame. Zero repeats must finish without running the child even once.
TEST_F(ActionTestScene, RepeatCountsOfInstantAndEmptyRepeats) {
    struct Case {
        unsigned times;
        int expectedCalls;
    };
    for (const Case& c : {Case{4, 4}, Case{1, 1}, Case{0, 0}}) {
        Node* node = addNode();
        int calls = 0;
        node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), c.times));
        frames(1);
        EXPECT_EQ(calls, c.expectedCalls) << c.times << " times";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.times << " times";
        // More frames, to show that a finished repeat does not fire late.
        frames(5);
        EXPECT_EQ(calls, c.expectedCalls) << c.times << " times";
        node->removeFromParent();
    }
}

// The second round starts from the target itself, so there is no distance left to cover. At frame
// 45 it is only half over, which is why one action still counts as running.
TEST_F(ActionTestScene, RepeatedMoveToHoldsStillAfterItsFirstRound) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(Repeat::create(MoveTo::create(0.5f, Vec2(50, 0)), 2));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    frames(15);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTestScene, RepeatForeverIsStillRunningAndOnTimeAfterAnHour) {
    Node* node = addNode(Vec2(0, 0));
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                                           MoveBy::create(0.5f, Vec2(-10, 0)),
                                                           CallFunc::create([&] { ++rounds; }))));
    frames(60);
    EXPECT_EQ(rounds, 1);
    // Brings the total to 216,000 frames, or 3600 rounds of 60. An error that grew with each step
    // or round would move a callback across a frame boundary and change the count.
    frames(60 * 3600 - 60);
    EXPECT_EQ(rounds, 3600) << "no round lost or gained to rounding";
    EXPECT_NEAR(node->getPositionX(), 0.0f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Half a round further the node should be at the far end of its first move, which checks the
    // phase as well as the number of rounds.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 0.01f);
}

// One step of 2.5 s holds two whole rounds and half of a third: 10 + 10 + 5 = 25. Dropping the
// remainder at the end of a round would lose distance.
TEST_F(ActionTestScene, RepeatForeverCarriesTheLeftoverOfALongFrameIntoTheNextRound) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(10, 0))));
    director()->mainLoop(2.5f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
}

// A child of zero length never uses up the frame's time, so the repeat has to limit itself to one
// round per step or it would loop without end.
TEST_F(ActionTestScene, RepeatForeverOfAnInstantRunsOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionTestScene, RepeatOfNothingIsLoggedAndGivesNull) {
    LogCapture log;
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
    // One line for each of the three refused calls above.
    EXPECT_EQ(log.count("no action"), 3u);
}

TEST_F(ActionTestScene, BalloonCycleOfShowWaitHideWait) {
    Node* balloon = addNode();
    balloon->runAction(RepeatForever::create(
        Sequence::create(Show::create(), DelayTime::create(1.5f), Hide::create(), DelayTime::create(1.0f))));
    // Over 3 cycles of 2.5 s the balloon is visible during the first 1.5 s of each; the next cycle's
    // show comes in the very frame in which the previous cycle ends.
    for (int frame = 1; frame <= 450; ++frame) {
        frames(1);
        // The modulo gives 0 in frames 150, 300 and 450, so the balloon must already be visible
        // there. It is hidden from frame 90 to 149 of each cycle. The fatal assert stops at the
        // first wrong frame, so a shifted cycle does not report hundreds.
        ASSERT_EQ(balloon->isVisible(), frame % 150 < 90) << "frame " << frame;
    }
}

} // namespace
