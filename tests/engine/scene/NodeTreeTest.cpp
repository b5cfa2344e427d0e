/*
 * Exercises the node tree: the order children are kept and drawn in, lookup and removal, refusal
 * of additions that would give a node two parents or make a loop, ownership, and the hooks and
 * timers tied to being in a running scene. Recording nodes append a line to a shared journal as
 * they are drawn, entered, left and cleaned up, and the tests compare whole journals. runFrames
 * drives the timers and also drains the autorelease pool, so a node that must live across frames
 * needs a parent or a retain with a matching release.
 */
#include "mk_test/RecordingNode.h"

#include "mk/director/DrawList.h"
#include "mk/nodes/Scene.h"
#include "mk/time/Scheduler.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace mk;
using mk_test::RecordingNode;

namespace {

class NodeTreeTest : public mk_test::HeadlessTest {
protected:
    std::vector<std::string> names(const Node* parent) {
        std::vector<std::string> out;
        for (const Node* child : parent->getChildren()) {
            out.push_back(child->getName());
        }
        return out;
    }
    Node* named(const std::string& name) {
        Node* node = Node::create();
        node->setName(name);
        return node;
    }
    // Recording nodes are given its address and write into it. It is cleared between the phases of
    // a test so that a comparison sees one phase alone.
    std::vector<std::string> journal;
};

TEST_F(NodeTreeTest, ChildrenSortByZAndKeepTheirOrderOfArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a2"), 2);
    parent->addChild(named("b-1"), -1);
    parent->addChild(named("c0"), 0);
    parent->addChild(named("d2"), 2);
    parent->addChild(named("e-1"), -1);
    // Ascending z, with ties in order of arrival: the two at -1, then 0, then the two at 2,
    // although a2 was added before all the others.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b-1", "e-1", "c0", "a2", "d2"}));

    // A child whose z changes arrives anew among its equals; setting the same z changes nothing.
    parent->getChildByName("c0")->setLocalZOrder(2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b-1", "e-1", "a2", "d2", "c0"}));
    parent->getChildByName("a2")->setLocalZOrder(2);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b-1", "e-1", "a2", "d2", "c0"}));
}

TEST_F(NodeTreeTest, VisitDrawsNegativeZThenTheNodeThenTheRestAndSkipsHiddenBranches) {
    Node* root = RecordingNode::create("root", &journal);
    Node* back = RecordingNode::create("back", &journal);
    Node* front = RecordingNode::create("front", &journal);
    Node* hidden = RecordingNode::create("hidden", &journal);
    Node* underHidden = RecordingNode::create("underHidden", &journal);
    // The order of addition differs from the expected order of drawing, so the result must come
    // from the z values.
    root->addChild(front, 1);
    root->addChild(back, -5);
    root->addChild(hidden, 0);
    hidden->addChild(underHidden);
    // underHidden is not hidden itself; it is left out because the visit does not go below a
    // hidden parent.
    hidden->setVisible(false);

    DrawList list;
    root->visit(list);
    EXPECT_EQ(journal, (std::vector<std::string>{"draw:back", "draw:root", "draw:front"}));
}

TEST_F(NodeTreeTest, TagsNamesAndRemoval) {
    Node* parent = Node::create();
    Node* first = named("first");
    Node* second = named("second");
    parent->addChild(first, 0, 7);
    parent->addChild(second, 0, 7);
    parent->addChild(named("third"), 1, 8);

    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag<Node>(8)->getName(), "third");
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByName("second"), second);
    EXPECT_EQ(first->getParent(), parent);

    // Two children carry tag 7. Lookup gives the earlier one and removal takes just that one, so
    // the next lookup finds second and the count goes from 3 to 2.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), second);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    second->removeFromParent();
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, AChildWithAParentIsRefusedAndStaysWhereItWas) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // The first parent wins and nothing moves silently: a node changes parents by being removed
    // first and added afterwards.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_TRUE(logContains("addChild refused"));
    a->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 1u);

    // A node cannot hold itself or an ancestor: the tree would loop.
    Node* root = Node::create();
    root->addChild(a);
    // The chain is root, a, child, and root has no parent, so only the rule about ancestors can
    // refuse this one. Adding child to itself would already fail because it has a parent.
    child->addChild(root);
    child->addChild(child);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(NodeTreeTest, ParentOwnsItsChildren) {
    bool destroyed = false;
    Node* parent = Node::create();
    // Without this reference the frame below would free the parent, and its child with it.
    parent->retain();
    parent->addChild(RecordingNode::create("child", &journal, &destroyed));
    runFrames(1); // the autorelease pool lets go; the parent still holds the child
    EXPECT_FALSE(destroyed);
    parent->removeAllChildren();
    EXPECT_TRUE(destroyed);
    parent->release();
}

