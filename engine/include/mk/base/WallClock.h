#pragma once

#include <cstdint>

namespace mk {

/// Whole seconds since the epoch, for what the game counts in real time (ear pain recovery).
///
/// By default it reads the system clock. Tests and scripts set it and move it: once set, it stays
/// where it was put until moved again, so a test decides every tick.
class WallClock {
public:
    /// Seconds since the epoch.
    static std::int64_t now();
    /// Fixes the clock at `epochSeconds`; it no longer follows the system clock.
    static void set(std::int64_t epochSeconds);
    /// Moves the clock by `seconds` (may be negative); a clock following the system is fixed first.
    static void advance(std::int64_t seconds);
    /// Returns to the system clock.
    static void useSystemClock();
};

} // namespace mk
