#pragma once

#include "mk/base/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace mk {

/// Collects log lines instead of printing them, for tests that check what was logged.
///
/// Constructing one installs it as the log's sink; destroying it puts back the sink that was there
/// before. Lines from any thread are collected.
///
///     mk::LogCapture capture;
///     runTheThing();
///     EXPECT_TRUE(capture.contains("Data Save:[Success]"));
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line collected so far, oldest first.
    std::vector<Log::Line> lines() const;
    /// The message texts of the lines collected so far, oldest first.
    std::vector<std::string> messages() const;
    /// Whether any collected message contains `text`.
    bool contains(const std::string& text) const;
    /// How many collected messages contain `text`.
    std::size_t count(const std::string& text) const;
    /// Forgets the lines collected so far.
    void clear();

private:
    void add(const Log::Line& line);

    mutable std::mutex mutex_;
    std::vector<Log::Line> lines_;
    Log::Sink previous_;
};

} // namespace mk
