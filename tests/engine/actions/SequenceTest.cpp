// Sequences on the 1/60 s clock: when children start, what they start from, and when callbacks fire.

#include "ActionTestScene.h"

#include "mk/actions/Actions.h"
#include "mk/base/LogCapture.h"
#include "mk/base/RefPtr.h"

#include <string>
#include <utility>
#include <vector>

using namespace mk;

namespace {

// Runs frames one at a time and records, for each callback made by `note`, the frame it fired in.
class ActionSequenceTiming : public ActionTestScene {
protected:
    // The frame number is read when the callback fires, not when it is made, so actions can be
    // built before any frame has run.
    CallFunc* note(const std::string& name) {
        return CallFunc::create([this, name] { fired_.emplace_back(name, frame_); });
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a callback in the first frame records 1. Tests that use
            // `note` must advance through this method, because calling `frames` directly would
            // leave the counter behind.
            ++frame_;
            frames(1);
        }
    }
    using Firing = std::pair<std::string, int>;
    std::vector<Firing> fired_;
    int frame_ = 0;
};

// The delay ends at frame 30 and the move 15 frames later at 45. Callbacks have no length, so b
// and c share a frame yet keep their order. Running on to frame 120 would expose a second firing.
TEST_F(ActionSequenceTiming, CallbacksFireOnceInOrderAtTheirTimes) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(Sequence::create(note("a"), DelayTime::create(0.5f), note("b"), note("c"),
                                     MoveBy::create(0.25f, Vec2(10, 0)), note("d")));
    runFrames(120);
    const std::vector<Firing> expected = {{"a", 1}, {"b", 30}, {"c", 30}, {"d", 45}};
    EXPECT_EQ(fired_, expected);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The boundary between the inner sequences falls in frame 15, where x ends the first and y opens
// the second in the same step. Nesting costs no extra frame, so z comes at 30.
TEST_F(ActionSequenceTiming, NestedSequencesKeepTheirOrder) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(Sequence::create(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), note("x")),
                                     Sequence::create(note("y"), MoveBy::create(0.25f, Vec2(0, 10))),
                                     note("z")));
    runFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    runFrames(45);
    const std::vector<Firing> expected = {{"x", 15}, {"y", 15}, {"z", 30}};
    EXPECT_EQ(fired_, expected);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(ActionSequenceTiming, AnInstantOnlySequenceHappensInTheFirstFrame) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(Sequence::create(Place::create(Vec2(4, 5)), note("placed"), Hide::create()));
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(4, 5));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(fired_, (std::vector<Firing>{{"placed", 1}}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The first move takes 0.5 s of the 0.75 s step and the second gets the remaining 0.25 s, half its
// length. The first must be brought to exactly x = 100 before the second reads its start, or the
// path would be skewed.
TEST_F(ActionTestScene, AStepAcrossABoundaryFinishesTheFirstChildBeforeTheNext) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))));
    director()->mainLoop(0.75f);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
    director()->mainLoop(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

// Ten frames of the 30-frame delay pass before the node is displaced. The remaining 50 are 20 of
// delay and 30 of movement, which starts from (200, 200).
TEST_F(ActionTestScene, EachChildStartsFromWhereTheNodeIsWhenItsTurnComes) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, Vec2(10, 0))));
    frames(10);
    node->setPosition(200, 200); // moved by the game while the delay runs
    frames(50);
    EXPECT_EQ(node->getPosition(), Vec2(210, 200));
}

// The same MoveTo is a child twice, once bare and once inside the ease, so the sequence lasts 2 s.
// In the second half it starts again at its own target and has nowhere to go, so the train stands
// still and the callback waits until frame 120.
TEST_F(ActionTestScene, TitleTrainArrivesThenHoldsUnderTheEaseOfItsOwnMove) {
    Node* train = addNode(Vec2(640, 0));
    bool tapReady = false;
    MoveTo* move = MoveTo::create(1.0f, Vec2(-20, 0));
    train->runAction(
        Sequence::create(move, EaseOut::create(move, 3.0f), CallFunc::create([&] { tapReady = true; })));
    frames(60);
    EXPECT_EQ(train->getPosition(), Vec2(-20, 0));
    for (int i = 0; i < 59; ++i) {
        frames(1);
        ASSERT_EQ(train->getPosition(), Vec2(-20, 0)) << "held still, frame " << 61 + i;
        ASSERT_FALSE(tapReady) << "frame " << 61 + i;
    }
    frames(1);
    EXPECT_TRUE(tapReady) << "2.0 s after the start";
}

