/*
 * Checks the geometry helpers: sprite boxes, corner lists, point rotation, distance, segment and
 * rectangle intersection, and the side of a line a point lies on. The helpers are static
 * functions, so the tests need no scene or fixture. Coordinates have y pointing up and angles are
 * in degrees, positive turning clockwise. The larger tests run tables of named cases.
 */
#include "toolkit/QxUtil.h"

#include "mk/base/AutoreleasePool.h"
#include "mk/base/RefPtr.h"
#include "mk/nodes/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using mk::Rect;
using mk::Vec2;

TEST(QxUtilGeometry, SpriteBoxScalesAboutTheAnchor) {
    mk::RefPtr<mk::Sprite> sprite(mk::Sprite::create());
    mk::AutoreleasePool::getInstance().clear();
    sprite->setContentSize(mk::Size(20, 40));
    sprite->setPosition(100, 100);
    sprite->setScale(2);
    sprite->setAnchorPoint(Vec2(0.5f, 0));
    // The boxes expected below stay upright, so the sprite's rotation has no effect on them.
    sprite->setRotation(30);
    // The 20 by 40 size doubles to 40 by 80. Anchor x 0.5 puts the left edge at 100 - 20 = 80, and
    // anchor y 0 leaves the bottom at 100.
    EXPECT_EQ(QxUtil::getRectWithSprite(sprite.get(), 1, 1), Rect(80, 100, 40, 80));
    // The last two arguments shrink the scaled box about the anchor: 40 * 0.5 = 20 wide, 80 * 0.25
    // = 20 high, with the left edge at 100 - 10 = 90.
    EXPECT_EQ(QxUtil::getRectWithSprite(sprite.get(), 0.5f, 0.25f), Rect(90, 100, 20, 20));
    sprite->setAnchorPoint(Vec2(1, 1));
    // With the anchor at the upper right, the 20 by 40 box ends at (100, 100) and so starts at
    // (80, 60).
    EXPECT_EQ(QxUtil::getRectWithSprite(sprite.get(), 0.5f, 0.5f), Rect(80, 60, 20, 40));
}

TEST(QxUtilGeometry, CornersRunCounterClockwiseFromLowerLeft) {
    // Fractions survive: the right edge is 1.5 + 10.25 = 11.75.
    QxUtil::Corners corners = QxUtil::getVertexIntRect(Rect(1.5f, 2.0f, 10.25f, 4.0f));
    EXPECT_EQ(corners[0], Vec2(1.5f, 2.0f));
    EXPECT_EQ(corners[1], Vec2(11.75f, 2.0f));
    EXPECT_EQ(corners[2], Vec2(11.75f, 6.0f));
    EXPECT_EQ(corners[3], Vec2(1.5f, 6.0f));
}

TEST(QxUtilGeometry, PositiveAnglesTurnClockwise) {
    Vec2 quarter = QxUtil::getRotationPoint(Vec2(1, 0), Vec2(0, 0), 90);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, -1.0f, 1e-6f);

    // The offset (10, 0) turns to (0, 10) and is added back to the centre. The tolerance is wider
    // here because neighbouring floats near 100 are already more than 1e-6 apart.
    Vec2 aboutCentre = QxUtil::getRotationPoint(Vec2(110, 50), Vec2(100, 50), -90);
    EXPECT_NEAR(aboutCentre.x, 100.0f, 1e-4f);
    EXPECT_NEAR(aboutCentre.y, 60.0f, 1e-4f);

    Vec2 half = QxUtil::getRotationPoint(Vec2(1, 0), Vec2(1, 1), 180);
    EXPECT_NEAR(half.x, 1.0f, 1e-6f);
    EXPECT_NEAR(half.y, 2.0f, 1e-6f);
}

