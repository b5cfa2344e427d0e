#include "RenderTest.h"

#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"

#include <cmath>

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

} // namespace
