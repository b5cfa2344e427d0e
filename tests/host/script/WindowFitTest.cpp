#include "WindowFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WindowFit, FitsTheFrameAndCentresItWithBars) {
    struct Case {
        mk::Size window;
        float scale;
        mk::Vec2 origin;
    };
    const mk::Size frame(640, 1136);
    const Case cases[] = {
        {{640, 1136}, 1.0f, {0, 0}},    // same size: no bars
        {{320, 568}, 0.5f, {0, 0}},     // half size
        {{1000, 1136}, 1.0f, {180, 0}}, // wider window: bars left and right
        {{640, 2272}, 1.0f, {0, 568}},  // taller window: bars above and below
        {{1280, 1136}, 1.0f, {320, 0}},
    };
    for (const Case& c : cases) {
        const WindowFit fit(frame, c.window);
        EXPECT_FLOAT_EQ(c.scale, fit.scale()) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(c.origin.x, fit.origin().x) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(c.origin.y, fit.origin().y) << c.window.width << "x" << c.window.height;
    }
}

TEST(WindowFit, MapsWindowPointsToFramePixels) {
    const WindowFit fit({640, 1136}, {1000, 568}); // half size, bars of 340 on each side
    EXPECT_FLOAT_EQ(0.5f, fit.scale());
    const mk::Vec2 topLeft = fit.toFrame({340, 0});
    EXPECT_FLOAT_EQ(0, topLeft.x);
    EXPECT_FLOAT_EQ(0, topLeft.y);
    const mk::Vec2 bottomRight = fit.toFrame({660, 568});
    EXPECT_FLOAT_EQ(640, bottomRight.x);
    EXPECT_FLOAT_EQ(1136, bottomRight.y);
    const mk::Vec2 inBar = fit.toFrame({10, 100});
    EXPECT_LT(inBar.x, 0);
}

TEST(WindowFit, FirstWindowKeepsTheFrameShapeOnSmallDisplays) {
    const mk::Size fits = WindowFit::initialWindowSize({640, 1136}, {2560, 1440});
    EXPECT_FLOAT_EQ(640, fits.width); // 1136 < 0.9 x 1440: shown at its own size
    EXPECT_FLOAT_EQ(1136, fits.height);
    const mk::Size shrunk = WindowFit::initialWindowSize({640, 1136}, {1920, 1080});
    EXPECT_FLOAT_EQ(std::floor(1080 * 0.9f), shrunk.height);
    EXPECT_NEAR(640.0f / 1136.0f, shrunk.width / shrunk.height, 0.002f);
    const mk::Size noDisplay = WindowFit::initialWindowSize({640, 1136}, {0, 0});
    EXPECT_FLOAT_EQ(640, noDisplay.width);
}

} // namespace
