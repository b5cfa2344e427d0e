// The ear pick on its own: limits of angle and depth, what a touch hits, and the golden fluffy end's
// figures.

#include "earclean/Mimikaki.h"
#include "earclean/Bonten.h"
#include "earclean/BontenChara.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/GameTest.h"

#include <cmath>
#include <limits>

namespace {

class MimikakiTest : public mk_test::GameTest {
protected:
    // The grade goes into the store before the pick is created and set up. The scene is made on
    // the first call only, so a test can put several picks into it one after another.
    Mimikaki* makePick(int grade) {
        gdm()->setMimikakiNo(grade);
        if (!scene_) {
            scene_ = runScene(mk::Scene::create());
        }
        Mimikaki* pick = Mimikaki::create();
        pick->setMimikaki();
        scene_->addChild(pick, 20, 4);
        return pick;
    }

    // Every figure that is away from its rest place.
    static int figuresOut(Mimikaki* pick) {
        // Compares positions exactly, so a figure counts as out from its first step. Use it with a
        // grade 3 pick only, as the lower grades have no figures to look up.
        int out = 0;
        mk::Sprite* fluff = pick->getBonten()->getBontenImage();
        for (int i = 0; i < Bonten::CHARA_COUNT; ++i) {
            auto* chara = fluff->getChildByTag<BontenChara>(Bonten::TAG_FIRST_CHARA + i);
            if (chara->getChildByTag(BontenChara::TAG_IMAGE)->getPosition() != chara->getBasePos()) {
                ++out;
            }
        }
        return out;
    }

