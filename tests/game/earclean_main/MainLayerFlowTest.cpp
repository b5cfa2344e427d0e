// How the main scene is entered (walk-in, slide-in, after a lost pull-out), what the member says
// and shows in each zone, the mystery event, the menu tab and a change of stage.

#include "MainLayerTestBase.h"
#include "earclean/BackLayer.h"
#include "earclean/Face.h"
#include "earclean/KakimojiLayer.h"
#include "earclean/MenuLayer.h"
#include "earclean/SpeakController.h"
#include "earclean/StageList.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/ui/Button.h"
#include "toolkit/ManualPop.h"

#include <algorithm>

namespace {

using earclean_test::MainLayerTestBase;

// On the 640 × 1136 test screen (a tall one) the top elements sit 100 lower.
constexpr float MENU_TAB_Y = 1136 - 54 - 100;
// This comes to 882, a hundred below the menu tab's 982. Both tabs slide in x only: the tests
// expect them at 750 when away, past the 640 wide screen, and at 640 when in.
constexpr float STAGE_TAB_Y = 1136 - 154 - 100;

// The fixture's layer_ stays null until openLayer(), or a helper built on it, has run, so child(),
// face() and pick() may only be used after that.
class MainLayerFlowTest : public MainLayerTestBase {
protected:
    mk::Node* child(int tag) const { return layer_->getChildByTag(tag); }
    Face* face() const { return layer_->getFace(); }

    // Matches the whole file name against the sounds recorded so far. The list is kept in a local
    // so that begin() and end() belong to the same container.
    bool heard(const std::string& file) {
        auto sounds = playedSounds();
        return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
    }
};

// Nothing is prepared in the store here: the walk-in and the tutorial are both due by default,
// which is why the other tests switch them off before they open the layer.
TEST_F(MainLayerFlowTest, TheFirstVisitWalksInSlidesInAndWaitsForTheTutorial) {
    openLayer();
    EXPECT_TRUE(logContains("[Voice]自己紹介ボイス[1][1]"));
    EXPECT_EQ(child(MainLayer::TAG_MENU_TAB)->getPosition(), mk::Vec2(750, MENU_TAB_Y));
    EXPECT_EQ(pick()->getPosition(), mk::Vec2(0, 1000)) << "the pick waits off screen";
    // The two waits bracket the end of the walk: the flag must still be set after 3.5 s and be
    // cleared by 6 s, when the pick and the tabs have to be in place as well.
    runSeconds(3.5);
    EXPECT_TRUE(gdm()->isCharaShow()) << "still walking";
    runSeconds(2.5);
    EXPECT_FALSE(gdm()->isCharaShow());
    EXPECT_EQ(pick()->getPosition(), mk::Vec2(0, 0));
    EXPECT_EQ(child(MainLayer::TAG_MENU_TAB)->getPosition(), mk::Vec2(640, MENU_TAB_Y));
    EXPECT_EQ(child(MainLayer::TAG_STAGE_TAB)->getPosition(), mk::Vec2(640, STAGE_TAB_Y));
    EXPECT_TRUE(child(MainLayer::TAG_MENU_TAB_BALLOON)->isVisible());
    auto* manual = layer_->getChildByTag<ManualPop>(MainLayer::TAG_MANUAL);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->getManualNo(), 1);
    EXPECT_FALSE(logContains("StartGame")) << "the game waits for the tutorial";
    // The flag is already set while the tutorial is still open, so it records that the tutorial
    // was shown, not that it was finished.
    EXPECT_TRUE(gdm()->isShowManual(0));

    // Paged to its end and closed, the tutorial starts the game.
    runSeconds(0.5);
    for (int page = 0; page < 2; ++page) {
        tapOn(manual->getPopup()->getChildByTag(ManualPop::TAG_RIGHT));
        runSeconds(0.2);
    }
    tapOn(manual->getCloseButton());
    runSeconds(0.5);
    EXPECT_TRUE(logContains("StartGame"));
    EXPECT_TRUE(layer_->isPlaying());
}

