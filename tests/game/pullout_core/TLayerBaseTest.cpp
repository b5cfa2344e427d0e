/*
 * Checks one pull-out from the draw of its prize to the change of screen, using a bare test course
 * to which each test adds its own hairs and obstacles. Game data goes in through gdm() before a
 * course is created; the pick is then moved by touches or by move(), and running frames lets the
 * course decide on goal and collisions. Results are read from the course, the log and the list of
 * played sounds, so tests often clear the last two just before the step they watch. Hairs and
 * obstacles use the scrolled layer's coordinates, the pick uses the screen's.
 */
#include "PullOutTest.h"

#include "app/InitScene.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/ui/Label.h"
#include "toolkit/ManualPop.h"

#include <set>

using pullout_test::PullOutTest;
using pullout_test::TestCourse;

namespace {

// The prize kinds a number of fresh courses decided.
std::set<int> prizesOf(int courses) {
    std::set<int> kinds;
    for (int i = 0; i < courses; ++i) {
        // The prize is already fixed when create() returns, so a course needs neither a scene nor
        // a frame to be asked for it.
        kinds.insert(TestCourse::create()->getItemState());
        // Emptying the pool in every round lets go of the finished course, so that 40 or 60 of
        // them do not pile up.
        mk::AutoreleasePool::getInstance().clear();
    }
    return kinds;
}

} // namespace

// Prize ---------------------------------------------------------------------------------------

TEST_F(PullOutTest, PainOfExactlyHundredGivesTheTinyLumpAndNinetyNineGoesToTheDraw) {
    // Comparing whole sets checks both directions: no other kind may appear, and every expected
    // kind must turn up at least once. At 99 this rests on 40 draws being enough to show both
    // kinds, so a much smaller number could fail by chance.
    gdm()->setMimiPain(100);
    EXPECT_EQ(prizesOf(40), (std::set<int>{SuccessLayer::MIMIKUSO_SMALL}));
    gdm()->setMimiPain(99);
    EXPECT_EQ(prizesOf(40), (std::set<int>{SuccessLayer::S_MIMIKUSO, SuccessLayer::MIMIKUSO}));
}

TEST_F(PullOutTest, LoveLoveAreaHasNoSuperPrizeUntilItsPiecesAreUnlocked) {
    gdm()->setAreaNum(2);
    // With 5 stored at index 1 the super prize stays shut out in area 2, and with 6 it joins the
    // draw, so the two values sit on either side of the threshold.
    gdm()->setItemUnlock(1, 5);
    EXPECT_EQ(prizesOf(60), (std::set<int>{SuccessLayer::MIMIKUSO}));
    gdm()->setItemUnlock(1, 6);
    EXPECT_EQ(prizesOf(60), (std::set<int>{SuccessLayer::S_MIMIKUSO, SuccessLayer::MIMIKUSO}));
}

TEST_F(PullOutTest, SpecialLumpShowsOnlyWithTheSuperPrize) {
    const mk::SpriteFrame* special = nullptr;
    int specials = 0;
    int supers = 0;
    for (int i = 0; i < 80; ++i) {
        TestCourse* course = TestCourse::create();
        special = mk::SpriteFrameCache::getInstance().getSpriteFrameByName("treasure_katamari002.png");
        auto* lump = course->getMimikaki()->getBou()->getChildByTag<mk::Sprite>(TMimikaki001::TAG_KATAMARI);
        // Frames are compared by address, which works because the lump and this lookup both get
        // theirs from the shared cache.
        const bool isSpecial = lump->getSpriteFrame() == special;
        if (course->getItemState() == SuccessLayer::S_MIMIKUSO) {
            ++supers;
            specials += isSpecial;
        } else {
            EXPECT_FALSE(isSpecial);
        }
        mk::AutoreleasePool::getInstance().clear();
    }
    // The special lump has to show up at least once in 80 courses, but not with every super prize.
    // The else branch above is what forbids it for the other prizes.
    EXPECT_GT(specials, 0);
    EXPECT_LE(specials, supers);
}

// Set-up and start ----------------------------------------------------------------------------

