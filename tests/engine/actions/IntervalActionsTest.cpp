// What a node shows at the start, along the way and at the end of each interval action and ease.

#include "ActionTestScene.h"

#include "mk/actions/Actions.h"
#include "mk/base/LogCapture.h"
#include "mk/base/RefPtr.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using namespace mk;

namespace {

// The length of `expected` must equal what the case's `read` returns, as runCase asserts it before
// comparing.
struct Checkpoint {
    int frame;                   // frames of 1/60 s after starting
    std::vector<float> expected; // what `read` gives then
};

// The action is made by a function, not stored, so every run gets a fresh instance. The last
// checkpoint must be at frame 60 or later, because runCase expects the action to have finished
// after it. Names must stay distinct once their punctuation and spaces become underscores.
struct IntervalCase {
    std::string name;
    std::function<void(Node*)> prepare; // the node's state before the action starts
    std::function<Action*()> make;      // an action of 1 s
    std::function<std::vector<float>(Node*)> read;
    std::vector<Checkpoint> checkpoints; // in increasing frame order
};

std::vector<float> position(Node* node) {
    return {node->getPositionX(), node->getPositionY()};
}
std::vector<float> scale(Node* node) {
    return {node->getScaleX(), node->getScaleY()};
}
std::vector<float> rotation(Node* node) {
    return {node->getRotation()};
}
// Converted to float so that opacity fits the same vector type and tolerance as the other
// readings.
std::vector<float> opacity(Node* node) {
    return {float(node->getOpacity())};
}
std::vector<float> x(Node* node) {
    return {node->getPositionX()};
}

std::function<void(Node*)> at(float px, float py) {
    return [=](Node* node) { node->setPosition(px, py); };
}

// Eases are checked on a move of 100 along x, so the position is the eased fraction in percent.
std::function<Action*()> eased(std::function<ActionInterval*(ActionInterval*)> wrap) {
    // The closure keeps its own copy of `wrap` and builds a new move at each call, so no action is
    // shared between tests.
    return [wrap] { return wrap(MoveBy::create(1.0f, Vec2(100, 0))); };
}

// Expected values are worked out at 60 frames to the second. For MoveBy from (10, 10) by (100,
// -40), frame 15 is a quarter of the way, which gives (35, 0). Where a case has a checkpoint at
// frame 0, it shows that starting an action does not yet change the node.
const std::vector<IntervalCase>& cases() {
    // RotateTo takes the shorter direction but ends on the angle asked for: from 350 to 10 it
    // passes 360 at half time, then shows 10 and not 370. From 750 to 0 it turns back 30 degrees,
    // passing 735. JumpTo adds its hop to the straight line, so half way to (200, 100) with height
    // 80 it is at y = 50 + 80 = 130. EaseInOut at rate 2 gives 0.5 × 0.5² = 0.125 at frame 15.
    static const std::vector<IntervalCase> table = {
        {"MoveTo",
         at(0, 0),
         [] { return MoveTo::create(1.0f, Vec2(100, 50)); },
         position,
         {{0, {0, 0}}, {30, {50, 25}}, {60, {100, 50}}, {90, {100, 50}}}},
        {"MoveBy",
         at(10, 10),
         [] { return MoveBy::create(1.0f, Vec2(100, -40)); },
         position,
         {{0, {10, 10}}, {15, {35, 0}}, {30, {60, -10}}, {60, {110, -30}}}},
        {"ScaleTo uniform",
         [](Node* n) { n->setScale(1.0f); },
         [] { return ScaleTo::create(1.0f, 3.0f); },
         scale,
         {{0, {1, 1}}, {30, {2, 2}}, {60, {3, 3}}}},
        {"ScaleTo per axis",
         [](Node* n) { n->setScale(1.0f); },
         [] { return ScaleTo::create(1.0f, 2.0f, 0.5f); },
         scale,
         {{30, {1.5f, 0.75f}}, {60, {2.0f, 0.5f}}}},
        {"ScaleBy multiplies the scale it finds",
         [](Node* n) { n->setScale(1.5f, -1.0f); },
         [] { return ScaleBy::create(1.0f, 2.0f); },
         scale,
         {{0, {1.5f, -1}}, {30, {2.25f, -1.5f}}, {60, {3, -2}}}},
        {"RotateBy keeps whole turns",
         [](Node* n) { n->setRotation(10); },
         [] { return RotateBy::create(1.0f, 720.0f); },
         rotation,
         {{30, {370}}, {60, {730}}}},
        {"RotateTo turns the short way over 0",
         [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1.0f, 10.0f); },
         rotation,
         {{30, {360}}, {60, {10}}}},
        {"RotateTo counter-clockwise",
         [](Node* n) { n->setRotation(52); },
         [] { return RotateTo::create(1.0f, -55.0f); },
         rotation,
         {{30, {-1.5f}}, {60, {-55}}}},
        {"RotateTo from a spun angle",
         [](Node* n) { n->setRotation(720 + 30); },
         [] { return RotateTo::create(1.0f, 0.0f); },
         rotation,
         {{30, {735}}, {60, {0}}}},
        {"JumpBy two hops",
         at(0, 0),
         [] { return JumpBy::create(1.0f, Vec2(100, 0), 50.0f, 2); },
         position,
         {{15, {25, 50}}, {30, {50, 0}}, {45, {75, 50}}, {60, {100, 0}}}},
        {"JumpTo one hop",
         at(0, 0),
         [] { return JumpTo::create(1.0f, Vec2(200, 100), 80.0f, 1); },
         position,
         {{30, {100, 130}}, {60, {200, 100}}}},
        {"BezierBy",
         at(10, 10),
         [] {
             // The points are two controls and the end, as offsets from the start. At half time
             // the cubic weights are 1/8, 3/8, 3/8 and 1/8, so the offset is (37.5 + 12.5, 37.5 +
             // 37.5) = (50, 75), and adding the start (10, 10) gives (60, 85).
             return BezierBy::create(1.0f, {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)});
         },
         position,
         {{0, {10, 10}}, {30, {60, 85}}, {60, {110, 10}}}},
        {"BezierTo",
         at(20, 0),
         [] {
             // The same points are absolute here, so the start contributes only its own weight: x
             // = 20/8 + 37.5 + 12.5 = 52.5 at half time, and the path ends at (100, 0) whatever
             // the start was.
             return BezierTo::create(1.0f, {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)});
         },
         position,
         {{0, {20, 0}}, {30, {52.5f, 75}}, {60, {100, 0}}}},
        {"FadeTo",
         [](Node* n) { n->setOpacity(255); },
         [] { return FadeTo::create(1.0f, 55); },
         opacity,
         {{0, {255}}, {30, {155}}, {60, {55}}}},
        {"FadeIn starts from the opacity it finds",
         [](Node* n) { n->setOpacity(55); },
         [] { return FadeIn::create(1.0f); },
         opacity,
         {{30, {155}}, {60, {255}}}},
        {"FadeOut",
         [](Node* n) { n->setOpacity(200); },
         [] { return FadeOut::create(1.0f); },
         opacity,
         {{30, {100}}, {60, {0}}}},
        {"DelayTime changes nothing",
         at(5, 6),
         [] { return DelayTime::create(1.0f); },
         position,
         {{30, {5, 6}}, {60, {5, 6}}}},
        {"EaseIn rate 2",
         at(0, 0),
         eased([](ActionInterval* a) { return EaseIn::create(a, 2.0f); }),
         x,
         {{0, {0}}, {30, {25}}, {45, {56.25f}}, {60, {100}}}},
        {"EaseOut rate 2",
         at(0, 0),
         eased([](ActionInterval* a) { return EaseOut::create(a, 2.0f); }),
         x,
         {{15, {50}}, {30, {70.7107f}}, {60, {100}}}},
        {"EaseInOut rate 2",
         at(0, 0),
         eased([](ActionInterval* a) { return EaseInOut::create(a, 2.0f); }),
         x,
         {{15, {12.5f}}, {30, {50}}, {45, {87.5f}}, {60, {100}}}},
        {"EaseBackIn pulls back first",
         at(0, 0),
         eased([](ActionInterval* a) { return EaseBackIn::create(a); }),
         x,
         {{12, {-4.6451f}}, {30, {-8.7698f}}, {60, {100}}}},
        {"EaseBackOut overshoots",
         at(0, 0),
         eased([](ActionInterval* a) { return EaseBackOut::create(a); }),
         x,
         {{30, {108.7698f}}, {48, {104.6451f}}, {60, {100}}}},
        {"EaseBounceOut",
         at(0, 0),
         eased([](ActionInterval* a) { return EaseBounceOut::create(a); }),
         x,
         {{15, {47.2656f}}, {30, {76.5625f}}, {60, {100}}}},
    };
    return table;
}

