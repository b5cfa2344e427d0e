/*
 * Collects log lines in memory for as long as the object lives, by taking the place of the current
 * sink and putting the former one back at the end. A mutex guards the list, as lines may come from
 * other threads.
 */
#include "mk/base/LogCapture.h"

namespace mk {

// The former sink receives nothing meanwhile. Nested captures must end in reverse order, or a sink
// pointing to a destroyed capture is put back.
LogCapture::LogCapture() : previous_(Log::getSink()) {
    Log::setSink([this](const Log::Line& line) { add(line); });
}

LogCapture::~LogCapture() {
    Log::setSink(previous_);
}

std::vector<Log::Line> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const Log::Line& line : lines_) {
        texts.push_back(line.message);
    }
    return texts;
}

bool LogCapture::contains(const std::string& text) const {
    // No lock here: count takes the mutex, which is not recursive.
    return count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice counts once.
std::size_t LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t found = 0;
    for (const Log::Line& line : lines_) {
        if (line.message.find(text) != std::string::npos) {
            ++found;
        }
    }
    return found;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

void LogCapture::add(const Log::Line& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
}

} // namespace mk
