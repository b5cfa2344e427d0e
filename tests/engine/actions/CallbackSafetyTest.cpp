// Callbacks that stop actions or remove nodes while the action manager is stepping.

#include "ActionTestScene.h"

#include "mk/actions/Actions.h"
#include "mk/base/RefPtr.h"

using namespace mk;

namespace {

// A node that reports its destruction, to see that a removed node is really freed and not touched after.
class ProbeNode : public Node {
public:
    // The node is autoreleased, so the caller holds no reference to it. It lives past the frame
    // only if something else retains it, such as the scene it is added to.
    static ProbeNode* create(bool* destroyed) {
        auto* node = new ProbeNode(destroyed);
        node->init();
        node->autorelease();
        return node;
    }
    // Writes through a pointer that the caller supplied, so the flag must outlive the node. Tests
    // therefore declare it before they create the node.
    ~ProbeNode() override { *destroyed_ = true; }

private:
    explicit ProbeNode(bool* destroyed) : destroyed_(destroyed) {}
    bool* destroyed_;
};

// The move lasts 0.5 s, so the callback fires in frame 30. The rotation turns 90 degrees in 2 s,
// or 0.75 a frame. It was added after the sequence and is stepped after it, so it has had 29 steps
// when it is stopped, giving 21.75 degrees. The 120 frames cover the full length of both actions,
// so a survivor would show in the position or the angle.
TEST_F(ActionTestScene, StoppingAllActionsFromACallbackEndsTheSequenceThere) {
    Node* node = addNode(Vec2(0, 0));
    int after = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                     CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; }), MoveBy::create(0.5f, Vec2(0, 10))));
    node->runAction(RotateBy::create(2.0f, 90.0f));
    frames(120);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(after, 0) << "nothing after the stopping callback runs";
    EXPECT_NEAR(node->getRotation(), 29 * 0.75f, 0.01f)
        << "the other action stopped before its step in that frame";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The delay ends in frame 15, where the callback swaps the sequence for a move of 15 frames. That
// move ends in frame 30, and the last 60 frames would reveal the 100-unit move if the stopped
// sequence went on.
TEST_F(ActionTestScene, ACallbackMayStopItsOwnActionAndStartAnother) {
    Node* node = addNode(Vec2(0, 0));
    // Declared ahead of the assignment and captured by reference, because the lambda is built
    // before the sequence exists and must see the pointer as it is when the callback fires.
    Action* sequence = nullptr;
    sequence = Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
                                    node->stopAction(sequence);
                                    node->runAction(MoveBy::create(0.25f, Vec2(0, 40)));
                                }),
                                MoveBy::create(1.0f, Vec2(100, 0)));
    node->runAction(sequence);
    frames(15);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "the new action waits for the next frame";
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(0, 40));
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 40));
}

TEST_F(ActionTestScene, ACallbackMayRestartTheSequenceItBelongsTo) {
    Node* node = addNode(Vec2(0, 0));
    int calls = 0;
    // The strong reference keeps the sequence alive between stopAction and runAction in the
    // callback, when the manager may have dropped its own.
    RefPtr<Action> loop;
    // Each round lasts 15 frames, so the callback fires in frames 15, 30 and 45. The first two
    // calls restart the sequence, and the third lets it continue to the Place in the same frame.
    loop = Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] {
                                if (++calls < 3) {
                                    node->stopAction(loop.get());
                                    node->runAction(loop.get());
                                }
                            }),
                            Place::create(Vec2(-1, -1)));
    node->runAction(loop.get());
    frames(45);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getPosition(), Vec2(-1, -1));
}

// The callback removes the node in frame 30 while its own sequence is being stepped and an endless
// rotation is still attached. After that the raw pointer is dangling, so the checks read only the
// flag, the counter and the other node.
TEST_F(ActionTestScene, RemovingTheTargetFromACallbackFreesItAndStopsItsActions) {
    bool destroyed = false;
    ProbeNode* node = ProbeNode::create(&destroyed);
    scene_->addChild(node);
    Node* other = addNode(Vec2(0, 0));
    int after = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f),
                                     CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create([&] { ++after; }), MoveBy::create(1.0f, Vec2(5, 5))));
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    other->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(30);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
    frames(30);
    EXPECT_EQ(other->getPosition(), Vec2(60, 0)) << "other nodes' actions go on";
}

// RemoveSelf comes due in frame 15. The child count can be compared with 0 because the probe is
// the only node this test adds, and 15 further frames give the trailing callback time to show
// itself.
TEST_F(ActionTestScene, RemoveSelfEndsTheNodeAndWhatFollowsIsNotRun) {
    bool destroyed = false;
    ProbeNode* node = ProbeNode::create(&destroyed);
    scene_->addChild(node);
    int after = 0;
    node->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; })));
    frames(15);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    frames(15);
    EXPECT_EQ(after, 0);
}

// The delay ends in frame 6, long before the victim's two 1 s actions do, so their entries leave
// the manager while it is stepping another node. The final query names the remover, since the
// victim no longer exists.
TEST_F(ActionTestScene, ACallbackMayRemoveAnotherNodeWithActions) {
    Node* node = addNode();
    bool destroyed = false;
    ProbeNode* victim = ProbeNode::create(&destroyed);
    scene_->addChild(victim);
    victim->runAction(MoveBy::create(1.0f, Vec2(1, 1)));
    victim->runAction(Blink::create(1.0f, 3));
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([victim] { victim->removeFromParent(); })));
    frames(60);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(actions()->getNumberOfRunningActionsInTarget(node), 0u);
}

// Running actions must not keep their target alive, or the flag would still be false after one
// frame. The second node then checks that the manager steps normally once the entries of the freed
// node are gone.
TEST_F(ActionTestScene, ANodeFreedWithActionsStillRunningLeavesNothingBehind) {
    bool destroyed = false;
    {
        ProbeNode* node = ProbeNode::create(&destroyed); // never added: freed when the frame's pool drains
        node->runAction(Blink::create(1.0f, 3));
        node->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0))));
    }
    frames(1);
    EXPECT_TRUE(destroyed);
    Node* next = addNode(Vec2(0, 0));
    next->runAction(MoveBy::create(0.5f, Vec2(3, 0)));
    frames(30);
    EXPECT_EQ(next->getPosition(), Vec2(3, 0));
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
}

} // namespace