class IntervalActions : public ActionTestScene, public ::testing::WithParamInterface<IntervalCase> {};

// Runs the case's action (or a clone of it, made after the original has run once elsewhere) and checks
// the node at every checkpoint.
void runCase(const IntervalCase& c, Node* node, Action* action, const std::function<void(int)>& frames) {
    // The state has to be set before the action runs, because relative actions and fades take
    // their starting values from the node.
    c.prepare(node);
    node->runAction(action);
    // Counts the frames already run, so each checkpoint runs only the difference: checkpoints at
    // 0, 15 and 30 run 0, 15 and 15 frames. An entry out of order would ask for a negative number.
    int frame = 0;
    for (const Checkpoint& point : c.checkpoints) {
        frames(point.frame - frame);
        frame = point.frame;
        const std::vector<float> actual = c.read(node);
        // Has to be fatal, since the loop below indexes `expected` by the size of `actual`.
        ASSERT_EQ(actual.size(), point.expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], point.expected[i], 0.01f) << "frame " << point.frame << " value " << i;
        }
    }
    // Holds only because every case's last checkpoint is at or after the end of its 1 s action.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "finished by 1 s";
}

TEST_P(IntervalActions, NodeStateAtCheckpoints) {
    // runCase is a free function, so the fixture's frame stepping is handed to it as a lambda.
    runCase(GetParam(), addNode(), GetParam().make(), [this](int n) { frames(n); });
}

