/*
 * Runs scripts against a real director and scene through ScriptRunner and HeadlessLoop, and checks
 * in which frame each line takes effect. The scene's listeners store touches and back-key events
 * in seen, while the loop counts the frames. Touch and key lines queue input that is delivered in
 * the next frame, whereas clock and depth lines act without a frame. The runs also end in
 * different ways: finished, failed on a bad line, game ended, or interrupted by a signal.
 */
#include "ScriptRunner.h"

#include "mk/base/WallClock.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerKeyboard.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Scene.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>
#include <streambuf>

namespace {

// Serves a script one line at a time and notes how many frames had run each time the reader asked
// for more, so a test sees exactly when each line was read.
class LineByLineInput : public std::streambuf {
public:
    LineByLineInput(std::vector<std::string> lines, std::function<std::int64_t()> frames)
        : lines_(std::move(lines)), frames_(std::move(frames)) {}

    /// Frames run when each read happened; the last entry is the read that found the end.
    const std::vector<std::int64_t>& readsAt() const { return readsAt_; }

protected:
    // The stream calls this when its buffer is used up, so noting the frame count here dates the
    // request for the next line. Each served line ends in a newline, which lets a line reader stop
    // without asking again too early.
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        readsAt_.push_back(frames_());
        // The count was noted before this test, so reaching the end is recorded as a read too.
        if (next_ == lines_.size())
            return traits_type::eof();
        // The buffer pointers refer into current_, so it has to be a member and may be replaced
        // only when the previous line is used up.
        current_ = lines_[next_++] + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<std::string> lines_;
    std::function<std::int64_t()> frames_;
    std::vector<std::int64_t> readsAt_;
    std::size_t next_ = 0;
    std::string current_;
};

// One event as a listener received it; key events leave the position at its default.
struct Seen {
    std::int64_t frame; // 1 for the first frame the script runs
    std::string what;   // "began", "moved", "ended", "cancelled", "back pressed", "back released"
    mk::Vec2 at;
};

// A running scene that records every touch and key it is given, with the frame it came in.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = mk::Director::getInstance();
        director->reset();
        // Frame and design size are the same, so no scaling comes between a script's coordinates
        // and the positions the listeners see.
        director->setFrameSize(640, 1136);
        director->setDesignResolutionSize(640, 1136, mk::ResolutionPolicy::SHOW_ALL);
        scene = mk::Scene::create();
        director->runWithScene(scene);

        auto* touches = mk::EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so that its moves and its end come to this listener as
        // well.
        touches->onTouchBegan = [this](mk::Touch* t, mk::Event*) {
            note("began", t);
            return true;
        };
        touches->onTouchMoved = [this](mk::Touch* t, mk::Event*) { note("moved", t); };
        touches->onTouchEnded = [this](mk::Touch* t, mk::Event*) { note("ended", t); };
        touches->onTouchCancelled = [this](mk::Touch* t, mk::Event*) { note("cancelled", t); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);

        auto* keys = mk::EventListenerKeyboard::create();
        // Input arrives while a frame is running, before the loop counts that frame. Adding 1
        // therefore gives the number of the current frame, starting at 1.
        keys->onKeyPressed = [this](mk::EventKeyboard::KeyCode key, mk::Event*) {
            if (key == mk::EventKeyboard::KeyCode::BACK)
                seen.push_back({loop.frameCount() + 1, "back pressed", {}});
        };
        keys->onKeyReleased = [this](mk::EventKeyboard::KeyCode key, mk::Event*) {
            if (key == mk::EventKeyboard::KeyCode::BACK)
                seen.push_back({loop.frameCount() + 1, "back released", {}});
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    }

    void TearDown() override {
        director->reset();
        mk::WallClock::useSystemClock();
    }

    void note(const char* what, mk::Touch* touch) {
        seen.push_back({loop.frameCount() + 1, what, touch->getLocation()});
    }

    // Each call makes a new runner on the same loop, so the frame count and input still in the
    // queue carry over from one call to the next.
    ScriptRunner::Outcome run(const std::string& script) {
        std::istringstream in(script);
        return ScriptRunner(loop).run(in, error);
    }

    // The fatal size check leaves only this helper and not the calling test, so a test that
    // indexes seen afterwards has to check the size again.
    void expectSeen(const std::vector<Seen>& expected) {
        ASSERT_EQ(expected.size(), seen.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(expected[i].frame, seen[i].frame) << "event " << i;
            EXPECT_EQ(expected[i].what, seen[i].what) << "event " << i;
            EXPECT_FLOAT_EQ(expected[i].at.x, seen[i].at.x) << "event " << i;
            EXPECT_FLOAT_EQ(expected[i].at.y, seen[i].at.y) << "event " << i;
        }
    }

