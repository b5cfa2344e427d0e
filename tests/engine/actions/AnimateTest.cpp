// Frame animations on a sprite: which frame shows when, loops, and the original frame coming back.

#include "ActionTestScene.h"

#include "mk/actions/Actions.h"
#include "mk/base/LogCapture.h"
#include "mk/base/RefPtr.h"
#include "mk/caches/SpriteFrame.h"
#include "mk/caches/Texture2D.h"
#include "mk/nodes/Sprite.h"

#include "sdl/SdlImage.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

using namespace mk;

namespace {

// The 64x16 texture is cut into four tiles of 16 pixels: the first three are the animation's
// pictures, the fourth, at x 48, is what the sprite shows beforehand. With no tile shared, the
// picture on show tells at once whether the animation or the original is up.
class ActionAnimate : public ActionTestScene {
protected:
    void SetUp() override {
        // Must come first, as the sprite is added to the scene it creates.
        ActionTestScene::SetUp();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        texture_ = SdlImage::createTexture(surface);
        ASSERT_TRUE(texture_);
        original_ = SpriteFrame::create(texture_.get(), Rect(48, 0, 16, 16));
        for (int i = 0; i < 3; ++i) {
            // Held by reference, so the frames survive the pool that is emptied as the director
            // runs.
            frames_.emplace_back(SpriteFrame::create(texture_.get(), Rect(16.0f * i, 0, 16, 16)));
        }
        sprite_ = Sprite::createWithSpriteFrame(original_.get());
        // From here the scene owns the sprite; `sprite_` is a plain pointer, valid while it stays
        // there.
        scene_->addChild(sprite_);
    }

    // Which of the three animation frames the sprite shows: 0..2, 3 for the original, -1 for another.
    int shown() const {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            // Frames are compared by identity, so an equal frame made elsewhere counts as another.
            if (sprite_->getSpriteFrame() == frames_[i].get()) {
                return static_cast<int>(i);
            }
        }
        return sprite_->getSpriteFrame() == original_.get() ? 3 : -1;
    }

    Animation* animation(float delay, unsigned loops) {
        return Animation::create({frames_[0].get(), frames_[1].get(), frames_[2].get()}, delay, loops);
    }

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> original_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    Sprite* sprite_ = nullptr;
};

TEST_F(ActionAnimate, FramesChangeAtTheirDelaysOverEveryLoopAndTheLastStays) {
    sprite_->runAction(Animate::create(animation(0.1f, 2))); // 6 frames of 1/60 s per picture
    // Picture k of the six (two loops of three) shows from the frame in which k × 0.1 s are up.
    const int pictures[] = {0, 1, 2, 0, 1, 2};
    std::vector<int> seen, expected;
    for (int frame = 1; frame <= 40; ++frame) {
        frames(1);
        seen.push_back(shown());
        // Whole-number division: frames 1 to 5 give picture 0, frame 6 gives picture 1. From frame
        // 36 the index is held at 5, the last picture, which must stay after the animation has
        // ended.
        expected.push_back(pictures[std::min(frame / 6, 5)]);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

// One loop lasts 18 frames: at frame 10 the second picture is up (10 / 6 = 1), and at frame 18 the
// original returns. The second run is cut off after 3 frames and must restore as well.
TEST_F(ActionAnimate, RestoreOriginalFrameWhenAsked) {
    RefPtr<Animation> restoring = animation(0.1f, 1);
    restoring->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(restoring.get()));
    frames(10);
    EXPECT_EQ(shown(), 1);
    frames(8);
    EXPECT_EQ(shown(), 3) << "back to the frame from before the animation";

    sprite_->runAction(Animate::create(restoring.get()));
    frames(3);
    EXPECT_EQ(shown(), 0);
    sprite_->stopAllActions();
    EXPECT_EQ(shown(), 3) << "also when stopped early";
}

TEST_F(ActionAnimate, ForeverLoopingWalkKeepsCycling) {
    sprite_->runAction(RepeatForever::create(Animate::create(animation(0.2f, 1))));
    frames(1);
    EXPECT_EQ(shown(), 0);
    // 13 frames have now run at 12 frames per picture, so the second has just come up.
    frames(12);
    EXPECT_EQ(shown(), 1);
    // Brings the total to 3601 frames, that is 100 rounds of 36 and one more. A small error
    // gathering with each round would show as a wrong picture here.
    frames(60 * 60 - 13 + 1); // one minute: 100 rounds of 0.6 s, plus a frame into the next
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
}

// The actions hold the sprite's frames, so a reference kept by an action of the freed sprite would
// raise the counts below. One restoring and one endless animation are left unfinished to cover
// both kinds.
TEST_F(ActionAnimate, ASpriteFreedMidAnimationLetsGoOfEveryFrame) {
    {
        Sprite* doomed =
            Sprite::createWithSpriteFrame(original_.get()); // never added: freed after this frame
        RefPtr<Animation> restoring = animation(0.1f, 1);
        restoring->setRestoreOriginalFrame(true);
        doomed->runAction(Animate::create(restoring.get()));
        doomed->runAction(RepeatForever::create(Animate::create(animation(0.2f, 1))));
    }
    // Empties the pool, which held the last reference to the sprite.
    frames(1);
    EXPECT_EQ(original_->getReferenceCount(), 2u) << "held by the test and the scene's sprite only";
    for (const auto& frame : frames_) {
        EXPECT_EQ(frame->getReferenceCount(), 1u);
    }
}

TEST_F(ActionAnimate, DurationIsFramesTimesDelayTimesLoops) {
    // Three pictures of 0.1 s shown twice make 0.6 s. The comparison allows for float rounding.
    EXPECT_FLOAT_EQ(Animate::create(animation(0.1f, 2))->getDuration(), 0.6f);
    EXPECT_FLOAT_EQ(Animate::create(animation(0.25f, 1))->getDuration(), 0.75f);
}

TEST_F(ActionAnimate, OnANodeThatIsNotASpriteItLogsAndDoesNothing) {
    LogCapture log;
    Node* node = addNode();
    node->runAction(Animate::create(animation(0.1f, 1)));
    // Longer than the animation's 18 frames, so the action must also have finished and been
    // removed.
    frames(30);
    EXPECT_TRUE(log.contains("not a sprite"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