TEST_P(IntervalActions, CloneOfAUsedActionBehavesLikeANewOne) {
    // The strong reference carries the original over the 60 frames of its own run, after which the
    // manager no longer needs it, so that it can still be cloned.
    RefPtr<Action> original = GetParam().make();
    Node* elsewhere = addNode(Vec2(-500, -500));
    // Unusual starting values make a leak visible: a clone that kept the original's captured start
    // would miss its checkpoints on the new node.
    elsewhere->setRotation(123);
    elsewhere->setScale(0.3f);
    elsewhere->setOpacity(9);
    elsewhere->runAction(original.get());
    frames(60);
    runCase(GetParam(), addNode(), original->clone(), [this](int n) { frames(n); });
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so everything else
// is replaced: "ScaleTo per axis" becomes "ScaleTo_per_axis".
INSTANTIATE_TEST_SUITE_P(ActionEveryKind, IntervalActions, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) {
                             std::string name;
                             for (char ch : info.param.name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// Sixty steps of 1/60 s must add up to exactly the duration. Rounding that fell short would leave
// the action running after frame 60, and rounding over would end it in frame 59. The end position
// is compared exactly, without a tolerance.
TEST_F(ActionTestScene, IntervalEndsExactlyAtItsDurationAndNotBefore) {
    Node* node = addNode();
    node->runAction(MoveTo::create(1.0f, Vec2(-20, 0)));
    frames(59);
    EXPECT_NE(node->getPositionX(), -20.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(-20, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Half way, the move stands at 50 + 5 = 55 and the turn at 80 + 5 = 85. A move that had stored the
// node's position when it was created would be at 5.
TEST_F(ActionTestScene, StartStateIsTakenWhenTheActionStartsNotWhenItIsMade) {
    Node* node = addNode(Vec2(0, 0));
    RefPtr<MoveBy> move = MoveBy::create(1.0f, Vec2(10, 0));
    RefPtr<RotateTo> turn = RotateTo::create(1.0f, 90.0f);
    node->setPosition(50, 0);
    node->setRotation(80);
    node->runAction(move.get());
    node->runAction(turn.get());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 55.0f, 0.01f);
    EXPECT_NEAR(node->getRotation(), 85.0f, 0.01f);
}

// The move must take a new start at each run, from whichever node it is given. The runs never
// overlap: each lasts 30 frames and has ended before the instance is reused, and the RefPtr holds
// it in between.
TEST_F(ActionTestScene, OneInstanceRunsAgainFromTheNextNodesState) {
    Node* first = addNode(Vec2(0, 0));
    Node* second = addNode(Vec2(300, 300));
    RefPtr<MoveBy> move = MoveBy::create(0.5f, Vec2(10, 20));
    first->runAction(move.get());
    frames(30);
    EXPECT_EQ(first->getPosition(), Vec2(10, 20));

    second->runAction(move.get());
    frames(15);
    EXPECT_NEAR(second->getPositionX(), 305.0f, 0.01f);
    frames(15);
    EXPECT_EQ(second->getPosition(), Vec2(310, 320));
    EXPECT_EQ(first->getPosition(), Vec2(10, 20));

    first->runAction(move.get());
    frames(30);
    EXPECT_EQ(first->getPosition(), Vec2(20, 40)) << "a second run on the same node starts where it ended";
}

// Both copies are stepped in the same frames, so any start state shared between the children of
// the sequence and its clone would pull one node to the other's x.
TEST_F(ActionTestScene, CloneRunsBesideTheOriginal) {
    Node* a = addNode(Vec2(0, 0));
    Node* b = addNode(Vec2(100, 0));
    Action* fade = Sequence::create(MoveBy::create(0.5f, Vec2(0, 10)), FadeTo::create(0.5f, 0));
    a->runAction(fade);
    b->runAction(fade->clone());
    frames(60);
    EXPECT_EQ(a->getPosition(), Vec2(0, 10));
    EXPECT_EQ(b->getPosition(), Vec2(100, 10));
    EXPECT_EQ(a->getOpacity(), 0);
    EXPECT_EQ(b->getOpacity(), 0);
}

// The target is reached in the manager's step and not inside runAction, even when there is no time
// to wait.
TEST_F(ActionTestScene, ZeroDurationIntervalCompletesAtItsFirstStep) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(MoveTo::create(0.0f, Vec2(30, 40)));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "nothing happens before a frame";
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTestScene, NegativeDurationIsLoggedAndActsAtOnce) {
    // Created before the action, so that the message is captured whether it is logged on creation
    // or on running.
    LogCapture log;
    Node* node = addNode(Vec2(0, 0));
    node->runAction(MoveTo::create(-2.0f, Vec2(30, 40)));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    EXPECT_TRUE(log.contains("duration"));
}

// At frame 30 the eased fraction is 1.0877, so the fade asks for 250 + 5 × 1.0877 = 255.44, above
// the largest opacity. Each frame is checked because the overshoot is over before the action ends.
TEST_F(ActionTestScene, OvershootingEaseOfAFadeStaysWithinOpacityRange) {
    Node* node = addNode();
    node->setOpacity(250);
    node->runAction(EaseBackOut::create(FadeTo::create(1.0f, 255)));
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_GE(node->getOpacity(), 250) << "an overshoot above 255 must not wrap round to dark";
    }
    EXPECT_EQ(node->getOpacity(), 255);
}

} // namespace