    mk::Director* director = nullptr;
    mk::Scene* scene = nullptr;
    HeadlessLoop loop;
    std::vector<Seen> seen;
    std::string error;
};

TEST_F(ScriptRunnerTest, RawTouchesAllArriveInTheNextFrame) {
    EXPECT_EQ(ScriptRunner::Outcome::Finished, run("down 1 2\nmove 3 4\nup 5 6\n"));
    EXPECT_EQ(0, loop.frameCount()); // queuing runs no frame
    EXPECT_TRUE(seen.empty());
    // The touches queued by the first run are delivered here, all in one frame and in their script
    // order.
    EXPECT_EQ(ScriptRunner::Outcome::Finished, run("frames 1\n"));
    expectSeen({{1, "began", {1, 2}}, {1, "moved", {3, 4}}, {1, "ended", {5, 6}}});
}

TEST_F(ScriptRunnerTest, TapIsDownAFrameUpAFrame) {
    EXPECT_EQ(ScriptRunner::Outcome::Finished, run("tap 320 568"));
    EXPECT_EQ(2, loop.frameCount());
    expectSeen({{1, "began", {320, 568}}, {2, "ended", {320, 568}}});
}

TEST_F(ScriptRunnerTest, DragMovesAlongTheLineAndEndsExactlyAtItsEnd) {
    // 0.05 s is 3 frames of moves, then the up in a frame of its own.
    EXPECT_EQ(ScriptRunner::Outcome::Finished, run("drag 0 0 0.3 -30 0.05"));
    EXPECT_EQ(4, loop.frameCount());
    // The 3 moves split the way into steps of 0.1 across and -10 down. The touch begins in the
    // same frame as the first move, so the total is 4 frames and not 5.
    expectSeen({{1, "began", {0, 0}},
                {1, "moved", {0.1f, -10}},
                {2, "moved", {0.2f, -20}},
                {3, "moved", {0.3f, -30}},
                {4, "ended", {0.3f, -30}}});
    ASSERT_EQ(5u, seen.size());
    EXPECT_EQ(0.3f, seen[3].at.x); // exactly, not merely close
}

TEST_F(ScriptRunnerTest, AZeroLengthDragStillMovesOnce) {
    EXPECT_EQ(ScriptRunner::Outcome::Finished, run("drag 5 5 50 50 0"));
    // Zero seconds is raised to one frame of moves, and that single move goes straight to the end
    // point.
    expectSeen({{1, "began", {5, 5}}, {1, "moved", {50, 50}}, {2, "ended", {50, 50}}});
}

TEST_F(ScriptRunnerTest, WaitFramesAndCommentsCountFrames) {
    EXPECT_EQ(ScriptRunner::Outcome::Finished,
              run("# nothing yet\n\nwait 0.5\nframes 7 # more\nwait 0.001\n"));
    EXPECT_EQ(37, loop.frameCount());
    EXPECT_EQ(37u, director->getTotalFrames());
}

TEST_F(ScriptRunnerTest, BackKeyIsPressedAndReleasedInTheNextFrame) {
    EXPECT_EQ(ScriptRunner::Outcome::Finished, run("frames 2\nkey back\nframes 1\n"));
    // Two frames have already run when the key is queued, so both the press and the release belong
    // to the third.
    expectSeen({{3, "back pressed", {}}, {3, "back released", {}}});
}

TEST_F(ScriptRunnerTest, ClockLinesSetAndMoveTheWallClockWithoutAFrame) {
    EXPECT_EQ(ScriptRunner::Outcome::Finished, run("clock 1700000000\nclock +3600\n"));
    // The second line adds an hour to the time set by the first: 1700000000 + 3600.
    EXPECT_EQ(1700003600, mk::WallClock::now());
    EXPECT_EQ(0, loop.frameCount());
}

TEST_F(ScriptRunnerTest, EachLineIsReadOnlyAfterThePreviousOneIsCarriedOut) {
    LineByLineInput input({"frames 3", "tap 1 1", "# note", "wait 0.1", "quit", "frames 100"},
                          [this] { return loop.frameCount(); });
    std::istream in(&input);
    EXPECT_EQ(ScriptRunner::Outcome::Finished, ScriptRunner(loop).run(in, error));
    // Reads before line 1, after 3 frames, after the tap's 2, the comment, the wait's 6; `quit` stops
    // reading.
    EXPECT_EQ((std::vector<std::int64_t>{0, 3, 5, 5, 11}), input.readsAt());
    EXPECT_EQ(11, loop.frameCount());
}

