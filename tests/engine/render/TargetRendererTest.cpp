/*
 * Checks a renderer that draws through an SDL renderer it was handed, by looking at what ends up
 * on a 640 x 1136 surface in memory. Before each test a red 40 x 40 sprite at (100, 100) is put in
 * a running scene and its first frame is presented; the tests then change the scene, run frames
 * and read pixels, counters, the log or a saved picture. The surface, the SDL renderer and the
 * renderer under test build on one another in that order and are taken down in reverse.
 */
#include "RenderTest.h"

#include "mk/caches/TextureCache.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "sdl/SdlImage.h"

using namespace render_test;

namespace {

// A renderer drawing into an SDL renderer the host made, as in a window; here the host's renderer
// is a software one on a picture of the frame size, so what it presents can be read.
class TargetRendererTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        window_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(window_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(window_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = mk::SdlRenderer::createOnTarget(sdl_);
        // The director is given a bare pointer while the fixture keeps ownership, so it has to be
        // unhooked before the renderer is destroyed. This comes before runScene so that the first
        // frame is already drawn here.
        mk::Director::getInstance()->setRenderer(renderer_.get());
        writeImage("red.png", 40, 40, 0xff0000ffu);
        scene_ = mk::Scene::create();
        sprite_ = mk::Sprite::create("red.png");
        sprite_->setPosition(100, 100);
        scene_->addChild(sprite_);
        runScene(scene_);
    }

    void TearDown() override {
        mk::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
        // Destroyed only after the renderer that draws through it, and before the surface it draws
        // on.
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(window_);
        RenderTest::TearDown();
    }

    /// The window's pixel at a design point (the frame fills it: scale 1).
    mk::Color4B windowAt(float x, float y) const {
        // Design y counts up from the bottom and surface rows count down from the top: y = 100
        // reads row 1036. The pitch is in bytes, so the row is found through a byte pointer.
        const auto* row = static_cast<const std::uint8_t*>(window_->pixels) + int(1136 - y) * window_->pitch;
        std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[int(x)];
        return mk::Color4B{std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel),
                           std::uint8_t(pixel >> 24)};
    }

    SDL_Surface* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<mk::SdlRenderer> renderer_;
    mk::Scene* scene_ = nullptr;
    mk::Sprite* sprite_ = nullptr;
};

TEST_F(TargetRendererTest, AnUnchangedFrameIsNeitherDrawnNorPresented) {
    EXPECT_EQ(renderer_->getPresentedFrameCount(), 1u);
    EXPECT_TRUE(near(windowAt(100, 100), RED));

    runFrames(30);
    EXPECT_EQ(renderer_->getPresentedFrameCount(), 1u) << "an idle screen draws nothing";

    sprite_->setPosition(300, 100);
    // Five frames follow one change, so only the first of them differs from what was last
    // presented and the count rises by one.
    runFrames(5);
    EXPECT_EQ(renderer_->getPresentedFrameCount(), 2u);
    EXPECT_TRUE(near(windowAt(300, 100), RED));
    EXPECT_TRUE(near(windowAt(100, 100), BLACK));

    renderer_->invalidate();
    runFrames(1);
    EXPECT_EQ(renderer_->getPresentedFrameCount(), 3u) << "an uncovered window is drawn again";

    // The same quads on a half-size frame land elsewhere.
    mk::Director::getInstance()->setFrameSize(320, 568);
    runFrames(2);
    EXPECT_EQ(renderer_->getPresentedFrameCount(), 4u);
    // The small frame fills the top left of the surface. The point is 50 above the frame's bottom,
    // row 568 - 50 = 518, which windowAt reaches with y = 1136 - 518 = 618.
    EXPECT_TRUE(near(windowAt(150, 50 + 568), RED)) << "(300, 100) at half scale";
}

TEST_F(TargetRendererTest, UploadsAreMadeOnceAndDroppedWhenTheGameLetsGoOfTheTexture) {
    mk::Sprite* twin = mk::Sprite::create("red.png");
    twin->setPosition(200, 200);
    scene_->addChild(twin);
    runFrames(3);
    EXPECT_EQ(renderer_->getUploadedTextureCount(), 1u) << "two sprites of one texture share one upload";

    // A change of screen empties the cache; the sprites still show the picture.
    mk::Director::getInstance()->getTextureCache()->removeAllTextures();
    // Moving the sprite forces a new drawing; an unchanged frame would be skipped and leave the
    // old pixels to be read.
    sprite_->setPosition(120, 100);
    runFrames(2);
    EXPECT_EQ(renderer_->getUploadedTextureCount(), 1u);
    EXPECT_TRUE(near(windowAt(120, 100), RED));

    scene_->removeAllChildren();
    runFrames(3);
    EXPECT_EQ(renderer_->getUploadedTextureCount(), 0u) << "the texture is gone, so is its upload";
    EXPECT_TRUE(near(windowAt(120, 100), BLACK));
}

TEST_F(TargetRendererTest, APictureDrawnWhileItIsDecodedAheadIsWaitedForAndDecodedOnce) {
    const std::string path = writeImage("blue.png", 40, 40, 0x0000ffffu);
    mk::Texture2D* blue = mk::Director::getInstance()->getTextureCache()->addImage("blue.png");
    ASSERT_NE(blue, nullptr);
    const std::size_t decodes = mk::SdlImage::fileDecodeCount();
    ASSERT_TRUE(blue->decodeAhead());
    mk::Sprite* sprite = mk::Sprite::createWithTexture(blue);
    sprite->setPosition(300, 300);
    scene_->addChild(sprite);

    runFrames(1);
    EXPECT_TRUE(near(windowAt(300, 300), BLUE)) << "drawn long before its hand-over frame, not blank";
    // Goes past the hand-over frame, where a second decode would raise the count.
    runFrames(mk::SdlImage::FRAMES_TO_DECODE_AHEAD + 1);
    EXPECT_EQ(mk::SdlImage::fileDecodeCount(), decodes + 1);
    EXPECT_EQ(logCount("picture decoded: " + path), 1u);
    EXPECT_EQ(logCount("image not readable"), 0u);
}

TEST_F(TargetRendererTest, ScreenshotReadsBackWhatTheTargetShows) {
    std::string path = writableDir() + "window.png";
    std::string error;
    ASSERT_TRUE(renderer_->saveScreenshot(path, error)) << error;
    Picture picture(path);
    ASSERT_EQ(picture.width(), 640);
    ASSERT_EQ(picture.height(), 1136);
    EXPECT_TRUE(near(picture.atDesign(100, 100), RED));
    EXPECT_TRUE(near(picture.atDesign(300, 300), BLACK));
}

TEST_F(TargetRendererTest, ScreenshotIntoAMissingFolderFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(renderer_->saveScreenshot(writableDir() + "no/such/folder/shot.png", error));
    EXPECT_NE(error.find("no/such/folder/shot.png"), std::string::npos) << error;
    EXPECT_TRUE(logContains("screenshot not taken"));
}

} // namespace
