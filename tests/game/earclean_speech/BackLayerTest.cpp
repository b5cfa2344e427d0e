// The wall behind the main scene (happy wall, mystery pictures, pain tint) and the written effect
// of a hit.

#include "SpeechTest.h"

#include "earclean/BackLayer.h"
#include "earclean/KakimojiLayer.h"
#include "mk/caches/Texture2D.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"

namespace {

// Adds the layer to the test's scene, so its timed steps run with the frames a test lets pass.
// Pictures are compared by file name, whatever folder they were loaded from.
class BackLayerTest : public speech_test::SpeechTest {
protected:
    BackLayer* makeBack() {
        BackLayer* back = BackLayer::create();
        scene()->addChild(back, 0, 0);
        return back;
    }

    // Expects a sprite or null, since the cast is not checked. For a path without a slash
    // find_last_of gives npos, and adding 1 wraps to 0, so the whole path is kept.
    static std::string pictureOf(mk::Node* node) {
        auto* sprite = static_cast<mk::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) {
            return "";
        }
        std::string path = sprite->getTexture()->getPath();
        return path.substr(path.find_last_of('/') + 1);
    }
};

TEST_F(BackLayerTest, TheWallFollowsStageAndArea) {
    gdm()->setStageNum(4);
    gdm()->setAreaNum(2);
    BackLayer* back = makeBack();
    mk::Node* wall = back->getChildByTag(BackLayer::TAG_WALL);
    EXPECT_EQ(pictureOf(wall), "bg_kabe_nomal0402.png");
    EXPECT_EQ(wall->getAnchorPoint(), mk::Vec2(0, 0));
    EXPECT_EQ(wall->getPosition(), mk::Vec2(0, 0));
    EXPECT_EQ(wall->getLocalZOrder(), 0);
    EXPECT_EQ(back->getChildByTag(BackLayer::TAG_NAZO), nullptr) << "made on first use";
    EXPECT_EQ(back->getChildByTag(BackLayer::TAG_PAIN), nullptr) << "made on first use";

    // Changing the numbers is followed by replaceBackGround(). The wall is then looked up again by
    // its tag, so the check holds whether the node was kept or made anew.
    gdm()->setStageNum(6);
    gdm()->setAreaNum(1);
    back->replaceBackGround();
    EXPECT_EQ(pictureOf(back->getChildByTag(BackLayer::TAG_WALL)), "bg_kabe_nomal0601.png");
}

// Unlike the mystery picture and the pain tint, the happy wall exists from the start, hidden, in
// front of the ordinary wall at order 0.
TEST_F(BackLayerTest, TheHappyWallShowsOnlyWhenAsked) {
    BackLayer* back = makeBack();
    mk::Node* happy = back->getChildByTag(BackLayer::TAG_HAPPY);
    EXPECT_EQ(pictureOf(happy), "bg_kabe_happy.png");
    EXPECT_EQ(happy->getLocalZOrder(), 10);
    EXPECT_FALSE(happy->isVisible());
    back->setHappy(true);
    EXPECT_TRUE(happy->isVisible());
    back->setHappy(false);
    EXPECT_FALSE(happy->isVisible());
}

TEST_F(BackLayerTest, AMysteryPictureFromPoolOneShowsForAMoment) {
    // A service seeded like the shared one, with the same pools before pool 1, draws the same numbers.
    mk::RefPtr<QxRandom> twin = QxRandom::create();
    twin->addIntRandom(0, 3000);
    // The pools must be added in the same order and with the same sizes as in the shared service,
    // or the two would draw apart.
    twin->addIntRandom(1, 7);
    BackLayer* back = makeBack();
    grd()->randomIntAtOnce(0, 10); // other draws do not move the pool

    // Each setNazo() takes one number from pool 1, so the twin has to draw exactly once after each
    // call to stay in step.
    back->setNazo();
    mk::Node* picture = back->getChildByTag(BackLayer::TAG_NAZO);
    ASSERT_NE(picture, nullptr);
    char expected[32];
    // The 1 names the pool and is no upper limit. A draw of 3 gives bg_kabe_nazo003.png.
    std::snprintf(expected, sizeof expected, "bg_kabe_nazo%03d.png", twin->randomInt(1));
    EXPECT_EQ(pictureOf(picture), expected);
    EXPECT_EQ(picture->getLocalZOrder(), 20);
    EXPECT_TRUE(picture->isVisible());
    // The picture stays for 0.7 s: it is up at 0.65 s and gone at 0.75 s.
    runSeconds(0.65);
    EXPECT_TRUE(picture->isVisible());
    runSeconds(0.1);
    EXPECT_FALSE(picture->isVisible());

    // Later events reuse the picture; one within 0.7 s puts a new one up and starts the time again.
    back->setNazo();
    std::snprintf(expected, sizeof expected, "bg_kabe_nazo%03d.png", twin->randomInt(1));
    EXPECT_EQ(back->getChildByTag(BackLayer::TAG_NAZO), picture);
    EXPECT_EQ(pictureOf(picture), expected);
    EXPECT_TRUE(picture->isVisible());
    runSeconds(0.5);
    // This falls 0.5 s into the showing before it. The old time would run out 0.2 s from now, so
    // it has to be dropped for the new picture to get its full 0.7 s.
    back->setNazo();
    std::snprintf(expected, sizeof expected, "bg_kabe_nazo%03d.png", twin->randomInt(1));
    EXPECT_EQ(pictureOf(picture), expected);
    runSeconds(0.6);
    EXPECT_TRUE(picture->isVisible()) << "1.1 s after the first of the two, 0.6 s after the second";
    runSeconds(0.15);
    EXPECT_FALSE(picture->isVisible());
}

