/*
 * Checks how Director fits a design size into a frame of another shape, and how points convert
 * between the two. A table covers visible size and scale under both policies, and further tests
 * cover point mapping and an unusable frame. Frame points are measured in pixels from the top left
 * with y downward, design points from the bottom left with y upward. The frame size is set first
 * and the design size after it, and the results are then read from the shared Director.
 */
#include "mk/director/Director.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace mk;

namespace {

class ResolutionTest : public mk_test::HeadlessTest {};

TEST_F(ResolutionTest, VisibleSizeAndOriginFollowThePolicy) {
    struct Case {
        float frameW, frameH, designW, designH;
        ResolutionPolicy policy;
        float visibleW, visibleH, scale;
    };
    // SHOW_ALL takes the smaller of the two ratios: for 768 x 1024 they are 1.2 and 1.0667, so
    // height decides. FIXED_WIDTH uses the width ratio alone and lets the height follow: 800 / 640
    // is 1.25, and 1280 / 1.25 shows 1024 units where 1136 were asked for.
    const Case cases[] = {
        {640, 960, 640, 960, ResolutionPolicy::SHOW_ALL, 640, 960, 1.0f},
        {720, 1280, 640, 1136, ResolutionPolicy::SHOW_ALL, 640, 1136, 1.125f},
        {800, 1280, 640, 1136, ResolutionPolicy::FIXED_WIDTH, 640, 1024, 1.25f},
        {768, 1024, 640, 960, ResolutionPolicy::SHOW_ALL, 640, 960, 1024.0f / 960},
        {640, 1136, 640, 1136, ResolutionPolicy::FIXED_WIDTH, 640, 1136, 1.0f},
        {720, 1280, 640, 1136, ResolutionPolicy::FIXED_WIDTH, 640, 1280 / 1.125f, 1.125f},
        {800, 1280, 640, 960, ResolutionPolicy::SHOW_ALL, 640, 960, 1.25f},
    };
    Director& director = *Director::getInstance();
    for (const Case& c : cases) {
        director.setFrameSize(c.frameW, c.frameH);
        director.setDesignResolutionSize(c.designW, c.designH, c.policy);
        std::string what = std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH)) + " design " +
                           std::to_string(int(c.designH));
        EXPECT_NEAR(director.getVisibleSize().width, c.visibleW, 1e-3) << what;
        EXPECT_NEAR(director.getVisibleSize().height, c.visibleH, 1e-3) << what;
        EXPECT_EQ(director.getVisibleOrigin(), Vec2()) << what;
        // The design size reads back as the fitted size, not as the one passed in: 640 x 1024 in
        // the example of 800 x 1280 under FIXED_WIDTH.
        EXPECT_EQ(director.getDesignResolutionSize(), director.getVisibleSize()) << what;
        EXPECT_NEAR(director.getFrameScale(), c.scale, 1e-4) << what;
        EXPECT_EQ(director.getFrameSize(), Size(c.frameW, c.frameH)) << what;
    }
}

TEST_F(ResolutionTest, FramePointsMapIntoDesignUnitsThroughTheLetterbox) {
    Director& director = *Director::getInstance();
    // 768 x 1024 shows 640 x 960 at scale 16/15: 682.67 px wide, bars of 42.67 px left and right.
    director.setFrameSize(768, 1024);
    director.setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
    // Half of 640 units is 341.33 px, so the left edge of the picture lies at 384 - 341.33 = 42.67
    // px. Frame y 0 is the top, hence design y 960.
    Vec2 topLeft = director.frameToDesign(Vec2(384 - 320 * 16.0f / 15, 0));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 960, 1e-3);
    Vec2 centre = director.frameToDesign(Vec2(384, 512));
    EXPECT_NEAR(centre.x, 320, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    for (Vec2 p : {Vec2(0, 0), Vec2(100, 700), Vec2(640, 960)}) {
        // Going there and back must return the same point, so scale, bar offset and y flip have to
        // be exact inverses of each other.
        Vec2 back = director.frameToDesign(director.designToFrame(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }

    // Under fixed width the bottom of the frame is design y 0.
    director.setFrameSize(800, 1280);
    director.setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_WIDTH);
    Vec2 bottom = director.frameToDesign(Vec2(400, 1280));
    EXPECT_NEAR(bottom.x, 320, 1e-3);
    EXPECT_NEAR(bottom.y, 0, 1e-3);
}

TEST_F(ResolutionTest, AnUnusableSizeIsLoggedAndLeavesAScaleOfOne) {
    Director& director = *Director::getInstance();
    // A zero frame would give a scale of 0, and dividing by it would make mapped points infinite
    // or NaN. The scale falls back to 1, and the point below must merely stay finite.
    director.setFrameSize(0, 0);
    EXPECT_TRUE(logContains("screen size not usable"));
    EXPECT_EQ(director.getFrameScale(), 1.0f);
    Vec2 p = director.frameToDesign(Vec2(10, 10));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

} // namespace
