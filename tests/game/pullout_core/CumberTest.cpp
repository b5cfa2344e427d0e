/*
 * Runs obstacles, the oxygen gauge and the warning sign in a scene and checks where they start,
 * how long they take and how they end. The usual path is to create one, add it to the scene, call
 * startAction with a flag for looping, advance the time and then inspect the figure and the log.
 * Sides, heights and positions can differ from start to start, so the tests read them back from
 * the log or from isFromRight() instead of expecting one fixed value.
 */
#include "PullOutTest.h"

#include "mk/caches/Texture2D.h"
#include "pullout/TCumberBat.h"
#include "pullout/TCumberFallAngle.h"
#include "pullout/TCumberFuyuu.h"
#include "pullout/TCumberHorizontal.h"
#include "pullout/TCumberMeter.h"
#include "pullout/TCumberNazoChara.h"
#include "pullout/TCumberUpComing.h"
#include "pullout/TCumberWarning.h"
#include "toolkit/QxUtil.h"

#include <cstdio>
#include <string>

namespace {

// Holds the one running scene of a test. What add() puts there stays until the test ends, so loops
// that start several obstacles clear the log or read only its newest line.
class CumberTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene_ = runScene(mk::Scene::create());
    }

    /// Puts `node` into the running scene and hands it back.
    template <typename T> T* add(T* node) {
        scene_->addChild(node);
        return node;
    }

    static mk::Sprite* chara(mk::Node* cumber) {
        return cumber->getChildByTag<mk::Sprite>(TCumberBase::TAG_CHARA);
    }

    /// The two points of the newest log line with `prefix` followed by "(x:y) ...(x:y)".
    bool lastPath(const std::string& prefix, mk::Vec2& start, mk::Vec2& end) const {
        const std::vector<std::string> lines = logLines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            // With position 0, rfind matches only at the start of a line. The newest matching line
            // decides: if its points do not parse, the result is false and older lines are not
            // tried.
            if (it->rfind(prefix, 0) == 0) {
                const std::string rest = it->substr(prefix.size());
                // The %*[^(] skips the text between the two points and is not counted, so a full
                // match gives 4.
                return std::sscanf(rest.c_str(), "(%f:%f) %*[^(](%f:%f)", &start.x, &start.y, &end.x,
                                   &end.y) == 4;
            }
        }
        return false;
    }

    mk::Scene* scene_ = nullptr;
};

} // namespace

// Base ----------------------------------------------------------------------------------------

TEST_F(CumberTest, BaseAnswersForItsFigureAndRemovalHidesAndStopsIt) {
    TCumberFall* rock = add(TCumberFall::create("t_cumber0103.png"));
    mk::Sprite* figure = chara(rock);
    figure->setPosition(200, 900);
    figure->setRotation(30);
    EXPECT_EQ(rock->getRect(), QxUtil::getRectWithSprite(figure, 1, 1));
    // The figure is 130 x 130 around its centre: 200 - 65 = 135 and 900 - 65 = 835. The rotation
    // of 30 degrees does not enlarge the box.
    EXPECT_EQ(rock->getRect(), mk::Rect(135, 835, 130, 130));
    EXPECT_EQ(rock->getRotate(), 30.0f);
    EXPECT_EQ(rock->getPos(), mk::Vec2(200, 900));

    rock->startAction(false);
    // After 5 s the fall is still under way, so a position that no longer changes after the
    // removal means the movement was stopped, not finished.
    runSeconds(5.0);
    rock->removeCumber();
    const mk::Vec2 at = figure->getPosition();
    runSeconds(2.0);
    EXPECT_EQ(figure->getPosition(), at);
    EXPECT_FALSE(figure->isVisible());
}

TEST_F(CumberTest, WithoutAFigureTheBaseIsHarmless) {
    // The gauge has no figure for the base to ask, so the getters must give empty values and
    // removeCumber() must cope without one.
    TCumberMeter* meter = add(TCumberMeter::create());
    EXPECT_EQ(meter->getRect(), mk::Rect());
    EXPECT_EQ(meter->getRotate(), 0.0f);
    EXPECT_EQ(meter->getPos(), mk::Vec2());
    meter->removeCumber();
}

// Floater and bat -----------------------------------------------------------------------------

