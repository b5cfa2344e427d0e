/*
 * Checks mk::WallClock, a process-wide clock in seconds that follows the system until a test sets
 * or advances it. From then on it stands still between calls, until useSystemClock() lets it run
 * again. The fixture makes that call after each test.
 */
#include "mk/base/WallClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

class WallClockTest : public testing::Test {
protected:
    // The clock is static state, so without this a time set here would leak into later tests.
    void TearDown() override { mk::WallClock::useSystemClock(); }
};

TEST_F(WallClockTest, FollowsTheSystemClockByDefault) {
    // 2024-01-01 as a floor: a clock reading zero or garbage would fall below it.
    EXPECT_GT(mk::WallClock::now(), 1704067200);
}

TEST_F(WallClockTest, StaysWhereItWasSetUntilMoved) {
    mk::WallClock::set(1000);
    EXPECT_EQ(mk::WallClock::now(), 1000);
    EXPECT_EQ(mk::WallClock::now(), 1000);
    mk::WallClock::advance(90);
    EXPECT_EQ(mk::WallClock::now(), 1090);
    mk::WallClock::advance(-100);
    EXPECT_EQ(mk::WallClock::now(), 990);
}

TEST_F(WallClockTest, AClockMovedPastEitherEndStaysAtThatEnd) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
    // MAX - 10 moved by 100 would overflow, which is undefined for signed integers, so the limit
    // must be tested before adding. MAX moved by MIN fits and gives exactly -1.
    const struct {
        std::int64_t start, moved, expected;
    } cases[] = {
        {MAX - 10, 100, MAX}, {MAX, MAX, MAX}, {MIN + 10, -100, MIN},
        {MIN, MIN, MIN},      {MAX, MIN, -1},  {MAX - 10, 10, MAX},
    };
    for (const auto& c : cases) {
        mk::WallClock::set(c.start);
        mk::WallClock::advance(c.moved);
        EXPECT_EQ(mk::WallClock::now(), c.expected) << c.start << " moved by " << c.moved;
    }
}

TEST_F(WallClockTest, AdvancingTheSystemClockFixesItFirst) {
    std::int64_t before = mk::WallClock::now();
    mk::WallClock::advance(3600);
    std::int64_t moved = mk::WallClock::now();
    EXPECT_GE(moved, before + 3600);
    // Allows up to five real seconds between reading the clock and advancing it.
    EXPECT_LE(moved, before + 3600 + 5);
    EXPECT_EQ(mk::WallClock::now(), moved);
}

TEST_F(WallClockTest, ReturnsToTheSystemClock) {
    mk::WallClock::set(5);
    mk::WallClock::useSystemClock();
    EXPECT_GT(mk::WallClock::now(), 1704067200);
}

} // namespace
