/*
 * Checks how QxUtil::replaceSprite resolves a name: a cached sprite frame is tried first, then an
 * image file, and if neither exists the sprite stays as it was. SetUp writes the images, registers
 * one frame cut from a sheet, and puts a 50 by 40 sprite into a running scene. Each test then
 * swaps the picture and reads back the sprite's frame, texture, size or position.
 */
#include "toolkit/QxUtil.h"

#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

namespace {

class ReplaceSpriteTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        mk_test::HeadlessTest::SetUp();
        writeImage("old.png", 50, 40);
        writeImage("big.png", 80, 60, 0xff0000ffu);
        writeImage("sheet.png", 64, 32, 0x00ff00ffu);
        sheet_ = textures().addImage("sheet.png");
        ASSERT_NE(sheet_, nullptr);
        // The frame's 20 by 12 differs from the sheet's 64 by 32 and the sprite's 50 by 40, so a
        // size check tells which of them the sprite took.
        frame_ = mk::SpriteFrame::create(sheet_, mk::Rect(30, 10, 20, 12));
        mk::SpriteFrameCache::getInstance().addSpriteFrame(frame_, "face02.png");
        sprite_ = mk::Sprite::create("old.png");
        sprite_->setPosition(100, 200);
        mk::Scene* scene = mk::Scene::create();
        scene->addChild(sprite_);
        runScene(scene);
    }

    static mk::TextureCache& textures() { return *mk::Director::getInstance()->getTextureCache(); }

    mk::Texture2D* sheet_ = nullptr;
    mk::SpriteFrame* frame_ = nullptr;
    mk::Sprite* sprite_ = nullptr;
};

TEST_F(ReplaceSpriteTest, AFrameNameGivesTheSpriteThatFrameWithItsOwnSize) {
    QxUtil::replaceSprite(sprite_, "face02.png");

    EXPECT_EQ(sprite_->getSpriteFrame(), frame_);
    EXPECT_EQ(sprite_->getTexture(), sheet_);
    EXPECT_EQ(sprite_->getContentSize(), mk::Size(20, 12));
    EXPECT_EQ(sprite_->getPosition(), mk::Vec2(100, 200));
}

TEST_F(ReplaceSpriteTest, AnImageFileOfAnotherSizeIsShownThroughTheOldSize) {
    QxUtil::replaceSprite(sprite_, "big.png");

    EXPECT_EQ(sprite_->getTexture(), textures().getTextureForKey("big.png"));
    // The file is 80 by 60, yet the rectangle stays 50 by 40 at the texture's origin, so the
    // picture is cropped and not scaled.
    EXPECT_EQ(sprite_->getTextureRect(), mk::Rect(0, 0, 50, 40));
    EXPECT_EQ(sprite_->getContentSize(), mk::Size(50, 40));
    EXPECT_FLOAT_EQ(sprite_->getScale(), 1.0f);
    EXPECT_EQ(sprite_->getPosition(), mk::Vec2(100, 200));
}

TEST_F(ReplaceSpriteTest, ACachedFrameWinsOverAnImageFileOfTheSameName) {
    // The file big.png exists on disk as well. The null texture lookup below shows that it was not
    // even loaded once the frame had been found.
    mk::SpriteFrameCache::getInstance().addSpriteFrame(frame_, "big.png");

    QxUtil::replaceSprite(sprite_, "big.png");

    EXPECT_EQ(sprite_->getSpriteFrame(), frame_);
    EXPECT_EQ(textures().getTextureForKey("big.png"), nullptr);
    EXPECT_FALSE(logContains("missing content"));
}

TEST_F(ReplaceSpriteTest, ANameThatIsNeitherKeepsTheOldPicture) {
    mk::Texture2D* before = sprite_->getTexture();

    QxUtil::replaceSprite(sprite_, "nothing.png");
    // A null sprite must be tolerated, even with a name that could be loaded.
    QxUtil::replaceSprite(nullptr, "big.png");

    EXPECT_TRUE(logContains("missing content: nothing.png"));
    EXPECT_EQ(sprite_->getTexture(), before);
    EXPECT_EQ(sprite_->getContentSize(), mk::Size(50, 40));
}

} // namespace