TEST_F(CumberTest, FloaterReversesRatherThanLeaveItsBand) {
    struct Case {
        float fromY;
        bool mustRise;
    };
    // The band is 670 to 1470 and a crossing shifts the height by at least 50. From 700 a step
    // down would end at 650 or lower, from 1440 a step up at 1490 or higher, so only the way back
    // inside is left.
    for (const Case& c : {Case{680, true}, Case{700, true}, Case{1460, false}, Case{1440, false}}) {
        // Several tries per height, because a single draw could go the right way by chance.
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "from " << c.fromY << " try " << i);
            TCumberFuyuu* floater = add(TCumberFuyuu::create("t_cumber0102.png"));
            const bool fromRight = floater->isFromRight();
            // The height is changed before startAction(), which chooses and logs the target.
            chara(floater)->setPositionY(c.fromY);
            clearLog();
            floater->startAction(false);
            runSeconds(12.1);
            const mk::Vec2 end = chara(floater)->getPosition();
            EXPECT_EQ(end.x, fromRight ? -134.0f : 774.0f);
            if (c.mustRise) {
                EXPECT_GE(end.y, c.fromY + 50);
            } else {
                EXPECT_LE(end.y, c.fromY - 50);
            }
            EXPECT_GE(end.y, 670.0f);
            EXPECT_LE(end.y, 1470.0f);
            char started[96];
            // Built from the final position, so it is found only if the target logged at the start
            // is where the floater came to rest.
            std::snprintf(started, sizeof started, "浮遊物移動スタート:移動位置[%f:%f]", end.x, end.y);
            EXPECT_TRUE(logInOrder({started, "浮遊物移動完了"}));
            // A finished crossing switches the side, which is why the side was read before the
            // start.
            EXPECT_EQ(floater->isFromRight(), !fromRight);
            EXPECT_EQ(logCount("浮遊物移動スタート"), 1u);
        }
    }
}

TEST_F(CumberTest, LoopingFloaterCrossesBackAndForth) {
    TCumberFuyuu* floater = add(TCumberFuyuu::create("t_cumber0102.png"));
    const mk::Vec2 start = chara(floater)->getPosition();
    EXPECT_EQ(start.x, floater->isFromRight() ? 880.0f : -230.0f);
    EXPECT_GE(start.y, 670.0f);
    EXPECT_LT(start.y, 1470.0f);
    floater->startAction(true);
    // A crossing takes about 12 s, so 40 s hold three full ones and part of a fourth. That one
    // under way accounts for the extra start.
    runSeconds(40.0);
    EXPECT_GE(logCount("浮遊物移動完了"), 3u);
    EXPECT_EQ(logCount("浮遊物移動スタート"), logCount("浮遊物移動完了") + 1);
}

TEST_F(CumberTest, BatFacesItsWayAndFlaps) {
    gdm()->setStageNum(3);
    TCumberBat* bat = add(TCumberBat::create());
    mk::Sprite* figure = chara(bat);
    const bool fromRight = bat->isFromRight();
    bat->startAction(true);
    EXPECT_EQ(figure->isFlippedX(), fromRight);
    mk::SpriteFrame* first = figure->getSpriteFrame();
    runSeconds(0.25);
    EXPECT_NE(figure->getSpriteFrame(), first);
    // By 12.25 s the first crossing is over and the bat is on its way back, so the flip must be
    // the opposite of the first.
    runSeconds(12.0);
    EXPECT_GE(logCount("浮遊物移動完了"), 1u);
    EXPECT_EQ(figure->isFlippedX(), !fromRight);
}

// Fallers -------------------------------------------------------------------------------------

TEST_F(CumberTest, SingleFallEndsAndCallsItsListenerOnce) {
    TCumberFall* faller = add(TCumberFall::create("t_cumber0103.png"));
    int ends = 0;
    faller->addEndFallEventListener([&](TCumberFall* sender) {
        EXPECT_EQ(sender, faller);
        ++ends;
    });
    faller->startAction(false);
    float x = 0;
    // The horizontal position is known only from the log, whose last line must be the start line
    // at this point.
    ASSERT_EQ(std::sscanf(logLines().back().c_str(), "落下物スタート:横位置[%f]", &x), 1);
    EXPECT_EQ(chara(faller)->getPosition(), mk::Vec2(x, 1850));
    EXPECT_FALSE(faller->isIdle());
    // A start during the fall changes nothing.
    faller->startAction(false);
    runSeconds(14.6);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(logCount("落下物スタート"), 1u);
    EXPECT_EQ(logCount("落下物の落下完了"), 1u);
    EXPECT_EQ(chara(faller)->getPosition(), mk::Vec2(x, -100));
    EXPECT_TRUE(faller->isIdle());
}

