#pragma once

#include "mk/base/Log.h"

/// The engine's log lines written to Android's log (logcat), each under its own tag and priority.
class AndroidLogSink {
public:
    /// Writes one line; install it with `mk::Log::setSink(AndroidLogSink::write)`.
    static void write(const mk::Log::Line& line);
    /// The Android priority of an engine priority (ANDROID_LOG_VERBOSE ... ANDROID_LOG_ERROR).
    static int priorityOf(mk::Log::Priority priority);
};