TEST_F(PullOutTest, SceneHasItsChildrenAndMusic) {
    TestCourse* course = openCourse();
    ASSERT_NE(course->getChildByTag(TLayerBase::TAG_BACK), nullptr);
    EXPECT_EQ(course->getChildByTag(TLayerBase::TAG_BACK)->getContentSize().height, 1800.0f);
    // The course can scroll by what its height exceeds 1136, here 664. The drag tests further down
    // rely on this number.
    EXPECT_EQ(course->getScrollMax(), 1800.0f - 1136.0f);
    EXPECT_EQ(course->getGeLayer()->getContentSize().height, 1800.0f);
    EXPECT_EQ(course->getGeLayer()->getLocalZOrder(), 30);
    EXPECT_EQ(course->getMimikaki()->getLocalZOrder(), 20);
    mk::Node* balloon = course->getChildByTag(TLayerBase::TAG_FUKIDASI);
    ASSERT_NE(balloon, nullptr);
    EXPECT_FALSE(balloon->isVisible());
    ASSERT_EQ(balloon->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<mk::Label*>(balloon->getChildren()[0])->getString(), "ポロッ！");
    // The whole list is compared, so any extra sound during the opening would fail here too.
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"bgm_tresure.mp3"}));
    EXPECT_TRUE(course->isStarted());
    EXPECT_EQ(course->starts, 1);
}

// The second argument asks for three hairs. The log must then hold the heading, the number and one
// status line for each hair, in that order; the status texts are cut off at the bracket because
// what follows differs from hair to hair.
TEST_F(PullOutTest, HairsAreLoggedAndSweepInTheGeLayer) {
    TestCourse* course = openCourse(true, 3);
    EXPECT_TRUE(logInOrder({"--毛情報----------------", "みみげ本数:[3]", "毛ステータス: みみげちゃん[",
                            "毛ステータス: みみげちゃん[", "毛ステータス: みみげちゃん["}));
    ASSERT_EQ(course->getMimigeList().size(), 3u);
    for (TMimige001* hair : course->getMimigeList()) {
        EXPECT_EQ(hair->getParent(), course->getGeLayer());
        EXPECT_EQ(hair->getLocalZOrder(), TLayerBase::Z_MIMIGE);
    }
}

TEST_F(PullOutTest, FirstPlayShowsTheManualSavesItsFlagAndRefusesTouchesUntilItCloses) {
    // Passing false opens the course as for a player who has not seen the manual, which holds back
    // the start until the popup is closed.
    TestCourse* course = openCourse(false);
    auto* manual = course->getChildByTag<ManualPop>(TLayerBase::TAG_MANUAL);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->getManualNo(), 2);
    EXPECT_EQ(manual->getLocalZOrder(), 100);
    EXPECT_FALSE(course->isStarted());
    EXPECT_EQ(course->starts, 0);
    EXPECT_EQ(playedSounds().back(), "se_count.mp3");
    // On disk already, before the manual has been closed.
    EXPECT_TRUE(reloadDB()->isShowManual(1));

    mk::RefPtr<mk::Touch> touch = mk::Touch::create(0, mk::Vec2(320, 500));
    // The handler is called directly to see its refusal, then a real drag goes through the normal
    // input path to show that neither the pick nor the scroll position reacts.
    EXPECT_FALSE(course->onTouchBegan(touch.get(), nullptr));
    drag(320, 500, 100, 900, 0.2);
    EXPECT_EQ(course->getMimikaki()->getPos(), mk::Vec2(320, 300));
    EXPECT_EQ(course->getScrollPos(), 0.0f);

    manual->startClosePopup();
    // Closing takes time, and the course starts only once it is over, so a second is run before
    // the start is checked.
    runSeconds(1.0);
    EXPECT_TRUE(course->isStarted());
    EXPECT_EQ(course->starts, 1);
    drag(320, 500, 320, 560, 0.2);
    // The finger rises by 60, and so does the pick, from 300 to 360. This also shows that the
    // refused drag left nothing behind.
    EXPECT_EQ(course->getMimikaki()->getPos(), mk::Vec2(320, 360));
}

