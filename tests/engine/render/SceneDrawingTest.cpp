/*
 * Builds small scenes, draws them with shoot() and compares single pixels of the resulting PNG
 * with the expected colours. SetUp makes an empty scene the running one, and the tests add
 * sprites, layers and clips to it. Points are given in design units with y growing upwards, which
 * atDesign maps to pixels, except in the test of the bars, which addresses pixels directly. The
 * last tests also count file decodes, texture references and uploads.
 */
#include "RenderTest.h"

#include "mk/caches/TextureCache.h"
#include "mk/nodes/ClippingRectangleNode.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/NineSliceSprite.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "mk/nodes/TransitionFade.h"
#include "sdl/SdlImage.h"

#include <fstream>
#include <iterator>

using namespace render_test;

namespace {

class SceneDrawingTest : public RenderTest {
protected:
    mk::Scene* scene_ = nullptr;

    void SetUp() override {
        RenderTest::SetUp();
        scene_ = mk::Scene::create();
        runScene(scene_);
    }

    // The position is in the parent's space and marks the sprite's centre. The file must be
    // written first, since the sprite takes its size from it.
    mk::Sprite* addSprite(mk::Node* parent, const std::string& file, float x, float y) {
        mk::Sprite* sprite = mk::Sprite::create(file);
        sprite->setPosition(x, y);
        parent->addChild(sprite);
        return sprite;
    }
};

// One point and whether it must be red. A false one only has to differ from red, so it says
// nothing about which other colour shows there.
struct Probe {
    float x, y;
    bool red;
};

// A 100x100 red square turned 45 degrees about (250, 350) is a diamond reaching 70.7 units each way;
// the clip cuts it to 200..300 x 300..400.
TEST_F(SceneDrawingTest, RotatedSpriteShowsOnlyInsideItsClipAlsoWhenTheParentMoves) {
    writeImage("red.png", 100, 100, 0xff0000ffu);
    mk::Node* parent = mk::Node::create();
    scene_->addChild(parent);
    mk::ClippingRectangleNode* clip = mk::ClippingRectangleNode::create(mk::Rect(0, 0, 100, 100));
    clip->setPosition(200, 300);
    parent->addChild(clip);
    addSprite(clip, "red.png", 50, 50)->setRotation(45);

    // The diamond holds the points whose horizontal and vertical distances from the centre add up
    // to at most 70.7. (205, 305) gives 45 + 45 = 90 and is outside; (190, 350) gives 60 and is
    // inside, so only the clip can hide it.
    const Probe probes[] = {
        {250, 350, true},  // centre
        {210, 350, true},  // inside the clip and the diamond
        {250, 395, true},  // near the clip's top, inside the diamond
        {205, 305, false}, // inside the clip, outside the diamond (corner)
        {190, 350, false}, // inside the diamond, left of the clip
        {250, 410, false}, // inside the diamond, above the clip
        {310, 350, false}, // inside the diamond, right of the clip
    };
    Picture still = shoot();
    for (const Probe& p : probes) {
        EXPECT_EQ(near(still.atDesign(p.x, p.y), RED), p.red) << "at " << p.x << ", " << p.y;
    }

    // The clip now spans 300..400 x 250..350 and the sprite's centre is at (350, 300). Clip and
    // sprite must shift together, so each probe moves by the same (100, -50).
    parent->setPosition(100, -50);
    Picture moved = shoot();
    for (const Probe& p : probes) {
        EXPECT_EQ(near(moved.atDesign(p.x + 100, p.y - 50), RED), p.red)
            << "moved, at " << p.x << ", " << p.y;
    }
    // Where the clip was, nothing is left.
    EXPECT_TRUE(near(moved.atDesign(250, 350), BLACK));
}

// The ear pick slides its picture by moving the texture window over a taller texture.
TEST_F(SceneDrawingTest, TextureRectangleShowsThePartOfTheTextureItSelects) {
    writePicture("bands.png", 40, 80, {{0, 0, 40, 40, RED}, {0, 40, 40, 40, BLUE}});
    mk::Sprite* sprite = addSprite(scene_, "bands.png", 100, 100);
    // The window counts from the texture's top left, so y = 40 starts at the blue band. It also
    // sets the sprite's size: 40 x 40 centred on (100, 100) covers 80..120, which puts y = 125
    // outside.
    sprite->setTextureRect(mk::Rect(0, 40, 40, 40));

    Picture lower = shoot();
    EXPECT_TRUE(near(lower.atDesign(100, 100), BLUE));
    EXPECT_TRUE(near(lower.atDesign(82, 118), BLUE));
    EXPECT_TRUE(near(lower.atDesign(100, 125), BLACK)) << "the sprite is only 40 high";

    sprite->setTextureRect(mk::Rect(0, 20, 40, 40));
    Picture middle = shoot();
    EXPECT_TRUE(near(middle.atDesign(100, 110), RED)) << "upper half shows the red band";
    EXPECT_TRUE(near(middle.atDesign(100, 90), BLUE)) << "lower half shows the blue band";
}

// A sheet stores a 40x20 picture turned clockwise in the 20x40 region at (30, 0): the picture's left
// half (red, its top-left quarter green) is the region's top, its right half (blue) the bottom.
TEST_F(SceneDrawingTest, TurnedSheetFrameIsDrawnUpright) {
    // Turning clockwise moves the picture's top edge to the region's right. The green top-left
    // quarter therefore lies at (40, 0), right of the red bottom-left quarter at (30, 0). White
    // fills the neighbouring area, so a wrongly read region shows up.
    writePicture(
        "sheet.png", 60, 40,
        {{0, 0, 30, 40, WHITE}, {30, 0, 10, 20, RED}, {40, 0, 10, 20, GREEN}, {30, 20, 20, 20, BLUE}});
    mk::Texture2D* atlas = mk::Director::getInstance()->getTextureCache()->addImage("sheet.png");
    ASSERT_NE(atlas, nullptr);
    mk::SpriteFrame* frame =
        mk::SpriteFrame::create(atlas, mk::Rect(30, 0, 40, 20), true, mk::Vec2(), mk::Size(40, 20));
    mk::Sprite* sprite = mk::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);

