/*
 * Checks the pick and the hairs of the pull-out game through their getters, their tagged child
 * nodes and the log. The fixture loads the sprite sheets first, because pictures are compared as
 * cached frames. Tests in which something falls, talks or sweeps put the actor into a running
 * scene and advance it with runSeconds. Hairs are random, so the tests redraw until one of the
 * wanted kind turns up, and the sweep test reads the drawn values back from the log.
 */
#include "PullOutTest.h"

#include "mk/caches/SpriteFrameCache.h"
#include "mk/ui/Label.h"

#include <cstdio>
#include <string>

using pullout_test::PullOutTest;

namespace {

// Pictures are compared as pointers, so a check passes only if the sprite uses the very frame
// object cached under this name.
mk::SpriteFrame* frameNamed(const std::string& name) {
    return mk::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

class PickTest : public PullOutTest {
protected:
    void SetUp() override {
        PullOutTest::SetUp();
        mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("tex_treasure001.plist");
        mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("tex_treasmimige01.plist");
    }
    // A pick with its lump in a running scene, held 130 left and 120 right of its start.
    TMimikaki001* pickInScene() {
        TMimikaki001* pick = TMimikaki001::create();
        pick->setLeftRightLimit(130, 120);
        pick->setKatamari(false);
        mk::Scene* scene = mk::Scene::create();
        scene->addChild(pick);
        runScene(scene);
        return pick;
    }
};

} // namespace

TEST_F(PickTest, PictureAndProtectionFollowTheGrade) {
    struct Case {
        int grade;
        const char* picture;
        int guards;
    };
    for (const Case& c : {Case{1, "treasure_bou001.png", 0}, Case{2, "treasure_bou002.png", 0},
                          Case{3, "treasure_bou002.png", 1}}) {
        SCOPED_TRACE(c.grade);
        // The grade is set before create() because picture and guard count are checked straight
        // after it. Grades 2 and 3 share a picture and differ here only in the guard.
        gdm()->setMimikakiNo(c.grade);
        TMimikaki001* pick = TMimikaki001::create();
        EXPECT_EQ(pick->getBou()->getSpriteFrame(), frameNamed(c.picture));
        EXPECT_EQ(pick->getPos(), mk::Vec2(320, 300));
        EXPECT_EQ(pick->getGuardCount(), c.guards);
        // Each guard absorbs one hit, for which hit() returns false. Grade 3 gives false, true,
        // true: a used guard does not come back.
        for (int i = 0; i < c.guards; ++i) {
            EXPECT_FALSE(pick->hit());
        }
        EXPECT_TRUE(pick->hit());
        EXPECT_TRUE(pick->hit());
    }
}

// With its foot at (320, 300) the lump spans x 260 to 380 and y 300 to 410. The middle third of
// each side starts at 260 + 40 = 300 and 300 + 110 / 3, and measures 40 by 110 / 3.
TEST_F(PickTest, HitBoxIsTheMiddleThirdOfTheLumpAndFollowsTheDrag) {
    TMimikaki001* pick = pickInScene();
    // The lump is 120 x 110 and stands on the pick's bottom centre.
    EXPECT_EQ(pick->getRect(), mk::Rect(300, 300 + 110.0f / 3, 40, 110.0f / 3));
    // move() subtracts the drag: 320 - (-50) = 370 and 300 - (-200) = 500. The new x is still
    // inside the right limit of 320 + 120 = 440.
    pick->move(mk::Vec2(-50, -200));
    EXPECT_EQ(pick->getPos(), mk::Vec2(370, 500));
    EXPECT_EQ(pick->getRect(), mk::Rect(350, 500 + 110.0f / 3, 40, 110.0f / 3));
}

TEST_F(PickTest, DropEmptiesTheHitBoxAndTheLumpFallsUntilTheNextDrag) {
    TMimikaki001* pick = pickInScene();
    mk::Node* lump = pick->getBou()->getChildByTag(TMimikaki001::TAG_KATAMARI);
    pick->porori();
    EXPECT_EQ(pick->getRect(), mk::Rect());
    runSeconds(1.05);
    EXPECT_EQ(lump->getPosition(), mk::Vec2(40, -900));
    // Even a drag of zero length brings the hit box back, so the call itself ends the dropped
    // state, not a change of position.
    pick->move(mk::Vec2(0, 0));
    EXPECT_NE(pick->getRect(), mk::Rect());
}

TEST_F(PickTest, CaughtHairReplacesTheLumpAndItsBalloonTalksASecondLater) {
    TMimikaki001* pick = pickInScene();
    pick->replaceKatamari(1);
    mk::Sprite* bou = pick->getBou();
    auto* carried = bou->getChildByTag<mk::Sprite>(TMimikaki001::TAG_KATAMARI);
    EXPECT_EQ(carried->getSpriteFrame(), frameNamed("s_treasmimige010102.png"));
    EXPECT_EQ(pick->getGeIndex(), 1);
    mk::Node* balloon = bou->getChildByTag(TMimikaki001::TAG_FUKIDASI);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->getPosition(), mk::Vec2(-30, 84));
    EXPECT_FALSE(balloon->isVisible());
    runSeconds(0.9);
    EXPECT_EQ(balloon->getChildByTag(TMimikaki001::TAG_FUKIDASI_LABEL), nullptr);
    // Takes the time since the catch from 0.9 s to 1.1 s, so the label has to appear around the
    // one-second mark.
    runSeconds(0.2);
    auto* label = balloon->getChildByTag<mk::Label>(TMimikaki001::TAG_FUKIDASI_LABEL);
    ASSERT_NE(label, nullptr);
    bool known = false;
    // The balloon may show any of the lines listed for hair 1, so its text is looked up in the
    // whole list.
    for (const mk::Value& line : gdm()->getPlistMimigeGetWord(1)) {
        known = known || line.asString() == label->getString();
    }
    EXPECT_TRUE(known) << label->getString();
    EXPECT_TRUE(balloon->isVisible());
    runSeconds(1.6);
    EXPECT_FALSE(balloon->isVisible());