TEST_F(PullOutTest, ManualSeenBeforeStartsAtOnceAndTheReadyTextLeaves) {
    TestCourse* course = openCourse(true);
    EXPECT_EQ(course->getChildByTag(TLayerBase::TAG_MANUAL), nullptr);
    EXPECT_TRUE(course->isStarted());
    runSeconds(1.1);
    mk::Node* ready = course->getChildByTag(TLayerBase::TAG_TXT_READY);
    EXPECT_EQ(ready->getPosition(), mk::Vec2(-200, 360));
    EXPECT_EQ(static_cast<mk::Sprite*>(ready)->getSpriteFrame(),
              mk::SpriteFrameCache::getInstance().getSpriteFrameByName("moji_wait02.png"));
}

// Drag and scrolling --------------------------------------------------------------------------

TEST_F(PullOutTest, DragKeepsThePickInsideItsLimits) {
    // Each finger position lies far outside the range, so the pick must stop at 190 on the left,
    // 440 on the right and 300 at the bottom. Pulling down from the start must not push the scroll
    // position below 0 either.
    TestCourse* course = openCourse();
    TMimikaki001* pick = course->getMimikaki();
    fingerDown(320, 500);
    fingerTo(-2000, 500);
    EXPECT_EQ(pick->getPos(), mk::Vec2(190, 300));
    fingerTo(3000, 500);
    EXPECT_EQ(pick->getPos(), mk::Vec2(440, 300));
    fingerTo(3000, -900);
    EXPECT_EQ(pick->getPos(), mk::Vec2(440, 300));
    EXPECT_EQ(course->getScrollPos(), 0.0f);
    EXPECT_EQ(course->getChildByTag(TLayerBase::TAG_BACK)->getPositionY(), 0.0f);
    fingerUp(3000, -900);
}

TEST_F(PullOutTest, PickStopsAtTheCeilingWhileTheCourseScrollsThenRisesToTheGoal) {
    TestCourse* course = openCourse();
    // Kept past the change of screen, to be asked how often it was stopped.
    mk::RefPtr<TestCourse> keep(course);
    TMimikaki001* pick = course->getMimikaki();
    mk::Node* back = course->getChildByTag(TLayerBase::TAG_BACK);
    mk::Node* ge = course->getGeLayer();
    // One row of the drag: where the finger goes, then the pick's height, the counted scroll
    // position and the height at which the background and the scrolled layer are drawn. The last
    // two differ once the count passes the end of the course.
    struct Step {
        float fingerY;
        float pickY;
        float scrollPos;
        float shownY;
    };
    // scrollMax is 664 for the 1800-high course.
    const Step steps[] = {
        {600, 400, 100, -100},  // both rise
        {700, 430, 200, -200},  // the pick stops at the ceiling
        {1100, 430, 600, -600}, // the course keeps scrolling
        {1300, 630, 800, -664}, // at the end of the course the pick rises freely
        {1200, 530, 700, -664}, // back down: the course stays until below its end again
        {1100, 430, 600, -600}, // and the ceiling holds again
    };
    // From a finger at 500, scrollPos is simply the distance travelled: 700 gives 200, 1300 gives
    // 800. Going from 1100 to 1300 takes the count past 664, so that whole step of 200 lifts the
    // pick from 430 to 630 while the drawing stays at -664.
    fingerDown(320, 500);
    for (const Step& step : steps) {
        fingerTo(320, step.fingerY);
        EXPECT_EQ(pick->getPos().y, step.pickY) << "finger at " << step.fingerY;
        EXPECT_EQ(course->getScrollPos(), step.scrollPos) << "finger at " << step.fingerY;
        EXPECT_EQ(back->getPositionY(), step.shownY) << "finger at " << step.fingerY;
        EXPECT_EQ(ge->getPositionY(), step.shownY) << "finger at " << step.fingerY;
    }
    // Another 900 up from 430 takes the pick to 1330, past the goal line at 1006, and the course
    // must be stopped exactly once.
    fingerTo(320, 2000);
    EXPECT_TRUE(logContains("[[[[[ゲット画面に遷移]]]]]]"));
    EXPECT_EQ(course->stops, 1);
}

// Goal and collisions -------------------------------------------------------------------------

TEST_F(PullOutTest, GoalLeadsToTheResultScreenWithThePrize) {
    TestCourse* course = openCourse();
    const int prize = course->getItemState();
    // A negative y in move() raises the pick. The goal is only noticed by the frame that follows.
    course->move(mk::Vec2(0, -2000));
    runFrames(1);
    EXPECT_TRUE(logContains("[[[[[ゲット画面に遷移]]]]]]"));
    SuccessLayer* result = resultScreen();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getItemState(), prize);
}

