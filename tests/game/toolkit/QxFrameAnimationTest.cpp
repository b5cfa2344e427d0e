/*
 * Checks that QxFrameAnimation turns a list of picture names into an animation, whether a name is
 * a cached sprite frame or an image file. The fixture cuts a small sheet into three cached frames
 * and puts an empty sprite on a running scene. The tests either run the action on that sprite and
 * look at what it shows at chosen moments, or read the frames of the animation directly.
 */
#include "toolkit/QxFrameAnimation.h"

#include "mk/actions/Animate.h"
#include "mk/actions/RepeatForever.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QxFrameAnimationTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        mk_test::HeadlessTest::SetUp();
        writeImage("sheet.png", 90, 30);
        mk::Texture2D* sheet = textures().addImage("sheet.png");
        ASSERT_NE(sheet, nullptr);
        for (int i = 0; i < 3; ++i) {
            // The sheet is 90 wide, so the cuts start at 0, 30 and 60 and become walk01.png to
            // walk03.png.
            mk::SpriteFrame* frame = mk::SpriteFrame::create(sheet, mk::Rect(30.0f * i, 0, 30, 30));
            mk::SpriteFrameCache::getInstance().addSpriteFrame(frame,
                                                               "walk0" + std::to_string(i + 1) + ".png");
            frames_.push_back(frame);
        }
        sprite_ = mk::Sprite::create();
        mk::Scene* scene = mk::Scene::create();
        scene->addChild(sprite_);
        runScene(scene);
    }

    static mk::TextureCache& textures() { return *mk::Director::getInstance()->getTextureCache(); }

    std::vector<mk::SpriteFrame*> frames_;
    mk::Sprite* sprite_ = nullptr;
};

TEST_F(QxFrameAnimationTest, CachedFramesPlayOnceInOrderAndTheLastStays) {
    mk::Animate* animate = QxFrameAnimation::createAnimate({"walk01.png", "walk02.png", "walk03.png"}, 0.5f);
    ASSERT_NE(animate, nullptr);
    // Three pictures of half a second each.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.5f);
    sprite_->runAction(animate);

    // The samples fall at 0.25, 0.75 and 1.25 seconds, in the middle of each picture and away from
    // the switches. The last one, at 2.25, lies well past the end.
    runSeconds(0.25);
    EXPECT_EQ(sprite_->getSpriteFrame(), frames_[0]);
    runSeconds(0.5);
    EXPECT_EQ(sprite_->getSpriteFrame(), frames_[1]);
    runSeconds(0.5);
    EXPECT_EQ(sprite_->getSpriteFrame(), frames_[2]);
    runSeconds(1.0);
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite_->getSpriteFrame(), frames_[2]);
}

TEST_F(QxFrameAnimationTest, ImageFilesAreLoadedOnceAndShownWhole) {
    writeImage("obstacle01.png", 40, 24);
    writeImage("obstacle02.png", 44, 26);
    std::size_t before = textures().getTextureCount();

    mk::Animate* animate =
        QxFrameAnimation::createAnimate({"obstacle01.png", "obstacle02.png", "obstacle01.png"}, 0.5f);

    // Three names but two files: the repeated one must reuse its texture.
    EXPECT_EQ(textures().getTextureCount(), before + 2);
    const auto& frames = animate->getAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->getTexture(), textures().getTextureForKey("obstacle01.png"));
    EXPECT_EQ(frames[2]->getTexture(), frames[0]->getTexture());
    EXPECT_EQ(frames[1]->getRect(), mk::Rect(0, 0, 44, 26));
    sprite_->runAction(animate);
    // 0.75 seconds is halfway through the second picture, and the sprite takes over its size.
    runSeconds(0.75);
    EXPECT_EQ(sprite_->getContentSize(), mk::Size(44, 26));
}

TEST_F(QxFrameAnimationTest, TheForeverFormStartsAgainAfterTheLastPicture) {
    sprite_->runAction(QxFrameAnimation::createWithForever({"walk01.png", "walk02.png"}, 0.5f));

    runSeconds(1.25); // into the second round
    EXPECT_EQ(sprite_->getSpriteFrame(), frames_[0]);
    // One round lasts a second, so ten more seconds lead back to the same point, 0.25 into a
    // round. Another half second leads to the second picture.
    runSeconds(10.0);
    EXPECT_EQ(sprite_->getSpriteFrame(), frames_[0]);
    runSeconds(0.5);
    EXPECT_EQ(sprite_->getSpriteFrame(), frames_[1]);
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
}

TEST_F(QxFrameAnimationTest, AMissingPictureIsLeftOutAndTheRestPlays) {
    mk::Animate* animate = QxFrameAnimation::createAnimate({"walk01.png", "gone.png", "walk02.png"}, 0.5f);

    EXPECT_TRUE(logContains("missing content: gone.png"));
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 2u);
    // The picture left out takes its time with it: two of half a second remain, with no gap
    // between them.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
}

} // namespace