TEST_F(BackLayerTest, ThePainTintFollowsThePain) {
    BackLayer* back = makeBack();
    // Ending a pain that never began must not create the tint.
    back->setPain(false);
    EXPECT_EQ(back->getChildByTag(BackLayer::TAG_PAIN), nullptr);
    back->setPain(true);
    auto* tint = back->getChildByTag<mk::LayerColor>(BackLayer::TAG_PAIN);
    ASSERT_NE(tint, nullptr);
    EXPECT_TRUE(tint->isVisible());
    // Order 30 puts the tint over the wall at 0, the happy wall at 10 and the mystery picture at
    // 20, so it colours them all.
    EXPECT_EQ(tint->getLocalZOrder(), 30);
    EXPECT_EQ(tint->getColor(), (mk::Color3B{255, 0, 0}));
    EXPECT_EQ(tint->getOpacity(), 120);
    EXPECT_EQ(tint->getContentSize(), mk::Director::getInstance()->getVisibleSize());
    EXPECT_EQ(tint->getPosition(), mk::Vec2(0, 0));
    back->setPain(false);
    EXPECT_FALSE(tint->isVisible());
    back->setPain(true);
    EXPECT_EQ(back->getChildByTag(BackLayer::TAG_PAIN), tint) << "one tint, shown again";
    EXPECT_TRUE(tint->isVisible());
    // The wall, the happy wall and the single tint; no mystery picture was asked for here. A
    // second tint would make it four.
    EXPECT_EQ(back->getChildrenCount(), 3u);
}

// The layer is made once per test and handed to the scene; layer_ is a plain pointer for reaching
// it there.
class KakimojiLayerTest : public speech_test::SpeechTest {
protected:
    void SetUp() override {
        // The base set-up goes first, before scene() is used below.
        SpeechTest::SetUp();
        layer_ = KakimojiLayer::create();
        scene()->addChild(layer_, 40, 6);
    }
    KakimojiLayer* layer_ = nullptr;
};

// The picture rises 60 in 0.1 s, is back at 480 after 0.2 s, then stands still until it is hidden
// at 0.7 s. The samples at 0.65 s and 0.75 s bracket that moment.
TEST_F(KakimojiLayerTest, TheHitJumpsUpAndBackAndGoes) {
    mk::Sprite* image = layer_->getImage();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(image->getPosition(), mk::Vec2(320, 480));
    EXPECT_EQ(image->getLocalZOrder(), 10);
    EXPECT_GT(image->getContentSize().width, 0) << "the hit picture is a frame of a start-up sheet";

    // Shows the picture and starts the jump at once; isShowing() stays true until the picture is
    // hidden, not just until it has landed.
    layer_->setHitEffect();
    EXPECT_TRUE(image->isVisible());
    EXPECT_TRUE(layer_->isShowing());
    runSeconds(0.1);
    EXPECT_NEAR(image->getPositionY(), 540, 1);
    runSeconds(0.1);
    EXPECT_NEAR(image->getPositionY(), 480, 1);
    runSeconds(0.45);
    EXPECT_TRUE(image->isVisible());
    runSeconds(0.1);
    EXPECT_FALSE(image->isVisible());
    EXPECT_FALSE(layer_->isShowing());
}

TEST_F(KakimojiLayerTest, OnlyTheHitCutsIntoAShowingEffect) {
    mk::Sprite* image = layer_->getImage();
    layer_->setHitEffect();
    runSeconds(0.15);
    // Only 0.15 s into the hit, so the request is dropped and the picture neither changes its
    // state nor goes early.
    layer_->setMoji(0);
    EXPECT_TRUE(image->isVisible()) << "other effects wait";
    EXPECT_TRUE(layer_->isShowing());

    runSeconds(0.45); // 0.6 s: the first hit would go at 0.7 s
    layer_->setHitEffect();
    // A new hit starts from the resting place, so jumps that cut into each other do not add up and
    // carry the picture away.
    EXPECT_EQ(image->getPosition(), mk::Vec2(320, 480));
    // Now 0.75 s after the first hit and 0.15 s after the second: the first one's hiding at 0.7 s
    // must have been cancelled.
    runSeconds(0.15);
    EXPECT_TRUE(image->isVisible()) << "the second hit is not hidden by the first one's time";
    // 0.65 s after the second hit, and the next step passes its own 0.7 s.
    runSeconds(0.5);
    EXPECT_TRUE(image->isVisible());
    runSeconds(0.1);
    EXPECT_FALSE(image->isVisible());

    // With nothing showing another number only hides.
    layer_->setMoji(3);
    EXPECT_FALSE(image->isVisible());
    EXPECT_FALSE(layer_->isShowing());
}

} // namespace