TEST_F(MainLayerFlowTest, WithoutTheWalkTheFaceSlidesInAndTheGameStarts) {
    gdm()->setCharaShow(false);
    gdm()->setShowManual(0, true);
    openLayer();
    EXPECT_FALSE(logContains("自己紹介ボイス"));
    // The start of the game is caught between 1.3 s and 1.7 s, the time the face needs to slide
    // in. A longer or shorter slide means changing both waits together.
    runSeconds(1.3);
    EXPECT_FALSE(logContains("StartGame"));
    runSeconds(0.4);
    EXPECT_TRUE(logInOrder({"StartGame", "State::STANDBY", "[Speak]開始セリフ"}));
    EXPECT_TRUE(pick()->isEnabled());
    EXPECT_TRUE(static_cast<mk::Button*>(child(MainLayer::TAG_MENU_TAB))->isEnabled());
    EXPECT_EQ(layer_->getState(), MainLayer::FISHING);
}

TEST_F(MainLayerFlowTest, AfterALostPullOutTheFaceIsThereAtOnceAndSaysAFailLine) {
    gdm()->setCharaShow(false);
    gdm()->setShowManual(0, true);
    // The fail entry is chosen through resetStatuFail() before the layer enters its scene. The
    // checks below run without a further wait, so anything that still slid in would make them
    // fail.
    openLayer(true);
    EXPECT_TRUE(face()->getChildByTag(Face::TAG_IMAGE)->isVisible()) << "no slide-in";
    EXPECT_EQ(face()->getFaceState(), Face::STATE_FAIL);
    EXPECT_EQ(child(MainLayer::TAG_MENU_TAB)->getPosition(), mk::Vec2(640, MENU_TAB_Y));
    EXPECT_EQ(child(MainLayer::TAG_STAGE_TAB)->getPosition(), mk::Vec2(640, STAGE_TAB_Y));
    runFrames(1);
    EXPECT_TRUE(logContains("[Speak]失敗セリフ"));
    EXPECT_FALSE(logContains("[Speak]開始セリフ"));
}

TEST_F(MainLayerFlowTest, AtPainHundredTheFailLineIsSkipped) {
    // The pain has to be in the store before the layer opens. playingLayer() uses the fail entry,
    // which would normally bring a fail line, so its absence below is due to the pain of 100.
    savedPain(100, 0);
    gdm()->setShowManual(2, true);
    playingLayer();
    runFrames(1);
    EXPECT_FALSE(logContains("[Speak]失敗セリフ"));
    EXPECT_EQ(layer_->getState(), MainLayer::PAIN);
    EXPECT_TRUE(layer_->getBackLayer()->getChildByTag(BackLayer::TAG_PAIN)->isVisible());
}

TEST_F(MainLayerFlowTest, HeldStillTooDeepTheMemberFeelsTheBottomButDoesNotCry) {
    gdm()->setMimikakiNo(1);
    playingLayer();
    runFrames(1);
    // -330 is the deepest the pick can go. Arriving there is the single move of this test, and it
    // costs the 10 pain checked at the end.
    placePick(0, -330);
    runFrames(1);
    EXPECT_EQ(logCount("[Speak]絶叫セリフ"), 1u) << "arriving there is a move";
    EXPECT_EQ(face()->getFaceState(), Face::STATE_CRY);
    runSeconds(7); // the cry line ends with its voice, or after 6 s
    // The log is not cleared in between, so the count covers the whole test: one cry on arrival
    // and none in the 7 s after it, when the deep line takes over.
    EXPECT_EQ(logCount("[Speak]絶叫セリフ"), 1u);
    EXPECT_GE(logCount("[Speak]深い時セリフ"), 1u);
    EXPECT_EQ(gdm()->getMimiPain(), 10);
}

TEST_F(MainLayerFlowTest, TheBottomZoneShowsTheBottomFaceWithoutDamage) {
    gdm()->setMimikakiNo(1);
    playingLayer();
    runFrames(1);
    // -300 lies past -290, where the bottom zone begins, but short of -330, where arriving would
    // already cost 10 pain.
    placePick(-45, -300);
    runSeconds(1);
    EXPECT_TRUE(logContains("[Speak]深い時セリフ"));
    EXPECT_EQ(face()->getFaceState(), Face::STATE_BOTTOM);
    EXPECT_EQ(gdm()->getMimiPain(), 0);
}