TEST(QxUtilGeometry, DistanceIsEuclidean) {
    EXPECT_FLOAT_EQ(QxUtil::getDistancePoint(Vec2(1, 1), Vec2(4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(QxUtil::getDistancePoint(Vec2(-3, 0), Vec2(-3, 0)), 0.0f);
}

// Segment a-b against segment c-d, and whether they share at least one point. Touching counts as
// meeting.
struct SegmentCase {
    const char* name;
    Vec2 a, b, c, d;
    bool meet;
};

TEST(QxUtilGeometry, SegmentIntersection) {
    const SegmentCase cases[] = {
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
        {"shared end point", {0, 0}, {5, 5}, {5, 5}, {10, 0}, true},
        {"end on the other's middle", {0, 0}, {10, 0}, {5, 0}, {5, 8}, true},
        {"parallel apart", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
        {"collinear overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, true},
        {"collinear apart", {0, 0}, {4, 0}, {6, 0}, {10, 0}, false},
        {"would cross beyond an end", {0, 0}, {4, 4}, {10, 0}, {6, 4}, false},
        {"reversed direction crossing", {10, 10}, {0, 0}, {10, 0}, {0, 10}, true},
        {"boxes overlap, lines miss", {0, 0}, {10, 10}, {6, 0}, {10, 3}, false},
    };
    // Each pair is tried in both orders, since the answer must not depend on which segment comes
    // first.
    for (const SegmentCase& c : cases) {
        EXPECT_EQ(QxUtil::checkLineIntersect(c.a, c.b, c.c, c.d), c.meet) << c.name;
        EXPECT_EQ(QxUtil::checkLineIntersect(c.c, c.d, c.a, c.b), c.meet) << c.name << " (swapped)";
    }
}

// Two rectangles, each turned by its angle about its own centre point, which is given in the same
// coordinates as the rectangle.
struct CollisionCase {
    const char* name;
    Rect a;
    float angleA;
    Vec2 centreA;
    Rect b;
    float angleB;
    Vec2 centreB;
    // Largest distance allowed between the rectangles' origins, with 0 meaning no limit. With 50,
    // origins (0, 0) and (60, 60) are about 84.9 apart and rule out a collision, while (30, 30) is
    // about 42.4 away and does not.
    float maxDistance;
    bool collide;
};

TEST(QxUtilGeometry, RectangleCollision) {
    // In the case where only the boxes overlap, the tilted square reaches about 7.07 from its
    // centre along each axis, so its bounding box extends to 12.07. The other rectangle's nearest
    // corner is 5.5 away on both axes, which lies outside the slanted edge.
    const CollisionCase cases[] = {
        {"unrotated, sharing an edge", {0, 0, 10, 10}, 0, {}, {10, 0, 10, 10}, 0, {}, 0, true},
        {"unrotated, apart", {0, 0, 10, 10}, 0, {}, {10.5f, 0, 10, 10}, 0, {}, 0, false},
        {"unrotated, one inside the other", {0, 0, 100, 100}, 0, {}, {40, 40, 5, 5}, 0, {}, 0, true},
        {"rotated, edges crossing", {0, 0, 10, 10}, 0, {5, 5}, {8, 3, 10, 4}, 30, {13, 5}, 0, true},
        {"rotated, apart", {0, 0, 10, 10}, 0, {5, 5}, {30, 30, 10, 4}, 30, {35, 32}, 0, false},
        // A tilted square's outline leaves its bounding box's corner free.
        {"rotated, only the boxes overlap",
         {0, 0, 10, 10},
         45,
         {5, 5},
         {10.5f, 10.5f, 2, 2},
         0,
         {11.5f, 11.5f},
         0,
         false},
        {"rotated, small one wholly inside",
         {0, 0, 100, 100},
         0,
         {50, 50},
         {45, 45, 10, 4},
         30,
         {50, 47},
         0,
         true},
        {"rotated, large one around the small one",
         {45, 45, 10, 4},
         30,
         {50, 47},
         {0, 0, 100, 100},
         0,
         {50, 50},
         0,
         true},
        // The pull-out's test: the pick unturned, the obstacle tilted about its own position.
        {"pick inside a tilted obstacle",
         {300, 500, 12, 12},
         0,
         {306, 506},
         {200, 450, 240, 120},
         20,
         {320, 510},
         0,
         true},
        {"pick beside a tilted obstacle",
         {300, 700, 12, 12},
         0,
         {306, 706},
         {200, 450, 240, 120},
         20,
         {320, 510},
         0,
         false},
        {"rotated both, one inside", {20, 20, 60, 60}, 10, {50, 50}, {48, 48, 4, 4}, -70, {50, 50}, 0, true},
        {"overlapping but origins beyond the distance",
         {0, 0, 100, 100},
         0,
         {},
         {60, 60, 100, 100},
         0,
         {},
         50,
         false},
        {"overlapping and origins within the distance",
         {0, 0, 100, 100},
         0,
         {},
         {30, 30, 100, 100},
         0,
         {},
         50,
         true},
        {"rotated inside, origins beyond the distance",
         {0, 0, 100, 100},
         0,
         {50, 50},
         {45, 45, 10, 4},
         30,
         {50, 47},
         20,
         false},
    };
    // In the cases with one rectangle wholly inside the other no edges cross, so testing edges
    // alone would miss them. They appear in both argument orders because either rectangle may be
    // the container.
    for (const CollisionCase& c : cases) {
        EXPECT_EQ(QxUtil::collidingWithRotationRect(c.a, c.angleA, c.centreA, c.b, c.angleB, c.centreB,
                                                    c.maxDistance),
                  c.collide)
            << c.name;
    }
}

// In the first check both shapes turn by the same angle about the same point, so the gap of 20
// between them remains. In the second, the point is the tilted square's own centre.
TEST(QxUtilGeometry, DegenerateRectanglesDoNotCountAsContaining) {
    // A rectangle of no width is a segment: it lies on the line through a far corner of the other
    // outline's edge without containing anything.
    EXPECT_FALSE(QxUtil::collidingWithRotationRect(Rect(0, 0, 0, 10), 20, Vec2(0, 0), Rect(0, 30, 5, 5), 20,
                                                   Vec2(0, 0), 0));
    // A point inside a tilted rectangle is contained.
    EXPECT_TRUE(QxUtil::collidingWithRotationRect(Rect(5, 5, 0, 0), 0, Vec2(5, 5), Rect(0, 0, 10, 10), 45,
                                                  Vec2(5, 5), 0));
}

struct SideCase {
    Vec2 a, b, p;
    int side;
};

// The value is the cross product of b - a and p - a, cut to an int: for (10, 0) and (5, 3) it is
// 10 * 3 - 0 * 5 = 30. It is positive to the left of the direction from a to b, and 0 on the line
// even beyond b. Converting NaN or an oversized float to int is undefined in C++, so those inputs
// need the fixed results listed last.
TEST(QxUtilGeometry, LineSide) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SideCase cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, 30},
        {{0, 0}, {10, 0}, {5, -3}, -30},
        {{0, 0}, {10, 0}, {20, 0}, 0},
        {{0, 0}, {10, 0}, {5, 0.05f}, 0},   // 0.5 truncates to 0
        {{0, 0}, {10, 0}, {5, -0.15f}, -1}, // -1.5 truncates towards zero
        {{0, 0}, {10, 10}, {0, 10}, 100},
        {{0, 0}, {10, 0}, {5, nan}, 0},
        {{0, 0}, {1e30f, 0}, {0, 1e30f}, std::numeric_limits<int>::max()},
    };
    for (const SideCase& c : cases) {
        EXPECT_EQ(QxUtil::judgeLineSide(c.a, c.b, c.p), c.side) << c.p.x << "," << c.p.y;
    }
}

} // namespace
