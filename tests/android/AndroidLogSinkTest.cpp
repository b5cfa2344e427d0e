// The Android host's log sink, linked against the host build of Android's liblog: what reaches the
// logger is what logcat would show.
#include "AndroidLogSink.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Written {
    int priority;
    std::string tag;
    std::string message;
};

std::vector<Written> written;

void recordingLogger(const struct __android_logger_data* data, const char* message) {
    written.push_back({data->priority, data->tag ? data->tag : "", message});
}

TEST(AndroidLogSinkTest, EachLineReachesTheLogWithItsTagAndPriority) {
    __android_log_set_logger(recordingLogger);
    // A device filters verbose lines by default; here every priority is let through to be seen.
    __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
    mk::Log::setSink(AndroidLogSink::write);
    struct Case {
        mk::Log::Priority priority;
        int android;
    };
    for (const Case& c :
         {Case{mk::Log::Priority::VERBOSE, ANDROID_LOG_VERBOSE},
          Case{mk::Log::Priority::DEBUG, ANDROID_LOG_DEBUG}, Case{mk::Log::Priority::INFO, ANDROID_LOG_INFO},
          Case{mk::Log::Priority::WARN, ANDROID_LOG_WARN},
          Case{mk::Log::Priority::ERROR, ANDROID_LOG_ERROR}}) {
        written.clear();
        mk::Log::write(c.priority, "main", "nativeInit");
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].priority, c.android);
        EXPECT_EQ(written[0].tag, "main");
        EXPECT_EQ(written[0].message, "nativeInit");
    }
    written.clear();
    mk::log("Data Save:[Success]:%s", "耳");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].tag, mk::Log::GAME_TAG);
    EXPECT_EQ(written[0].message, "Data Save:[Success]:耳");
    mk::Log::setSink(nullptr);
}

} // namespace
