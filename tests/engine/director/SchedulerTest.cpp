/*
 * Advances the engine frame by frame and checks when, and in what order, the scheduler's callbacks
 * fire. The fixture puts an empty scene on the Director and remembers the frame count, so frame()
 * gives 1 in the first frame a test runs. Callbacks write to the journal, a counter or a local
 * list, which the test compares after moving time on with runFrames or runSeconds. A frame lasts
 * 1/60 s, so delays in seconds turn into exact frame numbers.
 */
#include "mk/time/Scheduler.h"
#include "mk/director/Director.h"
#include "mk/nodes/Scene.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace mk;

namespace {

class SchedulerTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runScene(Scene::create());
        // Read after runScene, so frames run up to that point are not counted.
        frame0 = Director::getInstance()->getTotalFrames();
    }
    /// Frames run since the test's scene entered.
    int frame() const { return int(Director::getInstance()->getTotalFrames() - frame0); }

    Scene* scene = nullptr;
    std::uint64_t frame0 = 0;
    std::vector<std::string> journal;
};

class UpdatingNode : public Node {
public:
    // The node is autoreleased, so a test must add it to the scene before a frame empties the
    // pool. The journal is borrowed and has to outlive the node.
    static UpdatingNode* create(std::vector<std::string>* journal, std::string name) {
        auto* node = new UpdatingNode();
        node->journal_ = journal;
        node->name_ = std::move(name);
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        journal_->push_back(name_);
    }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

TEST_F(SchedulerTest, PerFrameUpdatesRunInPriorityOrderBeforeTimers) {
    auto* late = UpdatingNode::create(&journal, "priority 5");
    auto* early = UpdatingNode::create(&journal, "priority -1");
    auto* first0 = UpdatingNode::create(&journal, "priority 0 first");
    auto* second0 = UpdatingNode::create(&journal, "priority 0 second");
    for (Node* n : {static_cast<Node*>(late), static_cast<Node*>(early), static_cast<Node*>(first0),
                    static_cast<Node*>(second0)}) {
        scene->addChild(n);
    }
    // Scheduled before the updates yet expected last: per-frame updates run ahead of timers
    // whatever the order of registration. An interval of 0 means a call in each frame.
    scene->schedule([&](float) { journal.push_back("timer"); }, 0.0f, "timer");
    // Registered before -1 to show that priority decides the order. The two nodes using plain
    // scheduleUpdate() share priority 0 and keep the order in which they were scheduled.
    late->scheduleUpdateWithPriority(5);
    early->scheduleUpdateWithPriority(-1);
    first0->scheduleUpdate();
    second0->scheduleUpdate();
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"priority -1", "priority 0 first", "priority 0 second",
                                                 "priority 5", "timer"}));
    journal.clear();
    first0->unscheduleUpdate();
    runFrames(1);
    // One update fewer: -1, the second 0, 5 and the timer remain.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SchedulerTest, IntervalTimersWithDelayAndRepeatFireOnTheirFrames) {
    std::vector<int> calls;
    std::vector<float> covered;
    // First after 0.5 s (frame 30), then 2 more every 0.25 s (frames 45 and 60).
    scene->schedule(
        [&](float dt) {
            calls.push_back(frame());
            covered.push_back(dt);
        },
        0.25f, 2, 0.5f, "repeat");
    runSeconds(2);
    EXPECT_EQ(calls, (std::vector<int>{30, 45, 60}));
    // dt is the time since the previous call, not the length of a frame. The first call covers the
    // 0.5 s delay alone, so the delay replaces the first interval instead of adding to it.
    EXPECT_EQ(covered, (std::vector<float>{0.5f, 0.25f, 0.25f}));
    EXPECT_FALSE(scene->isScheduled("repeat"));
}

TEST_F(SchedulerTest, OneShotTimerFiresOnceAfterItsDelayAndUnschedulesItself) {
    std::vector<int> calls;
    scene->scheduleOnce(
        [&](float) {
            calls.push_back(frame());
            EXPECT_FALSE(scene->isScheduled("once")); // gone already while its own call runs
        },
        1.0f, "once");
    EXPECT_TRUE(scene->isScheduled("once"));
    runSeconds(3);
    EXPECT_EQ(calls, (std::vector<int>{60}));
}

TEST_F(SchedulerTest, TimersMayUnscheduleThemselvesOthersAndEverythingDuringACall) {
    int selfCalls = 0, otherCalls = 0, laterCalls = 0;
    scene->schedule(
        [&](float) {
            if (++selfCalls == 2) {
                // The callback goes on reading its captures after removing itself, so the
                // scheduler has to keep the running function alive until it returns.
                scene->unschedule("self");
                scene->unschedule("other");
            }
        },
        0.0f, "self");
    scene->schedule([&](float) { ++otherCalls; }, 0.0f, "other");
    runFrames(5);
    EXPECT_EQ(selfCalls, 2);
    EXPECT_EQ(otherCalls, 1); // in frame 2 "other" was gone before its turn

    Node* node = Node::create();
    scene->addChild(node);
    // In the first frame this call removes both of the node's timers, itself included, before
    // "later" gets a turn.
    node->schedule([&](float) { node->unscheduleAllCallbacks(); }, 0.0f, "all");
    node->schedule([&](float) { ++laterCalls; }, 0.0f, "later");
    runFrames(3);
    EXPECT_EQ(laterCalls, 0);
}

TEST_F(SchedulerTest, ATimerReplacedDuringItsOwnCallStartsAfresh) {
    std::vector<std::string> calls;
    scene->schedule(
        [&](float) {
            calls.push_back("old@" + std::to_string(frame()));
            // Uses the key of the running timer, so the old one is replaced and must not fire
            // again in frame 2. The new delay counts from this call: frame 1 plus 30 frames gives
            // 31.
            scene->scheduleOnce([&](float) { calls.push_back("new@" + std::to_string(frame())); }, 0.5f,
                                "key");
        },
        0.0f, "key");
    runSeconds(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"old@1", "new@31"}));
}

TEST_F(SchedulerTest, ANodeRemovedByItsOwnTimerStaysAliveUntilTheCallReturns) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->scheduleOnce(
        [&, node](float) {
            node->removeFromParent();
            // Still usable here: the node is released once its callback has returned.
            EXPECT_EQ(node->getParent(), nullptr);
            ++calls;
        },
        0.0f, "bye");
    runFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimeUntilResumed) {
    Scheduler& scheduler = *Director::getInstance()->getScheduler();
    // Just the address matters: a scheduler target need not be a Node.
    int target = 0;
    std::vector<int> calls;
    scheduler.schedule([&](float) { calls.push_back(frame()); }, &target, 0.1f, Scheduler::REPEAT_FOREVER,
                       0.0f, false, "t");
    runFrames(3);
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    runFrames(20);
    scheduler.resumeTarget(&target);
    runFrames(3);
    // 0.1 s is 6 frames: frames 6 would be the first call; paused from frame 4 to 23, so 3 + 3 frames reach
    // it at 26.
    EXPECT_EQ(calls, (std::vector<int>{26}));
    // The timer repeats forever and its callback refers to locals of this test, so it must be gone
    // before they are.
    scheduler.unscheduleAllForTarget(&target);
    EXPECT_FALSE(scheduler.isScheduled("t", &target));
}

} // namespace
