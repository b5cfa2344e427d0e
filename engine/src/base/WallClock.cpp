/*
 * Gives the time in whole seconds, from the system clock or from a pinned value that stands still.
 * Setting pins it, and so does advancing, which starts from whatever now() gives; useSystemClock
 * lets it run again.
 */
#include "mk/base/WallClock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace mk {

namespace {

std::atomic<bool> fixed{false};
std::atomic<std::int64_t> fixedSeconds{0};

std::int64_t systemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::int64_t WallClock::now() {
    return fixed ? fixedSeconds.load() : systemSeconds();
}

void WallClock::set(std::int64_t epochSeconds) {
    // The value goes in before the flag, so a thread that sees the flag raised finds this value
    // behind it.
    fixedSeconds = epochSeconds;
    fixed = true;
}

void WallClock::advance(std::int64_t seconds) {
    std::int64_t moved = 0;
    if (__builtin_add_overflow(now(), seconds, &moved)) {
        // A clock pushed past either end of the range stays at that end.
        moved =
            seconds > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    set(moved);
}

void WallClock::useSystemClock() {
    fixed = false;
}

} // namespace mk