    // A second catch reuses the balloon; a drop silences it.
    pick->replaceKatamari(2);
    EXPECT_EQ(bou->getChildByTag(TMimikaki001::TAG_FUKIDASI), balloon);
    EXPECT_EQ(pick->getGeIndex(), 2);
    // The drop comes before the second talk is due. The 2 s that follow pass that moment, so a
    // balloon still hidden means the pending talk was cancelled.
    pick->porori();
    runSeconds(2.0);
    EXPECT_FALSE(balloon->isVisible());
}

// Hairs ---------------------------------------------------------------------------------------

namespace {

struct HairStatus {
    int chara = -1;
    float height = 0;
    int pattern = -1;
    float speed = 0;
};

// The status the newest hair logged.
HairStatus lastStatus(const std::vector<std::string>& lines) {
    HairStatus status;
    // Searches from the end so that the newest status wins. A line counts only if all four values
    // parse; without one, pattern stays -1 and matches no case.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (std::sscanf(it->c_str(),
                        "毛ステータス: みみげちゃん[%d] 移動:高さ[%f] 移動パターン[%d] 移動スピード[%f]",
                        &status.chara, &status.height, &status.pattern, &status.speed) == 4) {
            break;
        }
    }
    return status;
}

} // namespace

TEST_F(PickTest, HairStartsWhereItsPatternSaysAndSweepsBetweenItsEnds) {
    struct Case {
        int pattern;
        bool chara;
        float startX;
        float firstX;
    };
    const Case cases[] = {{0, false, 0, 600}, {1, false, 600, 0}, {2, false, 300, 0},
                          {0, true, 30, 620}, {1, true, 620, 30}, {2, true, 310, 30}};
    mk::Scene* scene = runScene(mk::Scene::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " chara " << c.chara);
        HairStatus status;
        // The condition runs right after each draw, so once it accepts a hair, status holds the
        // values of that very hair.
        TMimige001* hair = drawHair([&](TMimige001* h) {
            status = lastStatus(logLines());
            return status.pattern == c.pattern && h->isCharaHair() == c.chara;
        });
        scene->addChild(hair);
        mk::Sprite* sprite = hair->getMimigeSprite();
        EXPECT_EQ(sprite->getPosition(), mk::Vec2(c.startX, status.height));
        EXPECT_EQ(sprite->getAnchorPoint(), mk::Vec2(0.5f, 0.0f));
        EXPECT_GE(status.height, 500.0f);
        EXPECT_LT(status.height, 1399.0f);
        EXPECT_GE(status.speed, 5.0f);
        EXPECT_LT(status.speed, 8.0f);
        // Halfway through the first sweep it is between its start and its first end, and a sweep's
        // time later it has reached that end (within a frame's travel).
        runSeconds(status.speed / 2);
        // The logged speed is the duration of a sweep in seconds, not a velocity. With speed 6,
        // pattern 0 is near 300 after 3 s and near 600 after 6 s. Pattern 2 starts in the middle
        // and takes the same time for half the distance.
        EXPECT_NEAR(sprite->getPositionX(), (c.startX + c.firstX) / 2, 5.0f);
        runSeconds(status.speed / 2);
        EXPECT_NEAR(sprite->getPositionX(), c.firstX, 4.0f);
        EXPECT_EQ(sprite->getPositionY(), status.height);
        clearLog();
    }
}

TEST_F(PickTest, OnlyCollectibleHairsWearABalloon) {
    TMimige001* collectible = collectibleHair(2);
    ASSERT_NE(collectible->getChildByTag(TMimige001::TAG_FUKIDASI), nullptr);
    mk::Node* balloon = collectible->getChildByTag(TMimige001::TAG_FUKIDASI);
    EXPECT_EQ(balloon->getPosition(), collectible->getMimigeSprite()->getPosition() + mk::Vec2(-50, 84));
    EXPECT_TRUE(balloon->isVisible());
    auto* label = balloon->getChildByTag<mk::Label>(TMimige001::TAG_FUKIDASI_LABEL);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->getString().empty());

    // A character hair that cannot be collected still has a number of 0 or more; only the balloon
    // is absent. An ordinary hair has the number -1.
    TMimige001* charaOnly = drawHair([](TMimige001* h) { return h->isCharaHair() && !h->isGet(); });
    EXPECT_EQ(charaOnly->getChildByTag(TMimige001::TAG_FUKIDASI), nullptr);
    EXPECT_GE(charaOnly->getGeNum(), 0);
    TMimige001* ordinary = ordinaryHair();
    EXPECT_EQ(ordinary->getGeNum(), -1);
    EXPECT_FALSE(ordinary->isGet());
}

TEST_F(PickTest, RemovedHairStopsAndHides) {
    mk::Scene* scene = runScene(mk::Scene::create());
    TMimige001* hair = collectibleHair(0);
    scene->addChild(hair);
    runSeconds(0.5);
    // Removal stops and hides the hair but does not detach it, so it remains a child of the scene
    // afterwards.
    hair->removeMimige();
    const mk::Vec2 at = hair->getMimigeSprite()->getPosition();
    runSeconds(3.0);
    EXPECT_EQ(hair->getMimigeSprite()->getPosition(), at);
    EXPECT_FALSE(hair->getMimigeSprite()->isVisible());
    EXPECT_FALSE(hair->getChildByTag(TMimige001::TAG_FUKIDASI)->isVisible());
    EXPECT_EQ(hair->getParent(), scene);
}