TEST_F(CumberTest, LoopingFallStartsTheNextFallAtOnceWithoutTheListener) {
    TCumberFall* faller = add(TCumberFall::create("t_cumber0103.png"));
    int ends = 0;
    faller->addEndFallEventListener([&](TCumberFall*) { ++ends; });
    faller->startAction(true);
    runSeconds(14.6);
    ASSERT_GE(logCount("落下物の落下完了"), 1u);
    // A looping faller restarts by itself: the new start is logged with no idle time seen here,
    // and the end listener is not called.
    EXPECT_EQ(logCount("落下物スタート"), logCount("落下物の落下完了") + 1);
    EXPECT_FALSE(faller->isIdle());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(logInOrder({"落下物スタート", "落下物の落下完了", "落下物スタート"}));
}

TEST_F(CumberTest, ListenerMayGiveTheFallerANewFigureAndStartIt) {
    TCumberFall* faller = add(TCumberFall::create("t_cumber0103.png"));
    // A start during a fall is ignored, so the second start in the log shows that the fall already
    // counts as over when the listener runs.
    faller->addEndFallEventListener([](TCumberFall* sender) {
        sender->replecaChara("t_cumber0104.png");
        sender->startAction(false);
    });
    faller->startAction(false);
    runSeconds(14.6);
    ASSERT_NE(chara(faller)->getTexture(), nullptr);
    EXPECT_NE(chara(faller)->getTexture()->getPath().find("t_cumber0104.png"), std::string::npos);
    EXPECT_EQ(logCount("落下物スタート"), 2u);
    EXPECT_FALSE(faller->isIdle());
}

TEST_F(CumberTest, DiagonalFallerTiltsAlongItsWay) {
    int leftToRight = 0;
    int rightToLeft = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // The drop from start to end point lies from 500 up to, but not including, 900. The two
        // flags choose a fixed tilt without spin here; the spinning test passes them the other way
        // round.
        TCumberFallAngle* meteor = add(TCumberFallAngle::create("t_cumber0201.png", 500, 900, false, true));
        EXPECT_FALSE(chara(meteor)->isVisible());
        meteor->startAction(false);
        mk::Vec2 start, end;
        ASSERT_TRUE(lastPath("斜め落下物スタート:開始位置", start, end));
        // The faller crosses from -200 to 840 or back, and this tells which. The two tilts mirror
        // each other: -180 + 33 = -147 on the way right, -33 on the way left.
        const bool right = start.x == -200;
        EXPECT_EQ(end.x, right ? 840.0f : -200.0f);
        EXPECT_GE(start.y - end.y, 500.0f);
        EXPECT_LT(start.y - end.y, 900.0f);
        EXPECT_EQ(chara(meteor)->getRotation(), right ? -147.0f : -33.0f);
        (right ? leftToRight : rightToLeft)++;
    }
    // Both sides must have come up, or one branch of the checks above was not exercised.
    EXPECT_GT(leftToRight, 0);
    EXPECT_GT(rightToLeft, 0);
}

TEST_F(CumberTest, SpinningDiagonalFallerTurnsTwiceAndHidesAtTheEnd) {
    TCumberFallAngle* faller = add(TCumberFallAngle::create("t_cumber0201.png", 100, 200, true, false));
    faller->startAction(false);
    mk::Vec2 start, end;
    ASSERT_TRUE(lastPath("斜め落下物スタート:開始位置", start, end));
    EXPECT_EQ(chara(faller)->getRotation(), 0.0f);
    runSeconds(15.1);
    EXPECT_TRUE(logContains("斜め落下物の落下完了"));
    EXPECT_EQ(chara(faller)->getPosition(), end);
    // Two full turns are 2 x 360 = 720, and the angle is not brought back to 0.
    EXPECT_FLOAT_EQ(chara(faller)->getRotation(), 720.0f);
    EXPECT_FALSE(chara(faller)->isVisible());
    EXPECT_TRUE(faller->isIdle());
}

