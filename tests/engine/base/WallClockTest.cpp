#include "mk/base/WallClock.h"

#include <gtest/gtest.h>

namespace {

class WallClockTest : public testing::Test {
protected:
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

TEST_F(WallClockTest, AdvancingTheSystemClockFixesItFirst) {
    std::int64_t before = mk::WallClock::now();
    mk::WallClock::advance(3600);
    std::int64_t moved = mk::WallClock::now();
    EXPECT_GE(moved, before + 3600);
    EXPECT_LE(moved, before + 3600 + 5);
    EXPECT_EQ(mk::WallClock::now(), moved);
}

TEST_F(WallClockTest, ReturnsToTheSystemClock) {
    mk::WallClock::set(5);
    mk::WallClock::useSystemClock();
    EXPECT_GT(mk::WallClock::now(), 1704067200);
}

} // namespace