TEST_F(ScriptRunnerTest, DepthReportsTheSceneStackWithoutRunningAFrame) {
    std::ostringstream reports;
    std::istringstream first("depth\n");
    EXPECT_EQ(ScriptRunner::Outcome::Finished, ScriptRunner(loop, reports).run(first, error));
    // The pushed scene has to count at once, because no frame runs before the second report.
    director->pushScene(mk::Scene::create());
    std::istringstream second("depth\n");
    EXPECT_EQ(ScriptRunner::Outcome::Finished, ScriptRunner(loop, reports).run(second, error));
    EXPECT_EQ("scene stack depth 1\nscene stack depth 2\n", reports.str());
    EXPECT_EQ(0, loop.frameCount());
}

TEST_F(ScriptRunnerTest, QuitStopsTheScript) {
    EXPECT_EQ(ScriptRunner::Outcome::Finished, run("frames 1\nquit\nframes 5\n"));
    EXPECT_EQ(1, loop.frameCount());
}

TEST_F(ScriptRunnerTest, AMalformedLineStopsTheRunBeforeLaterLines) {
    EXPECT_EQ(ScriptRunner::Outcome::Failed, run("frames 2\n\ntap 1 one\nframes 5\n"));
    EXPECT_EQ(2, loop.frameCount());
    EXPECT_NE(std::string::npos, error.find("script line 3:")) << error;
    EXPECT_NE(std::string::npos, error.find("'one'")) << error;
}

TEST_F(ScriptRunnerTest, TheGameEndingEndsTheRunInTheMiddleOfAWait) {
    // The timer is due 1 ms before the end of frame 10, at about 0.1657 s. Frame 9 ends at 0.15 s,
    // so it fires in frame 10 despite rounding.
    scene->scheduleOnce([this](float) { director->end(); }, 10 * HeadlessLoop::FRAME_SECONDS - 0.001f, "end");
    LineByLineInput input({"wait 1", "frames 5"}, [this] { return loop.frameCount(); });
    std::istream in(&input);
    EXPECT_EQ(ScriptRunner::Outcome::GameEnded, ScriptRunner(loop).run(in, error));
    EXPECT_EQ(10, loop.frameCount());
    EXPECT_EQ((std::vector<std::int64_t>{0}), input.readsAt()); // the rest of the script is never read
    // Once the game has ended, the loop refuses further frames and leaves its count alone.
    EXPECT_FALSE(loop.runFrame());
    EXPECT_EQ(10, loop.frameCount());
}

TEST_F(ScriptRunnerTest, TheGameEndingDuringATapSkipsTheUp) {
    auto* ender = mk::EventListenerTouchOneByOne::create();
    // Ends the game while the tap's down is being delivered in frame 1. The up would need frame 2,
    // so it must not be sent.
    ender->onTouchBegan = [this](mk::Touch*, mk::Event*) {
        director->end();
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(ender, 1);
    EXPECT_EQ(ScriptRunner::Outcome::GameEnded, run("tap 1 1\nframes 5\n"));
    EXPECT_EQ(1, loop.frameCount());
}

TEST_F(ScriptRunnerTest, ASignalStopsTheRunAtTheNextFrame) {
    // The handlers have to be in place before the signal is raised, since SIGTERM would otherwise
    // end the test process.
    HeadlessLoop::stopOnSignals();
    // 2.5 frame lengths falls between frames 2 and 3, so the signal is raised during frame 3. That
    // frame is still completed and counted, but the remaining 57 frames of the wait are not run.
    scene->scheduleOnce([](float) { std::raise(SIGTERM); }, 2.5f * HeadlessLoop::FRAME_SECONDS, "signal");
    EXPECT_EQ(ScriptRunner::Outcome::Interrupted, run("wait 1\nframes 5\n"));
    EXPECT_EQ(3, loop.frameCount());
    // The stop request stays in force after the run, so the loop still refuses a frame.
    EXPECT_FALSE(loop.runFrame());
    // Forget the signal and give SIGINT and SIGTERM back their usual meaning for the other tests.
    HeadlessLoop::stopOnSignals();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // A frame that runs again proves that the stop request was cleared and will not affect later
    // tests.
    EXPECT_TRUE(loop.runFrame());
}

} // namespace