    Picture picture = shoot();
    EXPECT_TRUE(near(picture.atDesign(90, 105), GREEN)) << "top-left quarter";
    EXPECT_TRUE(near(picture.atDesign(90, 94), RED)) << "bottom-left quarter";
    EXPECT_TRUE(near(picture.atDesign(110, 105), BLUE)) << "right half";
    EXPECT_TRUE(near(picture.atDesign(110, 94), BLUE)) << "right half";
    EXPECT_TRUE(near(picture.atDesign(100, 112), BLACK)) << "nothing of the sheet's other frames";
}

// A 30x30 picture: red 10x10 corners, green edges, blue centre.
TEST_F(SceneDrawingTest, NineSliceKeepsItsCornersWhenStretched) {
    writePicture("frame.png", 30, 30,
                 {{0, 0, 30, 30, GREEN},
                  {10, 10, 10, 10, BLUE},
                  {0, 0, 10, 10, RED},
                  {20, 0, 10, 10, RED},
                  {0, 20, 10, 10, RED},
                  {20, 20, 10, 10, RED}});
    mk::NineSliceSprite* box = mk::NineSliceSprite::create("frame.png", mk::Rect(10, 10, 10, 10));
    box->setPreferredSize(mk::Size(200, 100));
    box->setAnchorPoint(mk::Vec2(0, 0));
    box->setPosition(100, 200);
    scene_->addChild(box);

    Picture picture = shoot();
    // Corner squares of 10 units at each corner of 100..300 x 200..300, edges and centre stretched.
    const struct {
        // Points half a unit either side of a border show that the corners keep their size: x =
        // 109.5 is still red and 110.5 already green. Stretching the picture as a whole would
        // widen the corner to 200 / 3 = 66.7 units and heighten it to 33.3, and (110.5, 295) would
        // be red.
        float x, y;
        mk::Color4B color;
    } probes[] = {
        {100.5f, 299.5f, RED}, {109.5f, 290.5f, RED}, {110.5f, 295, GREEN},  {105, 289.5f, GREEN},
        {299.5f, 299.5f, RED}, {290.5f, 290.5f, RED}, {289.5f, 295, GREEN},  {100.5f, 200.5f, RED},
        {109.5f, 209.5f, RED}, {299.5f, 200.5f, RED}, {290.5f, 209.5f, RED}, {200, 205, GREEN},
        {105, 250, GREEN},     {295, 250, GREEN},     {200, 250, BLUE},      {111, 211, BLUE},
        {289, 289, BLUE},
    };
    for (const auto& p : probes) {
        EXPECT_TRUE(near(picture.atDesign(p.x, p.y), p.color)) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(SceneDrawingTest, OpacityAndTintScaleTheColours) {
    writeImage("white.png", 40, 40);
    // White drawn over black turns opacity directly into brightness: 128 of 255 gives 128 in each
    // channel. A tint multiplies as well, so blue at opacity 128 gives (0, 0, 128). Alpha stays
    // 255 because the background is opaque.
    const struct {
        std::uint8_t opacity;
        std::uint8_t parentOpacity;
        mk::Color3B tint;
        mk::Color4B expected;
    } cases[] = {
        {255, 255, mk::Color3B::WHITE, WHITE},
        {128, 255, mk::Color3B::WHITE, {128, 128, 128, 255}},
        {255, 128, mk::Color3B::WHITE, {128, 128, 128, 255}}, // a parent's opacity passes down
        {255, 255, {255, 0, 0}, RED},
        {128, 255, {0, 0, 255}, {0, 0, 128, 255}},
        {0, 255, mk::Color3B::WHITE, BLACK},
    };
    for (const auto& c : cases) {
        // The previous case's sprite stands at the same point and would show through a translucent
        // one, so it goes first.
        scene_->removeAllChildren();
        mk::Node* parent = mk::Node::create();
        parent->setOpacity(c.parentOpacity);
        scene_->addChild(parent);
        mk::Sprite* sprite = addSprite(parent, "white.png", 100, 100);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        EXPECT_TRUE(near(shoot().atDesign(100, 100), c.expected))
            << "opacity " << int(c.opacity) << ", parent " << int(c.parentOpacity);
    }
}

TEST_F(SceneDrawingTest, AnOpaquePictureCoversWhatLiesBelowAndATranslucentOneLetsItThrough) {
    writePicture("solid.png", 40, 40, {{0, 0, 40, 40, BLUE}});
    writePicture("glass.png", 40, 40, {{0, 0, 40, 40, BLUE}, {10, 10, 1, 1, {0, 0, 255, 128}}});
    scene_->addChild(mk::LayerColor::create(RED, 640, 1136));
    mk::Sprite* solid = addSprite(scene_, "solid.png", 100, 100);
    mk::Sprite* glass = addSprite(scene_, "glass.png", 200, 100);
    // This sprite shares the opaque texture of solid.png while its own opacity is 128. Deciding
    // from the texture alone to skip blending would give pure blue; the blend is 127 of red and
    // 128 of blue.
    mk::Sprite* faded = addSprite(scene_, "solid.png", 300, 100);
    faded->setOpacity(128);
    EXPECT_TRUE(solid->getTexture()->isOpaque());
    EXPECT_FALSE(glass->getTexture()->isOpaque()) << "one translucent pixel is enough";

    Picture shot = shoot();
    EXPECT_TRUE(near(shot.atDesign(100, 100), BLUE));
    EXPECT_TRUE(near(shot.atDesign(200, 100), BLUE));
    // The glass picture's translucent pixel, 10 pixels in from its top left corner at (180, 120).
    EXPECT_TRUE(near(shot.atDesign(190.5f, 109.5f), {127, 0, 128, 255}));
    EXPECT_TRUE(near(shot.atDesign(300, 100), {127, 0, 128, 255})) << "a faded node still blends";
}

TEST_F(SceneDrawingTest, ColourLayerFillsItsRectangleWithItsColourAndOpacity) {
    mk::LayerColor* layer = mk::LayerColor::create(mk::Color4B{0, 255, 0, 255}, 100, 50);
    layer->setPosition(20, 30);
    scene_->addChild(layer);
    mk::LayerColor* veil = mk::LayerColor::create(mk::Color4B{255, 255, 255, 128}, 50, 50);
    veil->setPosition(20, 30);
    scene_->addChild(veil);

    // The green layer spans 20..120 x 30..80 and the veil only its left half. The veil keeps
    // 127/255 of what is below and adds 128: red and blue become 128, green 127 + 128 = 255.
    Picture picture = shoot();
    EXPECT_TRUE(near(picture.atDesign(25, 35), {128, 255, 128, 255})) << "half-white veil over green";
    EXPECT_TRUE(near(picture.atDesign(115, 75), GREEN));
    EXPECT_TRUE(near(picture.atDesign(125, 35), BLACK));
    EXPECT_TRUE(near(picture.atDesign(25, 85), BLACK));
}

TEST_F(SceneDrawingTest, LocalZOrdersSiblingsAndGlobalZLiftsANodeAboveTheWholeScene) {
    writeImage("red.png", 40, 40, 0xff0000ffu);
    writeImage("blue.png", 40, 40, 0x0000ffffu);
    mk::Node* low = mk::Node::create();
    mk::Node* high = mk::Node::create();
    scene_->addChild(low, 0);
    scene_->addChild(high, 5);
    mk::Sprite* blue = addSprite(low, "blue.png", 100, 100);
    // Blue covers x 80..120 and red 90..130, so the point (105, 100) lies in both and shows
    // whichever is drawn last.
    mk::Sprite* red = addSprite(high, "red.png", 110, 100);

    EXPECT_TRUE(near(shoot().atDesign(105, 100), RED)) << "the later branch draws on top";

    blue->setGlobalZOrder(1);
    EXPECT_TRUE(near(shoot().atDesign(105, 100), BLUE)) << "global z lifts the sprite out of its branch";

    // Global z goes back to 0 first; otherwise blue would stay on top whatever its branch's local
    // z, and the next check would prove nothing.
    blue->setGlobalZOrder(0);
    low->setLocalZOrder(10);
    EXPECT_TRUE(near(shoot().atDesign(105, 100), BLUE)) << "a higher local z draws later";

    red->setVisible(false);
    low->setVisible(false);
    EXPECT_TRUE(near(shoot().atDesign(105, 100), BLACK)) << "hidden nodes draw nothing";
}

TEST_F(SceneDrawingTest, MirroredSpriteShowsItsPictureTheOtherWayRound) {
    writePicture("halves.png", 40, 20, {{0, 0, 20, 20, RED}, {20, 0, 20, 20, BLUE}});
    mk::Sprite* sprite = addSprite(scene_, "halves.png", 100, 100);

    Picture plain = shoot();
    EXPECT_TRUE(near(plain.atDesign(90, 100), RED));
    EXPECT_TRUE(near(plain.atDesign(110, 100), BLUE));

    sprite->setFlippedX(true);
    Picture mirrored = shoot();
    EXPECT_TRUE(near(mirrored.atDesign(90, 100), BLUE));
    EXPECT_TRUE(near(mirrored.atDesign(110, 100), RED));

    // The flip is undone first, as two mirrorings would cancel and show the plain picture.
    sprite->setFlippedX(false);
    sprite->setScaleX(-1);
    EXPECT_TRUE(near(shoot().atDesign(90, 100), BLUE)) << "a negative scale mirrors too";

    // A quarter turn clockwise puts the picture's left half on top.
    sprite->setScaleX(1);
    sprite->setRotation(90);
    Picture turned = shoot();
    EXPECT_TRUE(near(turned.atDesign(100, 110), RED));
    EXPECT_TRUE(near(turned.atDesign(100, 90), BLUE));
    EXPECT_TRUE(near(turned.atDesign(85, 100), BLACK)) << "now 20 wide";
}

// 768x1024 is wider than the 640x1136 design: show-all fits the height and leaves bars left and right.
TEST_F(SceneDrawingTest, ShowAllLeavesBlackBarsThatNothingDrawsOn) {
    mk::Director* director = mk::Director::getInstance();
    director->setFrameSize(768, 1024);
    director->setDesignResolutionSize(640, 1136, mk::ResolutionPolicy::SHOW_ALL);
    scene_->addChild(mk::LayerColor::create(mk::Color4B{255, 255, 255, 255}, 640, 1136));
    // Wider than the design area: its ends would fall on the bars.
    scene_->addChild(mk::LayerColor::create(mk::Color4B{255, 0, 0, 255}, 800, 100), 1);
    scene_->getChildren().back()->setPosition(-80, 500);

    Picture picture = shoot();
    ASSERT_EQ(picture.width(), 768);
    ASSERT_EQ(picture.height(), 1024);
    // The height is the tighter fit: 1024 / 1136 = 0.901, while the width would allow 768 / 640 =
    // 1.2. The design area is then 576.9 pixels wide, from about 95.6 to 672.4, so columns 97 and
    // 670 lie inside it and 93 and 674 on the bars.
    float scale = 1024.0f / 1136.0f;
    int bar = int((768 - 640 * scale) / 2); // 95 pixels each side
    EXPECT_TRUE(near(picture.at(bar - 2, 100), BLACK));
    EXPECT_TRUE(near(picture.at(bar + 2, 100), WHITE));
    EXPECT_TRUE(near(picture.at(768 - bar - 3, 100), WHITE));
    EXPECT_TRUE(near(picture.at(768 - bar + 1, 100), BLACK));
    // The band reaches from y = 500 to 600; its middle, 550, is 586 units below the top, which is
    // pixel row 528.
    int redRow = int((1136 - 550) * scale);
    EXPECT_TRUE(near(picture.at(10, redRow), BLACK)) << "the red band stops at the bar";
    EXPECT_TRUE(near(picture.at(bar + 2, redRow), RED));
    EXPECT_TRUE(near(picture.at(760, redRow), BLACK));
}

TEST_F(SceneDrawingTest, FadeTransitionDrawsItsColourOverTheScenes) {
    mk::Scene* next = mk::Scene::create();
    next->addChild(mk::LayerColor::create(mk::Color4B{0, 0, 255, 255}, 640, 1136));
    scene_->addChild(mk::LayerColor::create(mk::Color4B{255, 0, 0, 255}, 640, 1136));
    // The colour covers the outgoing scene during the first half second, then uncovers the new
    // one. At 0.75 seconds white is at half strength over blue, giving (128, 128, 255). At an even
    // pace white changes by 255 in half a second, so the tolerance of 12 allows a timing slip of
    // about 0.02 seconds.
    mk::Director::getInstance()->replaceScene(mk::TransitionFade::create(1.0f, next, mk::Color3B::WHITE));
    runFrames(1);
    EXPECT_TRUE(near(shoot().atDesign(320, 568), RED, 12)) << "the fade starts from the outgoing scene";
    runSeconds(0.5);
    EXPECT_TRUE(near(shoot().atDesign(320, 568), WHITE, 12)) << "halfway the colour covers everything";
    runSeconds(0.25);
    EXPECT_TRUE(near(shoot().atDesign(320, 568), {128, 128, 255, 255}, 12))
        << "the incoming scene shows through";
    runSeconds(0.5);
    EXPECT_TRUE(near(shoot().atDesign(320, 568), BLUE)) << "once done, the new scene alone";
}

} // namespace

namespace {

TEST_F(SceneDrawingTest, APictureIsDecodedAtItsFirstDrawAndOnceForAllTheRenderersAfter) {
    std::string red = writeImage("red.png", 40, 40, 0xff0000ffu);
    std::ifstream file(red, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The signature and the header with its size stand; the pixel data after them is noise.
    writeContent("broken.png", bytes.substr(0, 33) + std::string(200, 'x'));
    // The count is a static one and may already include decodes by earlier tests, so only the
    // difference from here is checked.
    const std::size_t before = mk::SdlImage::fileDecodeCount();
    mk::Sprite* sound = addSprite(scene_, "red.png", 100, 100);
    mk::Sprite* broken = addSprite(scene_, "broken.png", 300, 100);
    EXPECT_EQ(sound->getContentSize(), mk::Size(40, 40)) << "the size is read from the header";
    EXPECT_EQ(broken->getContentSize(), mk::Size(40, 40));
    runFrames(1);
    EXPECT_EQ(mk::SdlImage::fileDecodeCount(), before) << "nothing is decoded before it is drawn";

    // Every shot draws with a renderer of its own, gone after it.
    for (int shot = 0; shot < 3; ++shot) {
        Picture picture = shoot();
        EXPECT_TRUE(near(picture.atDesign(100, 100), RED)) << "shot " << shot;
        EXPECT_TRUE(near(picture.atDesign(300, 100), BLACK)) << "an undecodable picture draws nothing";
    }
    // The broken file counts too: its one failed attempt must not be repeated by the next two
    // renderers, so three shots raise the count by 2 and not by 4. Picture reads the shots back
    // through IMG_Load itself, which leaves this count alone.
    EXPECT_EQ(mk::SdlImage::fileDecodeCount(), before + 2) << "each file decoded once";
    EXPECT_EQ(logCount("picture decoded: " + red), 1u);
    EXPECT_EQ(logCount("image not readable: " + contentDir() + "broken.png"), 1u);
}

TEST_F(SceneDrawingTest, OffscreenScreenshotHoldsNoTextureAfterwards) {
    writeImage("red.png", 40, 40, 0xff0000ffu);
    mk::Sprite* sprite = addSprite(scene_, "red.png", 100, 100);
    mk::RefPtr<mk::Texture2D> texture = sprite->getTexture();
    // Kept for the whole test, unlike the one in shoot(), so that its uploads can be counted after
    // the scene is gone.
    auto renderer = mk::SdlRenderer::createOffscreen();
    std::string error;
    ASSERT_TRUE(renderer->saveScreenshot(writableDir() + "a.png", error)) << error;

    scene_->removeAllChildren();
    mk::Director::getInstance()->getTextureCache()->removeAllTextures();
    runFrames(1);
    // A count above 1 would mean that something besides this test still holds the texture. The
    // upload is tied to the texture's life instead: letting go of the last reference must remove
    // it without another draw.
    EXPECT_EQ(texture->getReferenceCount(), 1u) << "only this test still holds the texture";
    EXPECT_EQ(renderer->getUploadedTextureCount(), 1u) << "the texture's pixels live in its upload";
    texture = nullptr;
    EXPECT_EQ(renderer->getUploadedTextureCount(), 0u) << "and go with it";
    EXPECT_TRUE(renderer->saveScreenshot(writableDir() + "b.png", error)) << "the renderer works again";
    EXPECT_TRUE(near(Picture(writableDir() + "b.png").atDesign(100, 100), BLACK));
}

} // namespace
