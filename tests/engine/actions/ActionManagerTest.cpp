// The action manager's bookkeeping as a node sees it: tags, pausing, refusals and late arrivals.

#include "ActionTestScene.h"

#include "mk/actions/Actions.h"
#include "mk/base/LogCapture.h"
#include "mk/base/RefPtr.h"

using namespace mk;

namespace {

// Both actions cover 60 units in 60 frames, one per frame. Stopping the move at frame 30 leaves x
// at 30 while the turn, under its own tag, runs on to 60 degrees.
TEST_F(ActionTestScene, ActionsAreFoundAndStoppedByTag) {
    Node* node = addNode(Vec2(0, 0));
    Action* move = MoveBy::create(1.0f, Vec2(60, 0));
    move->setTag(7);
    Action* turn = RotateBy::create(1.0f, 60.0f);
    turn->setTag(8);
    node->runAction(move);
    node->runAction(turn);
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getActionByTag(8), turn);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    frames(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f) << "the stopped move stays where it was";
    EXPECT_EQ(node->getRotation(), 60.0f);
}

// The 100 paused frames are more than the whole move needs, so any time counted during the pause
// would show. 30 frames before and 30 after make up the full second.
TEST_F(ActionTestScene, PausedNodeHoldsItsActionsAndResumesWhereItWas) {
    Node* node = addNode(Vec2(0, 0));
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(30);
    node->pause();
    frames(100);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->resume();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionTestScene, ANodeOutsideTheSceneWaitsUntilItEnters) {
    // The reference keeps the node alive while no parent holds it; an object fresh from create()
    // is otherwise let go with the frame's pool.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene_->addChild(node.get());
    // 30 frames are exactly the move's 0.5 s, so the ten frames spent waiting must not have
    // counted and none may be lost on entering.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(ActionTestScene, ANodeRemovedWithCleanupLosesItsActions) {
    // Removal drops the scene's reference, so the test holds its own to be able to add the node
    // again.
    RefPtr<Node> node = addNode(Vec2(0, 0));
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(30);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Back in the scene the node stays at 30: the cleanup dropped the move, where a pause would
    // have let it go on.
    scene_->addChild(node.get());
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
}

TEST_F(ActionTestScene, AnActionAlreadyRunningIsRefusedWithALogLine) {
    LogCapture log;
    Node* a = addNode(Vec2(0, 0));
    Node* b = addNode(Vec2(0, 0));
    Action* move = MoveBy::create(0.5f, Vec2(10, 0));
    a->runAction(move);
    // An action serves one target at a time. This call and the repeat on its own node are both
    // refused, hence two log lines, and the first run goes on undisturbed.
    b->runAction(move);
    a->runAction(move);
    EXPECT_EQ(log.count("already running"), 2u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    frames(30);
    EXPECT_EQ(a->getPositionX(), 10.0f) << "stepped once per frame, not twice";
    EXPECT_EQ(b->getPositionX(), 0.0f);
}

TEST_F(ActionTestScene, NullActionOrTargetIsLoggedAndIgnored) {
    LogCapture log;
    Node* node = addNode();
    actions()->addAction(nullptr, node, false);
    actions()->addAction(MoveBy::create(1.0f, Vec2(1, 1)), nullptr, false);
    // Removing null is quietly accepted: the log count below stays at the two refused additions.
    actions()->removeAction(nullptr);
    EXPECT_EQ(log.count("addAction"), 2u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTestScene, AnActionAddedByACallbackStartsAtOnceAndStepsFromTheNextFrame) {
    Node* node = addNode(Vec2(0, 0));
    Node* other = addNode(Vec2(0, 0));
    // The delay of 0.25 s is up in frame 15, so the callback runs inside the manager's own update
    // and adds actions while it is stepping. `other` had no action before, which covers adding a
    // new target at that moment.
    node->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                         node->setPosition(100, 0);
                                         node->runAction(MoveBy::create(0.25f, Vec2(10, 0)));
                                         other->runAction(MoveTo::create(0.25f, Vec2(0, 20)));
                                     })));
    // In the callback's own frame the new moves have not advanced: `node` is at 100 and `other` at
    // 0. Fifteen more frames complete both.
    frames(15);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(other->getPositionY(), 0.0f);
    frames(15);
    EXPECT_EQ(node->getPositionX(), 110.0f) << "started from where the callback put the node";
    EXPECT_EQ(other->getPositionY(), 20.0f);
}

TEST_F(ActionTestScene, FinishedActionsAreReleased) {
    Node* node = addNode();
    RefPtr<Action> move = MoveBy::create(0.5f, Vec2(10, 0));
    frames(1); // the pool lets go of its reference
    // The baseline is taken after the pool has drained, so the one extra reference seen while
    // running is due to the running action alone.
    const unsigned held = move->getReferenceCount();
    node->runAction(move.get());
    EXPECT_EQ(move->getReferenceCount(), held + 1);
    frames(30);
    EXPECT_EQ(move->getReferenceCount(), held);
}

TEST_F(ActionTestScene, ResetDropsEveryAction) {
    RefPtr<Node> node = addNode(Vec2(0, 0));
    // This action never finishes by itself, so a count of zero can only come from the reset. The
    // test's reference keeps the node valid after the reset lets go of the scene.
    node->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0))));
    director()->reset();
    EXPECT_EQ(actions()->getNumberOfRunningActionsInTarget(node.get()), 0u);
}

} // namespace
