#pragma once

// A start-up test: the headless scene graph with seeded random draws but no shared services yet:
// the test starts the game the way the host does (`launch`) and watches the start-up scene make them.

#include "app/AppDelegate.h"
#include "app/InitScene.h"
#include "mk_test/HeadlessTest.h"
#include "toolkit/QxRandom.h"

#include <string>
#include <vector>

class BootTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        QxRandom::setFixedSeed(20140601);
        InitScene::destroyInstance();
    }

    void TearDown() override {
        mk::Director::getInstance()->reset();
        InitScene::destroyInstance();
        QxRandom::clearFixedSeed();
        HeadlessTest::TearDown();
    }

    /// A device of `width` x `height` pixels starts the game; one frame runs.
    void launch(float width = 640, float height = 1136) {
        mk::Director::getInstance()->setFrameSize(width, height);
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        runFrames(1);
    }

    InitScene* initScene() const { return InitScene::sharedInstance(); }
    /// The file names of the sounds started so far, in order.
    std::vector<std::string> playedSounds() { return audio().playedFiles(); }
    /// How often the game file was written so far.
    std::size_t gameFileSaves() const {
        return logCount("Data Save:[Success]:" + writableDir() + "Mimi_data_game");
    }

    AppDelegate app_;
};
