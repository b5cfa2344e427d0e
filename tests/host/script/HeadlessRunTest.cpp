/*
 * Runs whole scripts through HeadlessRun::run and checks the exit status together with the
 * application hooks that were called. Status 0 stands for a script or game that ended normally, 1
 * for a game that refused to start, and 2 for a script that cannot be read or understood.
 * HookRecorder supplies the game, and the fixture writes each script to a temporary file.
 */
#include "HeadlessRun.h"

#include "mk/director/Director.h"
#include "mk/nodes/Scene.h"
#include "mk_test/RecordingApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// An application that notes which hooks the host called, and can end the game after some frames.
class HookRecorder : public mk_test::RecordingApplication {
public:
    bool applicationDidFinishLaunching() override {
        RecordingApplication::applicationDidFinishLaunching();
        mk::Director* director = mk::Director::getInstance();
        director->setDesignResolutionSize(640, 1136, mk::ResolutionPolicy::SHOW_ALL);
        mk::Scene* scene = mk::Scene::create();
        // The timer is set half a frame early so that rounding cannot shift it. For 5 frames it is
        // 4.5 / 60 = 0.075 s, between frame 4 at 0.067 s and frame 5 at 0.083 s, so it fires in
        // frame 5.
        if (endAfterFrames > 0)
            scene->scheduleOnce([director](float) { director->end(); }, (endAfterFrames - 0.5f) / 60.0f,
                                "end");
        director->runWithScene(scene);
        return startSucceeds;
    }

    int endAfterFrames = 0;
    bool startSucceeds = true;
};

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mk::Director::getInstance()->reset();
        scriptPath = ::testing::TempDir() + "headless_run_" + std::to_string(getpid()) + ".script";
    }
    void TearDown() override {
        std::remove(scriptPath.c_str());
        mk::Director::getInstance()->reset();
    }

    int runScript(const std::string& text) {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the run opens it.
        std::ofstream(scriptPath) << text;
        HostOptions options;
        options.headless = true;
        options.scriptPath = scriptPath;
        return HeadlessRun::run(options);
    }

    HookRecorder app;
    std::string scriptPath;
};

TEST_F(HeadlessRunTest, QuitAndTheScriptsEndSendTheGameToTheBackground) {
    for (const char* script : {"frames 3\nquit\nframes 1\n", "frames 3\n", ""}) {
        // The loop makes three runs within one test, so the director and the recorded calls have
        // to be cleared each time.
        mk::Director::getInstance()->reset();
        app.calls.clear();
        EXPECT_EQ(0, runScript(script)) << script;
        EXPECT_EQ((std::vector<std::string>{"launch", "background"}), app.calls) << script;
    }
}

TEST_F(HeadlessRunTest, TheGameEndingSavesAndEndsTheRunWithStatus0) {
    app.endAfterFrames = 5;
    // The wait would last 600 frames, but the game ends in frame 5. Had the second line been read,
    // the status would be 2.
    EXPECT_EQ(0, runScript("wait 10\nthis line is never read\n"));
    EXPECT_EQ((std::vector<std::string>{"launch", "background"}), app.calls);
    EXPECT_EQ(5u, mk::Director::getInstance()->getTotalFrames());
}

TEST_F(HeadlessRunTest, AMalformedLineStopsTheRunWithStatus2) {
    EXPECT_EQ(2, runScript("frames 2\nfly away\n"));
    // A run stopped by a bad line does not send the game to the background.
    EXPECT_EQ((std::vector<std::string>{"launch"}), app.calls);
}

TEST_F(HeadlessRunTest, AGameThatRefusesToStartEndsTheRunWithStatus1) {
    app.startSucceeds = false;
    EXPECT_EQ(1, runScript("frames 2\n"));
    EXPECT_EQ((std::vector<std::string>{"launch"}), app.calls);
}

TEST_F(HeadlessRunTest, AnUnreadableScriptIsStatus2BeforeTheGameStarts) {
    HostOptions options;
    options.headless = true;
    // This file was never created, so the run must fail before it launches the game.
    options.scriptPath = scriptPath + ".missing";
    EXPECT_EQ(2, HeadlessRun::run(options));
    EXPECT_TRUE(app.calls.empty());
}

} // namespace