// The move takes 42 frames, and at 21 it is half way: -20 - 890 = -910. The eased second pass adds
// 42 frames of standing still, so the callback comes at frame 84 and not at 83.
TEST_F(ActionTestScene, TitleTrainLeavesAndTheCallbackComesAfterTheHold) {
    Node* train = addNode(Vec2(-20, 0));
    int calls = 0;
    MoveTo* move = MoveTo::create(0.7f, Vec2(-1800, 0));
    train->runAction(Sequence::create(move, EaseIn::create(move, 2.0f), CallFunc::create([&] { ++calls; })));
    frames(21);
    EXPECT_NEAR(train->getPositionX(), -910.0f, 0.1f) << "constant speed";
    frames(21);
    EXPECT_EQ(train->getPosition(), Vec2(-1800, 0));
    frames(41);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(train->getPosition(), Vec2(-1800, 0));
    frames(1);
    EXPECT_EQ(calls, 1) << "1.4 s after the start";
    frames(30);
    EXPECT_EQ(calls, 1);
}

// Wrapping the finished move must not reuse its old start. It begins again at x = 100, and EaseOut
// at rate 2 gives the square root of 0.5 at half time, hence 170.71. The RefPtr keeps the move
// alive between the two runs.
TEST_F(ActionTestScene, AMoveByThatRanMovesAgainFromHereWhenWrappedInAnEase) {
    Node* node = addNode(Vec2(0, 0));
    RefPtr<MoveBy> move = MoveBy::create(1.0f, Vec2(100, 0));
    node->runAction(move.get());
    frames(60);
    ASSERT_EQ(node->getPosition(), Vec2(100, 0));

    node->runAction(EaseOut::create(move.get(), 2.0f));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f + 70.71f, 0.05f);
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(200, 0));
}

// Unlike a MoveTo, a relative move used twice travels twice, provided each turn takes a new start.
// Frame 45 is half way through the eased turn, where rate 2 gives 0.25 of 30, so y = 30 + 7.5.
TEST_F(ActionTestScene, TheSameMoveByTwiceInOneSequenceMovesTwice) {
    Node* node = addNode(Vec2(0, 0));
    MoveBy* move = MoveBy::create(0.5f, Vec2(0, 30));
    node->runAction(Sequence::create(move, EaseIn::create(move, 2.0f)));
    frames(45);
    EXPECT_NEAR(node->getPositionY(), 30.0f + 7.5f, 0.01f);
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(0, 60));
}

// The ease maps the time of the sequence as a whole, so its boundaries shift. The callback sits at
// fraction 0.5, which the squared time reaches at about 0.707 s, in frame 43 instead of 30.
TEST_F(ActionTestScene, EasedSequenceBendsTheWholeTimeline) {
    Node* node = addNode(Vec2(0, 0));
    int calls = 0;
    node->runAction(EaseIn::create(Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)),
                                                    CallFunc::create([&] { ++calls; }),
                                                    MoveBy::create(0.5f, Vec2(0, 100))),
                                   2.0f));
    frames(30); // eased fraction 0.25: half way through the first move
    EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
    EXPECT_EQ(calls, 0);
    frames(15); // 0.5625: into the second move
    EXPECT_EQ(node->getPositionX(), 100.0f);
    // The fraction is 0.0625 past the boundary, and each move spans 0.5 of the sequence, so the
    // second has done 0.125 of its 100.
    EXPECT_NEAR(node->getPositionY(), 12.5f, 0.01f);
    EXPECT_EQ(calls, 1);
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(calls, 1);
}

// A fraction below 0 must reach the first child and one above 1 the last, not be clamped.
// EaseBackIn is at about -0.046 in frame 12, and EaseBackOut at about 1.046 in frame 48. The child
// that is not concerned stays at its end, as the exact x of 100 shows.
TEST_F(ActionTestScene, OvershootingEaseAroundASequenceOvershootsItsFirstAndLastChildren) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(EaseBackIn::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)))));
    frames(12);
    EXPECT_LT(node->getPositionX(), 0.0f) << "pulled back before the first move";
    frames(48);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));

    Node* other = addNode(Vec2(0, 0));
    other->runAction(EaseBackOut::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)))));
    frames(48);
    EXPECT_EQ(other->getPositionX(), 100.0f);
    EXPECT_GT(other->getPositionY(), 100.0f) << "past the end of the last move";
    frames(12);
    EXPECT_EQ(other->getPosition(), Vec2(100, 100));
}

// The null takes no time in the timeline: the two moves of 15 frames follow each other directly
// and are both finished at frame 30.
TEST_F(ActionTestScene, NullChildrenAreSkippedWithALogLine) {
    LogCapture log;
    Node* node = addNode(Vec2(0, 0));
    node->runAction(
        Sequence::create({MoveBy::create(0.25f, Vec2(5, 0)), nullptr, MoveBy::create(0.25f, Vec2(5, 0))}));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_TRUE(log.contains("null"));
}

// With no children there is no duration, yet the action must still leave the manager in its first
// step and not stay there forever.
TEST_F(ActionTestScene, AnEmptySequenceEndsAtOnce) {
    Node* node = addNode();
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>()));
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