TEST_F(MainLayerFlowTest, TheHappyWindowShowsTheHappyWallAndFace) {
    gdm()->setMimikakiNo(1);
    playingLayerAimedBetween(-230, -100);
    runFrames(1);
    // At grade 1 an angle 5 off no longer hits and one 11 off is no longer happy, so 9 off lands
    // in the happy window without ending the game.
    placeNearTarget(9, 0);
    runFrames(1);
    EXPECT_TRUE(layer_->getBackLayer()->getChildByTag(BackLayer::TAG_HAPPY)->isVisible());
    EXPECT_EQ(face()->getFaceState(), Face::STATE_HAPPY);
    // 15 off is outside grade 1's happy window, though grade 2 would still be happy at 20. The
    // test therefore depends on the grade set at its start.
    placeNearTarget(15, 0);
    runFrames(1);
    EXPECT_FALSE(layer_->getBackLayer()->getChildByTag(BackLayer::TAG_HAPPY)->isVisible());
}

TEST_F(MainLayerFlowTest, AHitEndsSpeechForGoodAndShowsTheEffect) {
    playingLayer();
    runFrames(1);
    // With no offset at all the pick hits at any grade, so the grade need not be set here.
    placeNearTarget(0, 0);
    runFrames(1);
    EXPECT_EQ(layer_->getSpeak()->getSpeakLevel(), 5);
    EXPECT_TRUE(layer_->getKakimoji()->getChildByTag(KakimojiLayer::TAG_IMAGE)->isVisible());
    EXPECT_TRUE(logContains("BGMSTOP"));
    EXPECT_FALSE(pick()->isEnabled());
    EXPECT_FALSE(static_cast<mk::Button*>(child(MainLayer::TAG_MENU_TAB))->isEnabled());
}

TEST_F(MainLayerFlowTest, TheMysteryEventHealsAndHidesTheMenusForAMoment) {
    gdm()->setMimikakiNo(1);
    savedPain(50, 0);
    // wiggleUntilMystery() counts on a target in this range: it holds the pick 25 degrees off,
    // outside grade 1's happy window, and far above the bottom zone, so the wiggling neither hits
    // nor hurts.
    playingLayerAimedBetween(-230, -100);
    runFrames(1);
    ASSERT_TRUE(wiggleUntilMystery()) << "the draw never came up";
    // The event takes 20 off the pain: 50 becomes 30.
    EXPECT_EQ(gdm()->getMimiPain(), 30);
    // This is the value savedPain(50, 0) wrote. A rise in pain, by contrast, stores a new moment.
    EXPECT_EQ(kusoTimeOnDisk(), int(START_EPOCH)) << "a decrease leaves the recovery moment";
    EXPECT_TRUE(layer_->getBackLayer()->getChildByTag(BackLayer::TAG_NAZO)->isVisible());
    // The tabs, their balloons and the gauge stay hidden for seven tenths of a second.
    const int hidden[] = {MainLayer::TAG_MENU_TAB, MainLayer::TAG_MENU_TAB_BALLOON, MainLayer::TAG_STAGE_TAB,
                          MainLayer::TAG_STAGE_TAB_BALLOON, MainLayer::TAG_PAIN};
    for (int tag : hidden) {
        EXPECT_FALSE(child(tag)->isVisible()) << tag;
    }
    // wiggleUntilMystery() returns on the frame in which it finds the event's sound, so time
    // counts from the event: still hidden after 0.65 s, back after 0.75 s.
    runSeconds(0.65);
    for (int tag : hidden) {
        EXPECT_FALSE(child(tag)->isVisible()) << tag;
    }
    runSeconds(0.1);
    for (int tag : hidden) {
        EXPECT_TRUE(child(tag)->isVisible()) << tag;
    }
}

TEST_F(MainLayerFlowTest, TheMenuTabStopsTheGameUntilTheMenuCloses) {
    playingLayer();
    runFrames(1);
    // Drops the sounds of the entry, so the menu sound checked below can only come from the tap.
    clearSounds();
    tapOn(child(MainLayer::TAG_MENU_TAB));
    EXPECT_FALSE(layer_->isPlaying());
    EXPECT_TRUE(heard("se_menu01.mp3"));
    runSeconds(0.7);
    EXPECT_EQ(child(MainLayer::TAG_MENU_CLOSE)->getPosition(), mk::Vec2(60, 310));
    EXPECT_EQ(child(MainLayer::TAG_MENU_TAB)->getPosition(), mk::Vec2(750, MENU_TAB_Y));
    EXPECT_TRUE(child(MainLayer::TAG_MENU_CLOSE_BALLOON)->isVisible());
    EXPECT_TRUE(child(MainLayer::TAG_OFFICIAL)->isVisible());
    tapOn(child(MainLayer::TAG_MENU_CLOSE));
    runSeconds(0.7);
    // The game runs again only after the closing slide, which is why this is checked after the
    // wait and not right after the tap.
    EXPECT_TRUE(layer_->isPlaying());
    EXPECT_EQ(child(MainLayer::TAG_MENU_TAB)->getPosition(), mk::Vec2(640, MENU_TAB_Y));
    EXPECT_FALSE(child(MainLayer::TAG_OFFICIAL)->isVisible());
}

