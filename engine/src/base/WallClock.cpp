#include "mk/base/WallClock.h"

#include <atomic>
#include <chrono>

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
    fixedSeconds = epochSeconds;
    fixed = true;
}

void WallClock::advance(std::int64_t seconds) {
    set(now() + seconds);
}

void WallClock::useSystemClock() {
    fixed = false;
}

} // namespace mk
