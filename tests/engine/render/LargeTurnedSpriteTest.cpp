#include "RenderTest.h"

#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"

#include <cmath>
#include <limits>

using namespace render_test;

namespace {

class LargeTurnedSpriteTest : public RenderTest {};

// A picture twice the screen's width, left half red and right half blue, turned about the screen's
// middle: its corners lie far off the screen. Both triangles of the quad must place the border
// between the halves on the same line through the middle, and leave no gap anywhere between them.
TEST_F(LargeTurnedSpriteTest, BothHalvesOfATurnedPictureLineUpAlsoWhenItsCornersAreOffTheScreen) {
    writePicture("halves.png", 1320, 1320, {{0, 0, 660, 1320, RED}, {660, 0, 660, 1320, BLUE}});
    mk::Scene* scene = mk::Scene::create();
    runScene(scene);
    mk::Sprite* sprite = mk::Sprite::create("halves.png");
    sprite->setPosition(320, 568);
    scene->addChild(sprite);

    for (float degrees : {10.0f, 30.0f, 45.0f, 60.0f, 80.0f, 135.0f, 200.0f, 300.0f}) {
        sprite->setRotation(degrees);
        Picture picture = shoot();
        // The border runs along the picture's turned vertical axis; red lies on its left.
        float a = degrees * 3.14159265f / 180.0f;
        mk::Vec2 along(std::sin(a), std::cos(a));
        mk::Vec2 left(-std::cos(a), std::sin(a));
        for (float t : {-400.0f, -200.0f, -60.0f, 60.0f, 200.0f, 400.0f}) {
            for (float side : {-5.0f, 5.0f}) {
                float x = 320 + along.x * t + left.x * side;
                float y = 568 + along.y * t + left.y * side;
                if (x < 2 || x > 638 || y < 2 || y > 1134) {
                    continue;
                }
                EXPECT_TRUE(near(picture.atDesign(x, y), side > 0 ? RED : BLUE, 8))
                    << degrees << " degrees, " << t << " along, " << side << " aside";
            }
        }
        for (int row : {200, 568, 900}) {
            for (int x = 0; x < 640; ++x) {
                mk::Color4B seen = picture.at(x, row);
                ASSERT_TRUE(near(seen, RED, 8) || near(seen, BLUE, 8))
                    << degrees << " degrees: " << seen << " at pixel " << x << ", " << row;
            }
        }
    }
}

// A turned picture scaled past any screen (a thousandfold and more) or to no number at all would
// be cut into millions of pieces, or its size turned into a count it cannot be: it is left out and
// what lies below shows. A picture a few times the screen's size is still drawn whole.
TEST_F(LargeTurnedSpriteTest, APictureScaledBeyondAnyScreenOrToNoNumberIsLeftOut) {
    writePicture("halves.png", 1320, 1320, {{0, 0, 660, 1320, RED}, {660, 0, 660, 1320, BLUE}});
    mk::Scene* scene = mk::Scene::create();
    runScene(scene);
    scene->addChild(mk::LayerColor::create(GREEN));
    mk::Sprite* sprite = mk::Sprite::create("halves.png");
    sprite->setPosition(320, 568);
    sprite->setRotation(30);
    scene->addChild(sprite);

    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float scale;
        bool shown;
    } cases[] = {{4, true},         {1e3f, false},      {1e6f, false},         {1e30f, false},
                 {infinity, false}, {-infinity, false}, {std::nanf(""), false}};
    for (const auto& c : cases) {
        sprite->setScale(c.scale);
        Picture picture = shoot();
        for (int y = 20; y < 1136; y += 100) {
            for (int x = 20; x < 640; x += 100) {
                mk::Color4B seen = picture.atDesign(x, y);
                if (c.shown) {
                    EXPECT_TRUE(near(seen, RED, 8) || near(seen, BLUE, 8))
                        << "scale " << c.scale << ": " << seen << " at " << x << ", " << y;
                } else {
                    EXPECT_TRUE(near(seen, GREEN, 8)) << "scale " << c.scale << " at " << x << ", " << y;
                }
            }
        }
    }
}

} // namespace