// Riser, side-crosser, mystery character ------------------------------------------------------

TEST_F(CumberTest, RiserClimbsFasterInTheLoveLoveArea) {
    struct Case {
        int area;
        double done;
    };
    for (const Case& c : {Case{1, 16.0}, Case{2, 10.5}}) {
        SCOPED_TRACE(c.area);
        gdm()->setAreaNum(c.area);
        TCumberUpComing* shuttle = add(TCumberUpComing::create("t_cumber0202.png"));
        clearLog();
        shuttle->startAction(false);
        EXPECT_TRUE(logContains("上昇スタート"));
        // The two waits bracket the end of the climb by 0.1 s on each side. In area 1 the riser is
        // still visible and busy at 15.9 s, hidden and idle at 16.1 s.
        runSeconds(c.done - 0.1);
        EXPECT_TRUE(chara(shuttle)->isVisible());
        EXPECT_FALSE(shuttle->isIdle());
        runSeconds(0.2);
        EXPECT_FALSE(chara(shuttle)->isVisible());
        EXPECT_EQ(chara(shuttle)->getPositionY(), 1850.0f);
        EXPECT_TRUE(shuttle->isIdle());
        EXPECT_EQ(logCount("上昇スタート"), 1u);
    }
}

TEST_F(CumberTest, SideCrosserFacesItsWayAndLoops) {
    TCumberHorizontal* star = add(TCumberHorizontal::create("t_cumber0203.png", false));
    star->startAction(true);
    mk::Vec2 start, end;
    ASSERT_TRUE(lastPath("左右移動障害物スタート:開始位置", start, end));
    EXPECT_EQ(start.y, end.y);
    EXPECT_EQ(end.x, start.x == -200 ? 840.0f : -200.0f);
    // The star is flipped when it moves right, the reverse of the bat, which is flipped when it
    // comes from the right.
    EXPECT_EQ(chara(star)->isFlippedX(), start.x == -200);
    EXPECT_EQ(chara(star)->getRotation(), 0.0f);
    runSeconds(13.1);
    EXPECT_TRUE(logInOrder({"左右移動障害物スタート", "左右移動障害物 移動完了", "左右移動障害物スタート"}));
}

TEST_F(CumberTest, MysteryCharacterPassesOncePerStart) {
    TCumberNazoChara* nazo = add(TCumberNazoChara::create());
    EXPECT_EQ(chara(nazo)->getPosition(), mk::Vec2(-200, -150));
    // Even when started with true the character does not loop: it is at y = 1700 after 10.15 s and
    // still there 12 s later.
    nazo->startAction(true);
    const float x = chara(nazo)->getPositionX();
    EXPECT_GE(x, 115.0f);
    EXPECT_LT(x, 530.0f);
    mk::SpriteFrame* first = chara(nazo)->getSpriteFrame();
    runSeconds(0.25);
    EXPECT_NE(chara(nazo)->getSpriteFrame(), first);
    runSeconds(9.9);
    EXPECT_EQ(chara(nazo)->getPosition(), mk::Vec2(x, 1700));
    runSeconds(12.0);
    EXPECT_EQ(chara(nazo)->getPosition(), mk::Vec2(x, 1700));
}

// Oxygen gauge and warning --------------------------------------------------------------------