class GoalTest : public PullOutTest {
protected:
    // Raises the pick by `rise` in one step, puts an obstacle on the lump and runs one frame.
    void riseOntoAnObstacle(float rise) {
        TestCourse* course = openCourse();
        course->move(mk::Vec2(0, -rise));
        // Brings the layer up to date with the move before its height is read; otherwise the
        // obstacle would be placed for the old scroll position.
        course->setScroll();
        const float geY = course->getGeLayer()->getPositionY();
        // The lump sits 55 above the pick's position, and subtracting geY turns a screen height
        // into a layer height. For a rise of 700 the pick is at 1000 and the layer at -664, so the
        // rock goes to 1000 + 55 + 664 = 1719.
        course->addCumber(rockAt(course->getMimikaki()->getPos() + mk::Vec2(0, 55 - geY)));
        clearLog();
        runFrames(1);
    }
};

// The goal line is 1136 - 130 = 1006: a rise of 2000 ends above it, one of 700 at 1000 just below.
TEST_F(GoalTest, CrossingTheGoalLineWinsEvenOnAnObstacle) {
    riseOntoAnObstacle(2000);
    EXPECT_TRUE(logContains("[[[[[ゲット画面に遷移]]]]]]"));
    EXPECT_FALSE(logContains("障害物に衝突！"));
}

TEST_F(GoalTest, JustBelowTheGoalLineTheObstacleHits) {
    riseOntoAnObstacle(700);
    EXPECT_FALSE(logContains("[[[[[ゲット画面に遷移]]]]]]"));
    EXPECT_TRUE(logContains("障害物に衝突！"));
}

TEST_F(PullOutTest, ObstaclesAreTestedInGeLayerCoordinates) {
    TestCourse* course = openCourse();
    // Scrolled by 300, an obstacle 300 above the lump in the course is on the lump on screen.
    course->move(mk::Vec2(0, -100));
    course->move(mk::Vec2(0, -200));
    runFrames(1);
    ASSERT_EQ(course->getGeLayer()->getPositionY(), -300.0f);
    // The pick has stopped at the ceiling of 430, so the lump is at 485 on screen. A rock at 485
    // in the layer is drawn at 185 and misses, while one at 785 is drawn at 485 and hits.
    const mk::Vec2 lump = course->getMimikaki()->getPos() + mk::Vec2(0, 55);
    course->addCumber(rockAt(lump));
    runFrames(1);
    EXPECT_FALSE(course->isEnded());
    course->addCumber(rockAt(lump + mk::Vec2(0, 300)));
    runFrames(1);
    EXPECT_TRUE(course->isEnded());
    EXPECT_TRUE(logInOrder({"障害物に衝突！", "[ヒット！引き抜き失敗！]"}));
}

TEST_F(PullOutTest, HairsAreTestedInGeLayerCoordinates) {
    TestCourse* course = openCourse();
    course->move(mk::Vec2(0, -100));
    course->move(mk::Vec2(0, -200));
    runFrames(1);
    ASSERT_EQ(course->getGeLayer()->getPositionY(), -300.0f);
    const mk::Vec2 foot = course->getMimikaki()->getPos();
    TMimige001* hair = ordinaryHair();
    // At the pick's height in the course, the scrolled hair stands 300 below the pick on screen.
    park(hair, foot);
    course->addMimige(hair);
    clearLog();
    runFrames(1);
    EXPECT_FALSE(course->isEnded());
    // The pick stands at 430, so the hair at 730 in the layer is drawn level with it.
    park(hair, foot + mk::Vec2(0, 300));
    runFrames(1);
    EXPECT_TRUE(logInOrder({"みみげに衝突！", "[ヒット！引き抜き失敗！]"}));
}

