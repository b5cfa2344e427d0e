/*
 * Formats log messages and delivers each as one line, to the installed sink or, when there is
 * none, to standard output. The printf-style entry points build the text first and then pass it to
 * a single write function. One mutex guards both the sink and its delivery, so lines from several
 * threads arrive one at a time. A failed write to standard output is remembered in a flag that
 * callers can query.
 */
#include "mk/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace mk {

namespace {

// Recursive because write holds it while the sink runs, and that sink may itself log or change the
// sink on the same thread.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

// Atomic because it is read without the mutex. Nothing here sets it back, so one failure stays
// visible.
std::atomic<bool> standardOutputFailed{false};

// Whole-game tests read standard output line by line, so a line must be complete and visible at once.
void writeToStandardOutput(const Log::Line& line) {
    bool written = std::fwrite(line.message.data(), 1, line.message.size(), stdout) == line.message.size();
    // The call stands before the && so that the newline and the flush are still attempted after an
    // earlier step failed.
    written = std::fputc('\n', stdout) != EOF && written;
    written = std::fflush(stdout) == 0 && written;
    if (!written) {
        standardOutputFailed = true;
    }
}

// Formats twice: the first pass only measures, on a copy because vsnprintf uses up its argument
// list. For "abc" the length is 3, the buffer 4 with the terminator, and the string 3 again.
std::string formatText(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // An encoding error gives a negative length and ends up as an empty message.
    if (length <= 0) {
        return std::string();
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

void Log::write(Priority priority, const std::string& tag, const std::string& message) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    Line line{priority, tag, message};
    // A copy, so that a sink may replace itself while it runs.
    Sink sink = currentSink();
    if (sink) {
        sink(line);
    } else {
        writeToStandardOutput(line);
    }
}

void Log::setSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

bool Log::outputFailed() {
    return standardOutputFailed;
}

Log::Sink Log::getSink() {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    return currentSink();
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = formatText(format, args);
    va_end(args);
    Log::write(Log::Priority::INFO, Log::GAME_TAG, message);
}

void logTagged(Log::Priority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = formatText(format, args);
    va_end(args);
    Log::write(priority, tag ? tag : Log::GAME_TAG, message);
}

} // namespace mk
