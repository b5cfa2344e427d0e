/*
 * Draws nodes into a RenderTexture, saves it as a PNG and reads that file back to compare single
 * pixels. A save is reported only once a later frame runs, so the tests ask for saveToFile, run a
 * frame and then look at the result and the file. The remaining tests drive the failing paths: a
 * missing folder, a file system that fails at a chosen step, and sizes that allow no texture.
 */
#include "RenderTest.h"

#include "mk_test/FaultyFileSystem.h"
#include "mk/nodes/Layer.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "mk/render/RenderTexture.h"

#include <filesystem>

using namespace render_test;

namespace {

class RenderTextureTest : public RenderTest {
protected:
    struct Result {
        int calls = 0;
        bool ok = false;
        std::string path;
    };

    // The callback keeps a reference, so the Result must outlive the frame that reports the save.
    // Counting the calls lets a test tell a missing or repeated report from a single one.
    mk::RenderTexture::SaveCallback recordInto(Result& result) {
        return [&result](bool ok, const std::string& path) {
            ++result.calls;
            result.ok = ok;
            result.path = path;
        };
    }
};

TEST_F(RenderTextureTest, SavedPictureIsTransparentWhereNothingWasDrawn) {
    writeImage("red.png", 40, 40, 0xff0000ffu);
    runScene(mk::Scene::create());
    mk::Layer* layer = mk::Layer::create();
    mk::Sprite* solid = mk::Sprite::create("red.png");
    solid->setPosition(50, 50);
    layer->addChild(solid);
    mk::Sprite* faint = mk::Sprite::create("red.png");
    faint->setPosition(150, 50);
    faint->setOpacity(128);
    layer->addChild(faint);

    mk::RenderTexture* texture = mk::RenderTexture::create(200, 100);
    ASSERT_NE(texture, nullptr);
    texture->draw(layer);
    Result result;
    texture->saveToFile("screenshot_mimi.png", recordInto(result));
    EXPECT_EQ(result.calls, 0) << "the callback waits for the next frame";
    runFrames(1);
    ASSERT_EQ(result.calls, 1);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.path, writableDir() + "screenshot_mimi.png");

    Picture picture(result.path);
    ASSERT_EQ(picture.width(), 200);
    ASSERT_EQ(picture.height(), 100);
    EXPECT_TRUE(near(picture.at(50, 50), RED));
    EXPECT_TRUE(near(picture.at(150, 50), {255, 0, 0, 128})) << "half opacity keeps its colour, halves alpha";
    // The two sprites are 40 wide and centred on (50, 50) and (150, 50), so they cover columns 30
    // to 69 and 130 to 169; these points lie outside both.
    for (auto [x, y] : {std::pair{0, 0}, {100, 50}, {199, 99}, {50, 5}}) {
        EXPECT_EQ(picture.at(x, y).a, 0) << "at " << x << ", " << y;
    }
    runFrames(3);
    EXPECT_EQ(result.calls, 1) << "one callback per save";
}

TEST_F(RenderTextureTest, DrawsWhereTheNodeStandsInWorldSpaceAndClearsToTransparent) {
    runScene(mk::Scene::create());
    mk::LayerColor* square = mk::LayerColor::create(mk::Color4B{0, 0, 255, 255}, 10, 10);
    square->setPosition(20, 0); // its lower-left corner at the picture's bottom
    mk::RenderTexture* texture = mk::RenderTexture::create(64, 32);
    texture->draw(square);
    std::string first = writableDir() + "first.png";
    texture->saveToFile(first, nullptr);
    // The first save is still waiting for its frame when the texture is cleared, yet its file must
    // show the square: each save has to keep the pixels as they stood when it was asked for.
    texture->clear();
    std::string cleared = writableDir() + "cleared.png";
    texture->saveToFile(cleared, nullptr);
    runFrames(1);

    Picture drawn(first);
    // The square fills columns 20 to 29 and world heights 0 to 10, which are rows 22 to 31 of the
    // 32. Row 27 is inside it, row 20 above it and column 15 to its left.
    EXPECT_TRUE(near(drawn.at(25, 27), BLUE)) << "y up in the world, row 31 is the bottom";
    EXPECT_EQ(drawn.at(25, 20).a, 0);
    EXPECT_EQ(drawn.at(15, 27).a, 0);
    Picture empty(cleared);
    EXPECT_EQ(empty.at(25, 27).a, 0);
}

TEST_F(RenderTextureTest, UnwritableFileReportsFalseAndLogsInsteadOfFailingHard) {
    runScene(mk::Scene::create());
    mk::RenderTexture* texture = mk::RenderTexture::create(16, 16);
    Result result;
    texture->saveToFile(writableDir() + "missing/folder/x.png", recordInto(result));
    runFrames(1);
    ASSERT_EQ(result.calls, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(logContains("render texture not saved"));
    EXPECT_FALSE(std::filesystem::exists(writableDir() + "missing/folder/x.png"));
}

TEST_F(RenderTextureTest, AWriteCutShortAtAnyStepReportsFalseAndLeavesNoFile) {
    using Operation = mk::FaultyFileSystem::Operation;
    runScene(mk::Scene::create());
    // A full disk fails the write, or only its sync or close: none of them may pass for a saved picture.
    for (Operation step :
         {Operation::CREATE, Operation::WRITE, Operation::SYNC, Operation::CLOSE, Operation::RENAME}) {
        SCOPED_TRACE(static_cast<int>(step));
        mk::RenderTexture* texture = mk::RenderTexture::create(16, 16);
        mk::FaultyFileSystem faulty;
        faulty.failOn(step, 1, ENOSPC);
        mk::FileSystem* previous = mk::FileSystem::install(&faulty);
        Result result;
        texture->saveToFile(writableDir() + "shot.png", recordInto(result));
        runFrames(1);
        // The previous file system goes back before the assertions, because a failing ASSERT
        // leaves the function at once and would keep `faulty` installed after its lifetime ends.
        mk::FileSystem::install(previous);
        ASSERT_EQ(result.calls, 1);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(std::filesystem::exists(writableDir() + "shot.png"));
    }
}

TEST_F(RenderTextureTest, EmptySizeGivesNoTexture) {
    EXPECT_EQ(mk::RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(mk::RenderTexture::create(10, -1), nullptr);
    EXPECT_TRUE(logContains("render texture not made"));
}

} // namespace
