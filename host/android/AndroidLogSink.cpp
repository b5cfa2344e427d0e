/*
 * Passes an engine log line to logcat, turning its priority into Android's on the way.
 */
#include "AndroidLogSink.h"

#include <android/log.h>

int AndroidLogSink::priorityOf(mk::Log::Priority priority) {
    switch (priority) {
    case mk::Log::Priority::VERBOSE:
        return ANDROID_LOG_VERBOSE;
    case mk::Log::Priority::DEBUG:
        return ANDROID_LOG_DEBUG;
    case mk::Log::Priority::INFO:
        return ANDROID_LOG_INFO;
    case mk::Log::Priority::WARN:
        return ANDROID_LOG_WARN;
    case mk::Log::Priority::ERROR:
        return ANDROID_LOG_ERROR;
    }
    // Reached only by a value outside the named priorities, which is then logged as INFO.
    return ANDROID_LOG_INFO;
}

void AndroidLogSink::write(const mk::Log::Line& line) {
    __android_log_write(priorityOf(line.priority), line.tag.c_str(), line.message.c_str());
}
