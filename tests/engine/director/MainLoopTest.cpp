/*
 * Fixes the order of work inside one Director frame and what happens to the loop when it is
 * stopped, ended or reset. The tests queue tasks, touches, actions and timers, run frames by hand,
 * and read the order from a journal or counter. Nothing queued takes effect until a frame runs, so
 * checks made before runFrames expect no change. Two further tests cover objects released with the
 * frame and the lifetime of the registered Application.
 */
#include "mk/actions/Action.h"
#include "mk/director/Application.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Scene.h"
#include "mk/time/Scheduler.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>
#include <thread>

using namespace mk;

namespace {

class MainLoopTest : public mk_test::HeadlessTest {
protected:
    Director& director() { return *Director::getInstance(); }
    std::vector<std::string> journal;
};

/// An action that notes each step, to see where actions run in the frame.
class NotingAction : public Action {
public:
    static NotingAction* create(std::vector<std::string>* journal) {
        auto* action = new NotingAction();
        action->journal_ = journal;
        // Gives the reference from new to the autorelease pool, so an action that nobody runs is
        // freed without a call from the test.
        action->autorelease();
        return action;
    }
    Action* clone() const override { return create(journal_); }
    // Overriding step itself gives one entry per frame, whatever the elapsed time.
    void step(float) override { journal_->push_back("action"); }
    void update(float) override {}
    // Never finishing keeps the action alive past the warm-up frame and into the one that is
    // checked.
    bool isDone() const override { return false; }

private:
    std::vector<std::string>* journal_ = nullptr;
};

TEST_F(MainLoopTest, AFrameRunsTasksThenInputThenActionsThenTimers) {
    Scene* scene = runScene(Scene::create());
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("touch");
        return true;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    scene->runAction(NotingAction::create(&journal));
    scene->schedule([&](float) { journal.push_back("timer"); }, 0.0f, "timer");
    // A warm-up frame: its action and timer entries are thrown away so that the journal holds
    // exactly one frame.
    runFrames(1);
    journal.clear();

    post(TouchPhase::BEGAN, 1, 1);
    // Queued after the touch yet expected before it, which shows that the order comes from the
    // frame's phases and not from the order of posting.
    director().performInMainThread([&] { journal.push_back("task"); });
    EXPECT_TRUE(journal.empty()); // nothing runs before the frame
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"task", "touch", "action", "timer"}));
}

TEST_F(MainLoopTest, TasksFromOtherThreadsRunOnTheNextFrame) {
    runScene(Scene::create());
    std::vector<std::thread> threads;
    int done = 0;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 100; ++k) {
                // done can be a plain int: the worker threads just queue the lambda, and the
                // increments run on the main thread inside runFrames.
                director().performInMainThread([&] { ++done; });
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // All 400 tasks are queued once the threads are joined, so a 0 here means that queueing does
    // not run them.
    EXPECT_EQ(done, 0);
    runFrames(1);
    EXPECT_EQ(done, 400);
}

TEST_F(MainLoopTest, AStoppedLoopRunsNothingUntilStartedAgain) {
    Scene* scene = runScene(Scene::create());
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    director().stopAnimation();
    director().performInMainThread([&] { journal.push_back("task"); });
    runFrames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(journal.empty());
    director().startAnimation();
    runFrames(1);
    // One tick and not six: frames passed while stopped are not caught up. The task queued during
    // the stop was kept and runs now.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(MainLoopTest, AnObjectNobodyKeepsIsFreedAfterTheFrame) {
    runScene(Scene::create());
    Node* loose = Node::create();
    loose->retain();
    // One reference belongs to the autorelease pool and one to the retain above. The end of the
    // frame drops the first, and the release below drops the last.
    EXPECT_EQ(loose->getReferenceCount(), 2u);
    runFrames(1);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    loose->release();
}

TEST_F(MainLoopTest, EndIsAFlagForTheHostAndResetStartsAfresh) {
    Scene* scene = runScene(Scene::create());
    scene->schedule([](float) {}, 1.0f, "pending");
    // Interval, design size and policy are all moved off their defaults first, since otherwise the
    // checks after reset would pass even if it did nothing.
    director().setAnimationInterval(1.0 / 30);
    director().setDesignResolutionSize(640, 960, ResolutionPolicy::FIXED_WIDTH);
    director().end();
    // end() raises a flag for the host to act on; the scene and its timer stay until reset().
    EXPECT_TRUE(director().isEndRequested());

    director().reset();
    EXPECT_FALSE(director().isEndRequested());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getSceneStackDepth(), 0u);
    EXPECT_FALSE(director().getScheduler()->isScheduled("pending", scene));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director().getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(director().getDesignResolutionSize(), Size(640, 1136));
}

class CountingApp : public Application {
public:
    // Counts the call and returns true, as the incremented count is above zero.
    bool applicationDidFinishLaunching() override { return ++launched > 0; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int launched = 0, background = 0, foreground = 0;
};

TEST_F(MainLoopTest, TheApplicationIsFoundThroughItsInstance) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The constructor registers the application and the destructor takes it out again, so the
        // inner block sets how long getInstance() finds it.
        CountingApp app;
        ASSERT_EQ(Application::getInstance(), &app);
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
        Application::getInstance()->applicationDidEnterBackground();
        EXPECT_EQ(app.launched, 1);
        EXPECT_EQ(app.background, 1);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

} // namespace
