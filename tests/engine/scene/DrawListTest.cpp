/*
 * Checks the list of quads the director builds from the running scene, without any window: place,
 * texture corners, colour, order and clipping. All tests but the last set up a few nodes, build
 * the list with drawScene() and compare it with values worked out by hand; the last puts in a
 * counting renderer to see when the director hands a list over. Quad corners are numbered bottom
 * left, bottom right, top left, top right; positions grow upward, texture coordinates downward
 * from the top of the picture.
 */
#include "mk/director/DrawList.h"
#include "mk/caches/SpriteFrame.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/director/Renderer.h"
#include "mk/nodes/ClippingRectangleNode.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/NineSliceSprite.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace mk;

namespace {

class DrawListTest : public mk_test::HeadlessTest {
protected:
    Texture2D* texture() {
        // The expected texture coordinates in the tests are pixels divided by this 40 x 20.
        writeImage("pic.png", 40, 20);
        return Director::getInstance()->getTextureCache()->addImage("pic.png");
    }
    // Builds a fresh list from the scene as it stands, without running a frame, so a change to a
    // node shows at the next call.
    DrawList drawScene() {
        DrawList list;
        Director::getInstance()->buildDrawList(list);
        return list;
    }
};

void expectVertex(const QuadVertex& v, Vec2 position, Vec2 texCoord, const char* what) {
    EXPECT_NEAR(v.position.x, position.x, 1e-3f) << what;
    EXPECT_NEAR(v.position.y, position.y, 1e-3f) << what;
    EXPECT_NEAR(v.texCoord.x, texCoord.x, 1e-4f) << what;
    EXPECT_NEAR(v.texCoord.y, texCoord.y, 1e-4f) << what;
}

TEST_F(DrawListTest, SpriteQuadSitsAtItsWorldPlaceWithTextureCornersAndTint) {
    Scene* scene = runScene(Scene::create());
    Node* holder = Node::create();
    holder->setPosition(100, 100);
    holder->setOpacity(128);
    scene->addChild(holder);
    Sprite* sprite = Sprite::createWithTexture(texture());
    sprite->setPosition(0, 0); // anchor in the middle: covers (-20, -10) to (20, 10) around the holder
    sprite->setColor(Color3B{255, 0, 0});
    holder->addChild(sprite);

    DrawList list = drawScene();
    ASSERT_EQ(list.getQuads().size(), 1u);
    const DrawQuad& quad = list.getQuads()[0];
    EXPECT_EQ(quad.texture.get(), sprite->getTexture());
    EXPECT_EQ(quad.color, (Color4B{255, 0, 0, 128}));
    // The corner is the holder's (100, 100) minus half of 40 x 20. Its texture y is 1 because
    // picture rows are counted from the top.
    expectVertex(quad.vertices[0], {80, 90}, {0, 1}, "bottom left");
    expectVertex(quad.vertices[3], {120, 110}, {1, 0}, "top right");

    // Mirroring swaps what each corner shows, not where the quad is.
    sprite->setFlippedX(true);
    const DrawQuad flipped = drawScene().getQuads()[0];
    expectVertex(flipped.vertices[0], {80, 90}, {1, 1}, "flipped bottom left");
    expectVertex(flipped.vertices[3], {120, 110}, {0, 0}, "flipped top right");
}

TEST_F(DrawListTest, ColourLayerTakesItsAlphaAsOpacityAndCoversItsSize) {
    Scene* scene = runScene(Scene::create());
    LayerColor* layer = LayerColor::create(Color4B{10, 20, 30, 150}, 100, 50);
    EXPECT_EQ(layer->getOpacity(), 150);
    EXPECT_EQ(layer->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(layer->getContentSize(), Size(100, 50));
    EXPECT_EQ(LayerColor::create(Color4B{0, 0, 0, 255})->getContentSize(), Size(640, 1136));
    layer->setPosition(5, 5);
    scene->addChild(layer);
    const DrawQuad quad = drawScene().getQuads()[0];
    EXPECT_EQ(quad.color, (Color4B{10, 20, 30, 150}));
    EXPECT_EQ(quad.vertices[0].position, Vec2(5, 5));
    EXPECT_EQ(quad.vertices[3].position, Vec2(105, 55));
}

TEST_F(DrawListTest, AShadeDoesNotTintWhatItHoldsButAFadingParentStillDoes) {
    Scene* scene = runScene(Scene::create());
    Node* fading = Node::create();
    fading->setOpacity(128);
    LayerColor* shade = LayerColor::create(Color4B{0, 0, 0, 150});
    Sprite* popup = Sprite::createWithTexture(texture());
    shade->addChild(popup);
    fading->addChild(shade);
    scene->addChild(fading);
    DrawList list = drawScene();
    ASSERT_EQ(list.getQuads().size(), 2u);
    // Opacity is multiplied down the tree: 150 * 128 / 255 = 75. The popup gets 255 * 128 / 255 =
    // 128 from the fading node alone, as the colour layer keeps its alpha to itself.
    EXPECT_EQ(list.getQuads()[0].color, (Color4B{0, 0, 0, 150 * 128 / 255}));
    EXPECT_EQ(list.getQuads()[1].color, (Color4B{255, 255, 255, 128}));
}

TEST_F(DrawListTest, TurnedFrameDrawsUprightAndFlipsTopToBottom) {
    Scene* scene = runScene(Scene::create());
    // A 20 x 10 picture stored turned at (16, 0) of the 40 x 20 texture: it covers 10 x 20 pixels there.
    Sprite* sprite = Sprite::createWithSpriteFrame(
        SpriteFrame::create(texture(), Rect(16, 0, 20, 10), true, Vec2(), Size(20, 10)));
    sprite->setAnchorPoint(Vec2(0, 0));
    scene->addChild(sprite);
    DrawQuad quad = drawScene().getQuads()[0];
    expectVertex(quad.vertices[0], {0, 0}, {16 / 40.0f, 0}, "bottom left shows the region's top left");
    expectVertex(quad.vertices[2], {0, 10}, {26 / 40.0f, 0}, "top left shows the region's top right");
    expectVertex(quad.vertices[3], {20, 10}, {26 / 40.0f, 1}, "top right shows the region's bottom right");

    // The region lies on its side, so the picture's height runs along the texture's x: flipping
    // top to bottom swaps 16 / 40 and 26 / 40 and leaves y as it is.
    sprite->setFlippedY(true);
    quad = drawScene().getQuads()[0];
    expectVertex(quad.vertices[0], {0, 0}, {26 / 40.0f, 0}, "flipped bottom left");
    expectVertex(quad.vertices[2], {0, 10}, {16 / 40.0f, 0}, "flipped top left");
}

TEST_F(DrawListTest, TrimmedFrameIsPlacedInsideItsOriginalSize) {
    Scene* scene = runScene(Scene::create());
    // The offset runs from centre to centre with y upward, so -1 moves the picture down.
    SpriteFrame* frame = SpriteFrame::create(texture(), Rect(0, 0, 10, 6), false, Vec2(2, -1), Size(30, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Vec2(0, 0));
    scene->addChild(sprite);
    const DrawQuad quad = drawScene().getQuads()[0];
    // Centred in 30 x 20 at (10, 7), moved by (2, -1).
    expectVertex(quad.vertices[0], {12, 6}, {0, 6 / 20.0f}, "bottom left");
    expectVertex(quad.vertices[3], {22, 12}, {10 / 40.0f, 0}, "top right");
}

TEST_F(DrawListTest, DrawingOrderFollowsZAndGlobalZLiftsAQuadAboveTheRest) {
    Scene* scene = runScene(Scene::create());
    // The red value records the order of adding. Z alone would give 3, 2, 4, 1; the global z of 1
    // then takes 3 from the bottom to the top.
    auto layer = [&](std::uint8_t red, int z) {
        LayerColor* l = LayerColor::create(Color4B{red, 0, 0, 255}, 10, 10);
        scene->addChild(l, z);
        return l;
    };
    layer(1, 5);
    layer(2, -3);
    LayerColor* lifted = layer(3, -10);
    layer(4, 0);
    lifted->setGlobalZOrder(1);
    std::vector<int> reds;
    DrawList list = drawScene();
    for (const DrawQuad& quad : list.getQuads()) {
        reds.push_back(quad.color.r);
        EXPECT_EQ(quad.texture.get(), nullptr);
    }
    EXPECT_EQ(reds, (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(DrawListTest, ClippingRectangleLimitsItsChildrenOnlyAndNestsByIntersection) {
    Scene* scene = runScene(Scene::create());
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 50));
    outer->setPosition(10, 20);
    scene->addChild(outer);
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(50, 0, 100, 100));
    outer->addChild(inner);
    outer->addChild(LayerColor::create(Color4B{1, 0, 0, 255}, 500, 500));
    inner->addChild(LayerColor::create(Color4B{2, 0, 0, 255}, 500, 500));
    scene->addChild(LayerColor::create(Color4B{3, 0, 0, 255}, 500, 500));

    DrawList list = drawScene();
    const auto& quads = list.getQuads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_TRUE(quads[0].clipped);
    // In world space the inner rectangle starts at x 10 + 50 = 60 and y 20, and the outer one
    // covers x 10 to 110 and y 20 to 70. They share 60 to 110 by 20 to 70.
    EXPECT_EQ(quads[0].clip, Rect(60, 20, 50, 50)); // inner clip within the outer one
    EXPECT_EQ(quads[1].clip, Rect(10, 20, 100, 50));
    EXPECT_FALSE(quads[2].clipped);

    outer->setClippingEnabled(false);
    EXPECT_EQ(drawScene().getQuads()[1].clipped, false);
}

TEST_F(DrawListTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    Scene* scene = runScene(Scene::create());
    Texture2D* tex = texture(); // 40 x 20
    // The inner rectangle leaves caps 5 wide at the sides and 4 high at top and bottom. At 200 x
    // 100 the middle grows to 190 x 92 while the caps keep their size.
    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrame(
        SpriteFrame::create(tex, Rect(0, 0, 40, 20)), Rect(5, 4, 30, 12));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPreferredSize(Size(200, 100));
    scene->addChild(box);
    DrawList list = drawScene();
    const auto& quads = list.getQuads();
    ASSERT_EQ(quads.size(), 9u);
    // Rows from the top: the first quad is the top-left corner, 5 wide and 4 high.
    expectVertex(quads[0].vertices[2], {0, 100}, {0, 0}, "top-left corner, top left");
    expectVertex(quads[0].vertices[1], {5, 96}, {5 / 40.0f, 4 / 20.0f}, "top-left corner, bottom right");
    // The centre stretches between the caps.
    expectVertex(quads[4].vertices[0], {5, 4}, {5 / 40.0f, 16 / 20.0f}, "centre, bottom left");
    expectVertex(quads[4].vertices[3], {195, 96}, {35 / 40.0f, 4 / 20.0f}, "centre, top right");
}

// A renderer that draws nothing: the test chooses its answer to wantsFrame(), and it keeps a copy
// of the last list to be compared once the frame is over.
class CountingRenderer : public Renderer {
public:
    bool wantsFrame() const override { return wanted; }
    void render(const DrawList& list) override {
        ++frames;
        last = list;
    }
    bool wanted = false;
    int frames = 0;
    DrawList last;
};

TEST_F(DrawListTest, TheDirectorDrawsOnlyWhenTheRendererAsks) {
    CountingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    Scene* scene = runScene(Scene::create());
    scene->addChild(LayerColor::create(Color4B{9, 9, 9, 255}));
    runFrames(3);
    EXPECT_EQ(renderer.frames, 0);
    renderer.wanted = true;
    runFrames(2);
    // The scene is the same in both frames and is still handed over twice, so leaving out an
    // unchanged frame is the renderer's business, not the director's.
    EXPECT_EQ(renderer.frames, 2);
    ASSERT_EQ(renderer.last.getQuads().size(), 1u);
    EXPECT_EQ(renderer.last, drawScene());
    // The renderer lives on this function's stack, so the director must let go of its pointer
    // before the function returns.
    Director::getInstance()->setRenderer(nullptr);
}

} // namespace
