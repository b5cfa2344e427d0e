/*
 * Checks how the first window's size follows from the frame and the display, down to a display of
 * zero size.
 */
#include "WindowFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WindowFit, FirstWindowKeepsTheFrameShapeOnSmallDisplays) {
    const mk::Size fits = WindowFit::initialWindowSize({640, 1136}, {2560, 1440});
    EXPECT_FLOAT_EQ(640, fits.width); // 1136 < 0.9 x 1440: shown at its own size
    EXPECT_FLOAT_EQ(1136, fits.height);

    // 972 x 640 / 1136 is about 547.6, so the tolerance leaves room for a width rounded to whole
    // pixels.
    const mk::Size shrunk = WindowFit::initialWindowSize({640, 1136}, {1920, 1080});
    EXPECT_FLOAT_EQ(std::floor(1080 * 0.9f), shrunk.height);
    EXPECT_NEAR(640.0f / 1136.0f, shrunk.width / shrunk.height, 0.002f);

    // Width is the tighter side: 900 / 2000 = 0.45, and 100 x 0.45 = 45.
    const mk::Size wide = WindowFit::initialWindowSize({2000, 100}, {1000, 1000});
    EXPECT_FLOAT_EQ(900, wide.width);
    EXPECT_FLOAT_EQ(45, wide.height);

    const mk::Size noDisplay = WindowFit::initialWindowSize({640, 1136}, {0, 0});
    EXPECT_FLOAT_EQ(640, noDisplay.width);
    EXPECT_FLOAT_EQ(1136, noDisplay.height);
}

} // namespace