TEST_F(CumberTest, OxygenGaugeRunsOutAfterTwoHundredStepsAndTellsItsListenerOnce) {
    TCumberMeter* meter = add(TCumberMeter::create());
    auto* bar = meter->getChildByTag<mk::Sprite>(TCumberMeter::TAG_GAUGE);
    EXPECT_EQ(bar->getPosition(), mk::Vec2(75, 570 - 356));
    EXPECT_EQ(meter->getChildByTag(TCumberMeter::TAG_FRAME)->getPosition(), mk::Vec2(75, 570));
    int ends = 0;
    meter->addEndMeterEventListener([&](TCumberMeter* sender) {
        EXPECT_EQ(sender, meter);
        ++ends;
    });
    meter->startAction(true);
    EXPECT_EQ(meter->getMeterMax(), 20.0f);
    clearLog();
    // The steps themselves, as the gauge's timer makes them.
    int steps = 0;
    // No frame runs in this loop, so the gauge's own timer adds no steps. The limit of 300 ends
    // the loop if the listener is not called.
    while (ends == 0 && steps < 300) {
        // setMeter() takes its argument off the level instead of setting it. The first step leaves
        // 19.9 of 20, logged as 0.995.
        meter->setMeter(0.1f);
        ++steps;
        if (steps == 100) {
            // After 100 steps 10 of 20 are left and the bar has half its height. It shortens
            // without being moved, so its y stays the same.
            EXPECT_NEAR(bar->getContentSize().height, 350.0f, 0.5f);
            EXPECT_EQ(bar->getPositionY(), 570.0f - 356.0f);
        }
    }
    // 20 / 0.1 gives 200 steps, but 0.1 is not exact as a float, and the rounding may leave a
    // remainder that takes one more.
    EXPECT_GE(steps, 200);
    EXPECT_LE(steps, 201);
    EXPECT_EQ(logLines().front(), "酸素残量:[0.995000]");
    EXPECT_EQ(logCount("酸素残量:["), std::size_t(steps));
    EXPECT_EQ(bar->getContentSize().height, 0.0f);
}

TEST_F(CumberTest, OxygenGaugeCountsOnItsOwnTimerAndStopsWhenAsked) {
    struct Case {
        int area;
        double seconds;
    };
    for (const Case& c : {Case{1, 20.0}, Case{2, 13.0}}) {
        SCOPED_TRACE(c.area);
        gdm()->setAreaNum(c.area);
        TCumberMeter* meter = add(TCumberMeter::create());
        int ends = 0;
        meter->addEndMeterEventListener([&](TCumberMeter*) { ++ends; });
        clearLog();
        meter->startAction(true);
        runSeconds(c.seconds / 2);
        const std::size_t halfway = logCount("酸素残量:[");
        // Ten steps a second give seconds / 2 x 10 = seconds x 5, so about 100 halfway through 20
        // s and 65 halfway through 13 s.
        EXPECT_NEAR(double(halfway), c.seconds * 5, 2.0);
        // Ends 0.3 s before the gauge is due to run out. The next 0.5 s reach 0.2 s past that,
        // which pins the listener's call to this window.
        runSeconds(c.seconds / 2 - 0.3);
        EXPECT_EQ(ends, 0);
        runSeconds(0.5);
        EXPECT_EQ(ends, 1);
        const std::size_t ticks = logCount("酸素残量:[");
        // An empty gauge must also end its timer, or more lines would be logged in these 3 s.
        runSeconds(3.0);
        EXPECT_EQ(logCount("酸素残量:["), ticks);
        EXPECT_EQ(ends, 1);
    }
    TCumberMeter* stopped = add(TCumberMeter::create());
    stopped->startAction(true);
    runSeconds(1.0);
    stopped->stopAction();
    // Read after stopAction(), so a lower value 2 s later could only come from a timer still
    // running.
    const float left = stopped->getMeterRemain();
    runSeconds(2.0);
    EXPECT_EQ(stopped->getMeterRemain(), left);
}

TEST_F(CumberTest, WarningBlinksFiveTimesInFourSecondsThenHides) {
    TCumberWarning* warning = add(TCumberWarning::create());
    mk::Node* sign = warning->getChildByTag(TCumberWarning::TAG_WARNING);
    EXPECT_EQ(sign->getPosition(), mk::Vec2(320, 568));
    EXPECT_FALSE(sign->isVisible());
    warning->startBlink();
    int shown = 0;
    bool was = false;
    // 240 frames are 4 s at 60 frames a second. Only changes from hidden to visible are counted,
    // so a sign that stays lit for many frames is one blink.
    for (int frame = 0; frame < 240; ++frame) {
        runFrames(1);
        if (sign->isVisible() && !was) {
            ++shown;
        }
        was = sign->isVisible();
    }
    runFrames(2);
    EXPECT_EQ(shown, 5);
    EXPECT_FALSE(sign->isVisible());
}