TEST_F(PullOutTest, ObstacleDecidesOverAHairInTheSameFrame) {
    TestCourse* course = openCourse();
    TMimige001* hair = collectibleHair(0);
    park(hair, mk::Vec2(LUMP_X, 300));
    course->addMimige(hair);
    // Both touch the pick in the same frame. The obstacle ends the pull-out first, so the hair
    // must neither change the prize nor set the index, which stays at -1 while nothing is caught.
    course->addCumber(rockAt(mk::Vec2(LUMP_X, LUMP_Y)));
    clearLog();
    runFrames(1);
    EXPECT_TRUE(logContains("障害物に衝突！"));
    EXPECT_FALSE(logContains("ゲトみみげゲット！"));
    EXPECT_NE(course->getItemState(), SuccessLayer::MIMIGE);
    EXPECT_EQ(course->getGeIndex(), -1);
}

TEST_F(PullOutTest, ProtectionIsSpentOnTheFirstObstacleAndTheNextOneEndsThePullOut) {
    // Pick number 3 carries the protection. It is chosen before the course opens, since the course
    // builds its pick then.
    gdm()->setMimikakiNo(3);
    TestCourse* course = openCourse();
    TCumberFall* first = rockAt(mk::Vec2(LUMP_X, LUMP_Y));
    TCumberFall* second = rockAt(mk::Vec2(LUMP_X + 10, LUMP_Y));
    course->addCumber(first);
    course->addCumber(second);
    clearSounds();
    runFrames(1);
    EXPECT_TRUE(logContains("障害物に衝突したけどキャンセル！"));
    // The cancel message does not match this text, because there the exclamation mark does not
    // directly follow 衝突.
    EXPECT_FALSE(logContains("障害物に衝突！"));
    EXPECT_FALSE(course->isEnded());
    EXPECT_FALSE(first->getChildByTag(TCumberBase::TAG_CHARA)->isVisible());
    EXPECT_TRUE(second->getChildByTag(TCumberBase::TAG_CHARA)->isVisible());
    // Both rocks touch the lump, yet the frame deals with the first alone: it is hidden and taken
    // off the list, and the second waits for the next frame, when no protection is left.
    EXPECT_EQ(course->getCumberList(), (std::vector<TCumberBase*>{second}));
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"se_escape.mp3"}));
    runFrames(1);
    EXPECT_TRUE(logInOrder({"障害物に衝突！", "[ヒット！引き抜き失敗！]"}));
    EXPECT_TRUE(course->isEnded());
}

TEST_F(PullOutTest, ProtectionAlsoSavesFromAnOrdinaryHairOnce) {
    gdm()->setMimikakiNo(3);
    TestCourse* course = openCourse();
    TMimige001* first = ordinaryHair();
    TMimige001* second = ordinaryHair();
    park(first, mk::Vec2(LUMP_X, 300));
    // Ten higher than the first hair, but still within the pick's reach, so it strikes in the next
    // frame.
    park(second, mk::Vec2(LUMP_X, 310));
    course->addMimige(first);
    course->addMimige(second);
    clearLog();
    runFrames(1);
    EXPECT_TRUE(logContains("みみげに衝突したけどキャンセル！"));
    EXPECT_FALSE(first->getMimigeSprite()->isVisible());
    EXPECT_EQ(course->getMimigeList(), (std::vector<TMimige001*>{second}));
    runFrames(1);
    EXPECT_TRUE(logInOrder({"みみげに衝突！", "[ヒット！引き抜き失敗！]"}));
}

TEST_F(PullOutTest, WithoutProtectionAnOrdinaryHairEndsThePullOut) {
    TestCourse* course = openCourse();
    TMimige001* hair = ordinaryHair();
    park(hair, mk::Vec2(LUMP_X, 300));
    course->addMimige(hair);
    clearLog();
    runFrames(1);
    EXPECT_TRUE(logInOrder({"みみげに衝突！", "[ヒット！引き抜き失敗！]"}));
    EXPECT_FALSE(logContains("キャンセル"));
}