    mk::Scene* scene_ = nullptr;
};

TEST_F(MimikakiTest, AngleAndDepthStopAtTheirLimits) {
    Mimikaki* pick = makePick(1);
    pick->setAngle(45);
    // The change is added to the current angle: 45 + 10 would be 55 and is cut to 50. Below, 50 -
    // 100 lands on -50 and the further -3 has no effect.
    pick->setAngle(10);
    EXPECT_FLOAT_EQ(pick->getAngle(), 50);
    EXPECT_FLOAT_EQ(pick->getPickImage()->getRotation(), 50);
    pick->setAngle(-100);
    pick->setAngle(-3);
    EXPECT_FLOAT_EQ(pick->getAngle(), -50);

    // The argument says how far to push in, while getInsert() counts downwards from 0, so pushing
    // by 320 reads as -320.
    pick->setInsert(320);
    EXPECT_FLOAT_EQ(pick->getInsert(), -320);
    // This would reach -340, so only 10 of the 20 are applied.
    pick->setInsert(20);
    EXPECT_FLOAT_EQ(pick->getInsert(), -330);
    // The fluffy end rides down with the applied change only, staying on the visible top.
    EXPECT_FLOAT_EQ(pick->getBonten()->getBontenPos().y, 442 - 330);
    // The visible stick shrinks to 122 as the fluffy end sinks to 112, which keeps the 10 overlap
    // they have at rest (452 and 442).
    EXPECT_FLOAT_EQ(pick->getPickImage()->getContentSize().height, 452 - 330);

    // A negative push pulls the pick out: -330 + 325 = -5. The next 15 would give 10 and stop at
    // 0.
    pick->setInsert(-325);
    EXPECT_FLOAT_EQ(pick->getInsert(), -5);
    pick->setInsert(-15);
    EXPECT_FLOAT_EQ(pick->getInsert(), 0);
    EXPECT_FLOAT_EQ(pick->getBonten()->getBontenPos().y, 442);
    EXPECT_FLOAT_EQ(pick->getPickImage()->getContentSize().height, 452);
}

TEST_F(MimikakiTest, ANonNumberChangeIsIgnored) {
    Mimikaki* pick = makePick(1);
    pick->setAngle(12);
    pick->setInsert(40);
    // Comparisons with NaN are false, so limits alone need not catch it, and once added to the
    // stored angle or depth it would spoil every later sum.
    pick->setAngle(std::numeric_limits<float>::quiet_NaN());
    pick->setInsert(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(pick->getAngle(), 12);
    EXPECT_FLOAT_EQ(pick->getInsert(), -40);
    EXPECT_FLOAT_EQ(pick->getPickImage()->getRotation(), 12);
}

TEST_F(MimikakiTest, ResetStandsThePickUpAndPullsItOut) {
    Mimikaki* pick = makePick(2);
    pick->setAngle(-30);
    pick->setInsert(200);
    pick->reset();
    EXPECT_EQ(pick->getAngle(), 0);
    EXPECT_EQ(pick->getInsert(), 0);
    EXPECT_EQ(pick->getPickImage()->getRotation(), 0);
    // 45 is the middle of the 90 wide stick.
    EXPECT_EQ(pick->getBonten()->getBontenPos(), mk::Vec2(45, 442));
}

TEST_F(MimikakiTest, TouchesOnTheStickAndTheFluffyEnd) {
    Mimikaki* pick = makePick(1);
    EXPECT_FALSE(pick->forTouch(mk::Vec2(356, 500))) << "a disabled pick takes no touch";
    pick->setEnabled(true);
    // The stick is 90 wide, standing on (356, 320); the fluffy end (262 × 249) starts at 442 above.
    EXPECT_TRUE(pick->forTouch(mk::Vec2(356, 500)));
    // 116 left of the middle: beyond the stick's half width of 45, but within the fluffy end's
    // 131. The point at 520 is 164 away and misses both.
    EXPECT_TRUE(pick->forTouch(mk::Vec2(240, 850))) << "left part of the fluffy end";
    EXPECT_TRUE(pick->forTouch(mk::Vec2(480, 850))) << "right part of the fluffy end";
    EXPECT_FALSE(pick->forTouch(mk::Vec2(520, 850))) << "beside the fluffy end";
    EXPECT_FALSE(pick->forTouch(mk::Vec2(200, 400))) << "beside the stick";
}

TEST_F(MimikakiTest, ATurnedPickIsTouchedWhereItIsDrawn) {
    Mimikaki* pick = makePick(1);
    pick->setEnabled(true);
    pick->setAngle(40);
    // The fluffy end's middle, 442 + 124 above the pivot, turned 40 degrees clockwise.
    float a = 40 * 3.14159265f / 180;
    float r = 442 + 124;
    // Positive angles turn clockwise, so the sine is added to x: the point lies near (720, 754).
    mk::Vec2 drawn(356 + r * std::sin(a), 320 + r * std::cos(a));
    EXPECT_TRUE(pick->forTouch(drawn));
    EXPECT_FALSE(pick->forTouch(mk::Vec2(356, 320 + r))) << "where the fluffy end stood upright";
    // Checked against the drawn picture as well: the point lies inside the fluffy end's world box.
    mk::Sprite* fluff = pick->getBonten()->getBontenImage();
    mk::Vec2 local = fluff->convertToNodeSpace(drawn);
    // The middle of the 262 × 249 picture in its own coordinates; the tolerance of 1 absorbs the
    // rounding of 124.5 to 124.
    EXPECT_NEAR(local.x, 131, 1);
    EXPECT_NEAR(local.y, 124, 1);
}

TEST_F(MimikakiTest, OnlyTheTopGradeHasFigures) {
    for (int grade : {1, 2}) {
        Mimikaki* pick = makePick(grade);
        mk::Sprite* fluff = pick->getBonten()->getBontenImage();
        EXPECT_EQ(fluff->getChildrenCount(), 0u) << "grade " << grade;
        pick->setEnabled(true);
        // Asking a lower grade for the fast pace has to be harmless, because callers need not
        // check the grade first.
        pick->setBontenActionFast();
        EXPECT_FALSE(pick->getBonten()->isFast()) << "grade " << grade;
        pick->removeFromParent();
    }
    Mimikaki* gold = makePick(3);
    mk::Sprite* fluff = gold->getBonten()->getBontenImage();
    EXPECT_NE(fluff->getChildByTag(Bonten::TAG_GOLD), nullptr);
    // Above the figures' 20, so they come out from behind the golden picture.
    EXPECT_EQ(fluff->getChildByTag(Bonten::TAG_GOLD)->getLocalZOrder(), 30);
    for (int i = 0; i < Bonten::CHARA_COUNT; ++i) {
        auto* chara = fluff->getChildByTag<BontenChara>(Bonten::TAG_FIRST_CHARA + i);
        ASSERT_NE(chara, nullptr);
        EXPECT_EQ(chara->getLocalZOrder(), 20);
        EXPECT_EQ(chara->getBasePos(), mk::Vec2(131, 126));
        // A fan at 51-degree steps, 62 from the rest place, the first straight up.
        float a = float(i) * 51 * 3.14159265f / 180;
        // Figure 0 goes to (131, 188) and figure 1 to about (179.2, 165).
        EXPECT_NEAR(chara->getDstPos().x, 131 + 62 * std::sin(a), 0.01) << i;
        EXPECT_NEAR(chara->getDstPos().y, 126 + 62 * std::cos(a), 0.01) << i;
    }
}

TEST_F(MimikakiTest, FiguresPopOutSlowlyThenFastAndRestWhenDisabled) {
    Mimikaki* pick = makePick(3);
    pick->setEnabled(true);
    // Together with the next wait this brackets the first pop-out between 2.4 s and 2.6 s.
    runSeconds(2.4);
    EXPECT_EQ(figuresOut(pick), 0) << "the first slow pop-out comes after 2.5 s";
    runSeconds(0.2);
    EXPECT_EQ(figuresOut(pick), 1);

    pick->setBontenActionFast();
    // No frame runs between the call and this check, so the figures must be put back directly and
    // not by an animation.
    EXPECT_EQ(figuresOut(pick), 0) << "a pace change sends every figure back at once";
    runFrames(1);
    EXPECT_EQ(figuresOut(pick), 1) << "fast: one pops out at once";
    runSeconds(0.5);
    EXPECT_GE(figuresOut(pick), 3);

    pick->setEnabled(false);
    EXPECT_EQ(figuresOut(pick), 0);
    // Longer than the slow wait of 2.5 s, so a timer that survived the disabling would have sent a
    // figure out by now.
    runSeconds(3);
    EXPECT_EQ(figuresOut(pick), 0) << "no timer is left running";
}

TEST_F(MimikakiTest, SwitchingThePaceBackAndForthKeepsOneTimer) {
    Mimikaki* pick = makePick(3);
    pick->setEnabled(true);
    // Each change of pace has to replace the running timer. The loop ends on slow, so the wait of
    // 2.5 s starts from the last call.
    for (int i = 0; i < 5; ++i) {
        pick->setBontenActionFast();
        pick->setBontenActionSlow();
    }
    // Slow again: nothing pops out before 2.5 s, as a second fast timer would make it.
    runSeconds(2.4);
    EXPECT_EQ(figuresOut(pick), 0);
    runSeconds(0.2);
    EXPECT_EQ(figuresOut(pick), 1);
}

} // namespace