TEST_F(MainLayerFlowTest, TappingTheCloseButtonAgainWhileItSlidesAwayKeepsTheMenuOpen) {
    playingLayer();
    runFrames(1);
    tapOn(child(MainLayer::TAG_MENU_TAB));
    runSeconds(0.7);
    tapOn(child(MainLayer::TAG_MENU_CLOSE));
    // Three frames are far less than the 0.7 s the other tests allow for the slide, so the second
    // tap meets the button on its way out.
    runFrames(3);
    // The entry has already logged a StartGame. Without clearing it, the check below would fail
    // even when the menu stays open.
    clearLog();
    tapOn(child(MainLayer::TAG_MENU_CLOSE)); // the latest request, to open again, wins
    runSeconds(1.0);
    EXPECT_FALSE(logContains("StartGame"));
    EXPECT_FALSE(layer_->isPlaying());
    EXPECT_EQ(child(MainLayer::TAG_MENU_CLOSE)->getPosition(), mk::Vec2(60, 310));
    EXPECT_EQ(child(MainLayer::TAG_MENU_TAB)->getPosition(), mk::Vec2(750, MENU_TAB_Y));
}

TEST_F(MainLayerFlowTest, AStageChangeSlidesTheFaceOutAndEntersTheNewMember) {
    gdm()->setStageNum(2);
    gdm()->setAreaNum(2);
    gdm()->setStageUnlock(2, true);
    playingLayer();
    runFrames(1);
    // Kept for comparison, since the new stage has to draw a target of its own.
    float oldTarget = layer_->getTargetInsert();
    tapOn(child(MainLayer::TAG_STAGE_TAB));
    runSeconds(0.7 + 1.6); // the menu is in and the train has scrolled to the current car
    StageList* list = layer_->getMenu()->getStageList();
    ASSERT_TRUE(list->isTapReady());
    tapOn(list->getStageButton(5)); // the car beside the current one: member 3's first area
    ASSERT_EQ(gdm()->getStageNum(), 3);
    ASSERT_TRUE(gdm()->isCharaShow());
    // The tap only notes the request. The flag stays set until the stage has really been replaced,
    // and the loop below waits on it.
    ASSERT_TRUE(layer_->isReplaceStage());
    // The stage changes once the menu has closed.
    for (int frame = 0; frame < 120 && layer_->isReplaceStage(); ++frame) {
        runFrames(1);
    }
    EXPECT_FALSE(layer_->isReplaceStage());
    EXPECT_TRUE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_main003.plist"));
    EXPECT_FALSE(child(MainLayer::TAG_MENU_TAB)->isVisible());
    EXPECT_EQ(child(MainLayer::TAG_STAGE_TAB)->getPosition(), mk::Vec2(750, STAGE_TAB_Y));
    // The pick has no picture between the change and the end of the new entry, so code running in
    // that time must not count on one.
    EXPECT_EQ(pick()->getPickImage(), nullptr);
    EXPECT_EQ(pick()->getPosition(), mk::Vec2(0, 1000));
    EXPECT_NE(layer_->getTargetInsert(), oldTarget);
    clearLog();
    // Eight seconds cover the new member's walk-in, which takes up to 6 s, and the slide-in after
    // it. No tutorial holds the game back, as playingLayer() marked it as seen.
    runSeconds(8);
    EXPECT_TRUE(logInOrder({"[Voice]自己紹介ボイス[3][1]", "StartGame"}));
    ASSERT_NE(pick()->getPickImage(), nullptr);
    EXPECT_EQ(pick()->getPosition(), mk::Vec2(0, 0));
    EXPECT_TRUE(layer_->isPlaying());
}

} // namespace