TEST_F(PullOutTest, LastCaughtHairWinsAndGoesToTheResultScreen) {
    TestCourse* course = openCourse();
    TMimige001* first = collectibleHair(0);
    TMimige001* second = collectibleHair(2);
    park(first, mk::Vec2(LUMP_X, 300));
    // A thousand higher and thus out of reach, so the first frame catches only the first hair.
    park(second, mk::Vec2(LUMP_X, 1300));
    course->addMimige(first);
    course->addMimige(second);
    clearSounds();
    runFrames(1);
    EXPECT_TRUE(logContains("ゲトみみげゲット！[0]"));
    EXPECT_EQ(course->getItemState(), SuccessLayer::MIMIGE);
    EXPECT_EQ(course->getGeIndex(), 0);
    EXPECT_FALSE(first->getMimigeSprite()->isVisible());
    EXPECT_EQ(course->getMimigeList(), (std::vector<TMimige001*>{second}));
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"se_bom.mp3"}));

    park(second, mk::Vec2(LUMP_X, 300));
    runFrames(1);
    EXPECT_TRUE(logContains("ゲトみみげゲット！[2]"));
    // The later catch overwrites the earlier index, in the course and in the pick alike, and the
    // pull-out goes on. The result screen then shows the hair instead of the prize drawn at
    // creation.
    EXPECT_EQ(course->getGeIndex(), 2);
    EXPECT_EQ(course->getMimikaki()->getGeIndex(), 2);
    EXPECT_FALSE(course->isEnded());

    course->move(mk::Vec2(0, -2000));
    runFrames(1);
    SuccessLayer* result = resultScreen();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getItemState(), SuccessLayer::MIMIGE);
}

TEST_F(PullOutTest, FailureDropsTheLumpShowsTheBalloonAndReturnsWithoutTheHair) {
    TestCourse* course = openCourse();
    // Kept past the change of screen, to be asked how often it was stopped.
    mk::RefPtr<TestCourse> keep(course);
    TMimige001* hair = collectibleHair(1);
    park(hair, mk::Vec2(LUMP_X, 300));
    course->addMimige(hair);
    runFrames(1);
    ASSERT_EQ(course->getGeIndex(), 1);

    course->addCumber(rockAt(mk::Vec2(LUMP_X, LUMP_Y)));
    clearSounds();
    clearLog();
    runFrames(1);
    ASSERT_TRUE(course->isEnded());
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"se_fall.mp3"}));
    // After a failure the pick reports an empty rectangle, which leaves nothing for a later
    // collision test to touch.
    EXPECT_EQ(course->getMimikaki()->getRect(), mk::Rect());
    mk::Node* balloon = course->getChildByTag(TLayerBase::TAG_FUKIDASI);
    // The balloon appears between 0.7 and 0.9 seconds after the hit, and the change to the main
    // screen follows between 0.9 and 1.4 seconds, when the course is stopped once.
    runSeconds(0.7);
    EXPECT_FALSE(balloon->isVisible());
    runSeconds(0.2);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_FALSE(logContains("[[[[[メイン画面に遷移]]]]]]"));
    EXPECT_EQ(course->stops, 0);
    runSeconds(0.5);
    EXPECT_EQ(course->stops, 1);
    EXPECT_TRUE(logContains("[[[[[メイン画面に遷移]]]]]]"));
    EXPECT_FALSE(logContains("[[[[[ゲット画面に遷移]]]]]]"));
    // Only one failure, however long the obstacle stays on the pick.
    EXPECT_EQ(logCount("[ヒット！引き抜き失敗！]"), 1u);
    EXPECT_EQ(logCount("障害物に衝突！"), 1u);
}

TEST_F(PullOutTest, AfterAFailureThePickStillMovesButNothingScrollsOrCollides) {
    TestCourse* course = openCourse();
    course->addCumber(rockAt(mk::Vec2(LUMP_X, LUMP_Y)));
    runFrames(1);
    ASSERT_TRUE(course->isEnded());
    // Once the pick has risen by 100 the lump lies right on this second rock, which would be a hit
    // if collisions were still tested.
    course->addCumber(rockAt(mk::Vec2(LUMP_X, LUMP_Y + 100)));
    fingerDown(320, 500);
    fingerTo(320, 600);
    fingerTo(320, 700);
    // The finger's 200 still count as scroll position and the pick still stops at its ceiling of
    // 430, but the background is no longer moved and stays at 0.
    EXPECT_EQ(course->getMimikaki()->getPos().y, 430.0f);
    EXPECT_EQ(course->getScrollPos(), 200.0f);
    EXPECT_EQ(course->getChildByTag(TLayerBase::TAG_BACK)->getPositionY(), 0.0f);
    EXPECT_EQ(logCount("障害物に衝突！"), 1u);
    EXPECT_EQ(logCount("[ヒット！引き抜き失敗！]"), 1u);
}
