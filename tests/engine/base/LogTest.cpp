/*
 * Checks the text produced by mk::log and mk::logTagged, first on standard output and then through
 * mk::LogCapture, which diverts lines for as long as it lives. The tests write through the free
 * functions and read back from the capture in scope. The destination is shared state, so a capture
 * has to give it back when its scope ends.
 */
#include "mk/base/Log.h"
#include "mk/base/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Log, DefaultSinkPrintsExactlyTheMessageOnOneLine) {
    testing::internal::CaptureStdout();
    mk::log("Data Save:[Success]:%s", "/tmp/x/Mimi_data_main");
    mk::log("DBバージョン:[%d]", 7);
    mk::logTagged(mk::Log::Priority::DEBUG, "main", "%s", "start");
    std::string out = testing::internal::GetCapturedStdout();
    // Neither the tag "main" nor the priority shows up here; a line is the formatted text plus one
    // newline.
    EXPECT_EQ(out, "Data Save:[Success]:/tmp/x/Mimi_data_main\nDBバージョン:[7]\nstart\n");
}

TEST(Log, CaptureCollectsTagPriorityAndText) {
    mk::LogCapture capture;
    mk::log("Load[%d] %s %.1f", 12, "ok", 2.5);
    mk::logTagged(mk::Log::Priority::WARN, "audio", "missing %s", "se.mp3");

    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "Load[12] ok 2.5");
    EXPECT_EQ(lines[0].tag, mk::Log::GAME_TAG);
    EXPECT_EQ(lines[0].priority, mk::Log::Priority::INFO);
    EXPECT_EQ(lines[1].message, "missing se.mp3");
    EXPECT_EQ(lines[1].tag, "audio");
    EXPECT_EQ(lines[1].priority, mk::Log::Priority::WARN);

    EXPECT_TRUE(capture.contains("ok 2.5"));
    EXPECT_FALSE(capture.contains("absent"));
    mk::log("missing %s", "bgm.mp3");
    // Counts "missing se.mp3" from before and "missing bgm.mp3" from the line above.
    EXPECT_EQ(capture.count("missing"), 2u);
    capture.clear();
    EXPECT_TRUE(capture.messages().empty());
}

TEST(Log, LongMessagesAreNotCut) {
    mk::LogCapture capture;
    std::string text(5000, 'x');
    mk::log("%s!", text.c_str());
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0], text + "!");
}

TEST(Log, NestedCapturesRestoreTheOuterOne) {
    mk::LogCapture outer;
    {
        mk::LogCapture inner;
        mk::log("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    mk::log("outer");
    // Comparing the whole list also proves that "inner" was not passed on to the outer capture.
    EXPECT_EQ(outer.messages(), std::vector<std::string>{"outer"});
}

TEST(Log, EndingTheCaptureRestoresStandardOutput) {
    { mk::LogCapture capture; }
    testing::internal::CaptureStdout();
    mk::log("back");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "back\n");
}

TEST(Log, LinesFromOtherThreadsArriveWhole) {
    mk::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                mk::log("thread %d line %d", t, i);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 400u);
    // 4 threads times 100 lines gives the 400 above. Order between threads is left open, but a
    // line broken up by another thread would lower this count.
    EXPECT_EQ(capture.count("thread 3 line "), 100u);
}

} // namespace