TEST_F(NodeTreeTest, HooksReachChildrenAddedBeforeAndAfterTheSceneRuns) {
    Scene* scene = Scene::create();
    Node* early = RecordingNode::create("early", &journal);
    early->addChild(RecordingNode::create("earlyChild", &journal));
    scene->addChild(early);
    runScene(scene);
    // Entering goes over the branch in two passes, parent before child: both nodes have had enter
    // before the first entered comes.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:early", "enter:earlyChild", "entered:early",
                                                 "entered:earlyChild"}));

    journal.clear();
    Node* late = RecordingNode::create("late", &journal);
    late->addChild(RecordingNode::create("lateChild", &journal));
    // The parent is already running, so addChild itself calls the hooks; no frame runs in between.
    early->addChild(late);
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:late", "enter:lateChild", "entered:late",
                                                 "entered:lateChild"}));

    journal.clear();
    // Removal makes three passes, parent first in each. late can still be asked afterwards because
    // no frame has run since it was created, so the pool still holds it.
    late->removeFromParent();
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving:late", "leaving:lateChild", "exit:late",
                                                 "exit:lateChild", "cleanup:late", "cleanup:lateChild"}));
}

TEST_F(NodeTreeTest, RemovalWithCleanupStopsTimersAndWithoutOnlyHoldsThem) {
    Scene* scene = runScene(Scene::create());
    Node* cleaned = Node::create();
    Node* kept = Node::create();
    kept->retain();
    scene->addChild(cleaned);
    scene->addChild(kept);
    int cleanedCalls = 0, keptCalls = 0;
    // An interval of 0 calls the timer once a frame, so two frames give two calls.
    cleaned->schedule([&](float) { ++cleanedCalls; }, 0.0f, "tick");
    kept->schedule([&](float) { ++keptCalls; }, 0.0f, "tick");
    runFrames(2);
    EXPECT_EQ(cleanedCalls, 2);
    EXPECT_EQ(keptCalls, 2);

    // The scene's reference goes with the removal; this one lets the node be queried and added
    // again.
    cleaned->retain();
    cleaned->removeFromParent();
    kept->removeFromParentAndCleanup(false);
    runFrames(3);
    EXPECT_EQ(cleanedCalls, 2);
    EXPECT_EQ(keptCalls, 2);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    EXPECT_TRUE(kept->isScheduled("tick"));

    // Both come back to the running scene, but only kept still has its timer. The three frames
    // spent outside are not made up for: one frame back takes it from 2 to 3.
    scene->addChild(cleaned);
    scene->addChild(kept);
    runFrames(1);
    EXPECT_EQ(cleanedCalls, 2);
    EXPECT_EQ(keptCalls, 3);
    cleaned->release();
    kept->release();
}

TEST_F(NodeTreeTest, TimersOfANodeWaitUntilItEntersAndPauseHoldsThem) {
    Node* node = Node::create();
    node->retain();
    int calls = 0;
    // A timer may be set before the node has a parent. It is stored and waits, so the two frames
    // leave the count at 0.
    node->schedule([&](float) { ++calls; }, 0.0f, "tick");
    runFrames(2);
    EXPECT_EQ(calls, 0);

    Scene* scene = runScene(Scene::create());
    // Entering the running scene lets the timer go. Frames that passed before are not caught up
    // on, so two frames give exactly 2; the same holds after pause and resume below.
    scene->addChild(node);
    runFrames(2);
    EXPECT_EQ(calls, 2);
    node->pause();
    runFrames(2);
    EXPECT_EQ(calls, 2);
    node->resume();
    runFrames(1);
    EXPECT_EQ(calls, 3);
    node->release();
}

TEST_F(NodeTreeTest, ADestroyedNodeLeavesNoTimerBehind) {
    Scene* scene = runScene(Scene::create());
    int calls = 0;
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++calls; }, 0.0f, "tick");
    node->scheduleUpdate();
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    EXPECT_TRUE(scheduler->isUpdateScheduled(node));
    node->removeFromParent(); // the last owner: the node is freed
    // The removal itself takes the update out of the scheduler, before another frame runs. No
    // frame came between scheduling and removal either, so the count stays 0 only if the tick
    // timer went too.
    EXPECT_FALSE(scheduler->isUpdateScheduled(node));
    runFrames(2);
    EXPECT_EQ(calls, 0);
}

} // namespace
