// Pain and its recovery on the wall clock, the gauge's texts and cure icon, the cure-item popup and
// the pain tutorial.

#include "MainLayerTestBase.h"
#include "earclean/UseItemPop.h"
#include "mk/ui/Button.h"
#include "toolkit/ManualPop.h"
#include "toolkit/QxMsgbox.h"

namespace {

using earclean_test::MainLayerTestBase;

// The numbers expected below follow one rule: pain falls by 10 for 900 s of wall clock, counted
// from a saved moment. The balloon shows the time until pain reaches zero, which is pain / 10 *
// 900 s less the time since that moment. savedPain(pain, secondsAgo) sets up both values before
// the layer opens, and a negative second argument puts the moment in the future.
class PainTest : public MainLayerTestBase {
protected:
    mk::Node* cureIcon() const { return layer_->getPainLayer()->getChildByTag(PainLayer::TAG_CURE_ICON); }
    mk::Node* cureBalloon() const {
        return layer_->getPainLayer()->getChildByTag(PainLayer::TAG_CURE_TIME_BALLOON);
    }
};

// 1200 s hold one step of 900 s with 300 s left over. Pain drops from 30 to 20, and the two steps
// still to go need 1800 - 300 = 1500 s, the 25 minutes shown.
TEST_F(PainTest, TwentyMinutesAtThirtyTakeOneStep) {
    savedPain(30, 20 * 60);
    openLayer();
    EXPECT_EQ(gdm()->getMimiPain(), 20);
    EXPECT_EQ(painText(), "20");
    // The moment moves by the whole step only: 300 s of the next step have passed.
    EXPECT_EQ(layer_->getCureBaseTime(), int(START_EPOCH - 300));
    EXPECT_EQ(cureTimeText(), "25分");
    EXPECT_EQ(painOnDisk(), 20);
    EXPECT_EQ(kusoTimeOnDisk(), int(START_EPOCH - 300))
        << "the moment is saved with the lower pain, or a restart would count the step again";
}

// From 60 s up the text is in minutes, rounded up; below that it is in seconds. A pain of 20 after
// 850 s has 1800 - 850 = 950 s left, or 15.8 minutes, and reads 16. A pain of 30 after 899 s has
// 1801 s left, one second over 30 minutes, and reads 31.
TEST_F(PainTest, TheLastMinuteIsCountedInSeconds) {
    struct Case {
        int pain;
        int secondsAgo;
        const char* text;
    };
    const Case cases[] = {{10, 850, "50秒"}, {10, 840, "1分"},  {10, 899, "1秒"}, {10, 0, "15分"},
                          {20, 850, "16分"}, {100, 0, "150分"}, {30, 899, "31分"}};
    for (const Case& c : cases) {
        mk::Director::getInstance()->reset();
        savedPain(c.pain, c.secondsAgo);
        openLayer();
        EXPECT_EQ(cureTimeText(), c.text) << c.pain << " pain, " << c.secondsAgo << " s ago";
        EXPECT_TRUE(cureBalloon()->isVisible());
        EXPECT_TRUE(cureIcon()->isVisible());
    }
}

// 7200 s are worth eight steps while a pain of 10 needs one, so the surplus has to stop at zero.
// With nothing left to count down, the balloon and the icon are hidden.
TEST_F(PainTest, TwoHoursClosedHealEverything) {
    savedPain(10, 2 * 3600);
    openLayer();
    EXPECT_EQ(gdm()->getMimiPain(), 0);
    EXPECT_EQ(painOnDisk(), 0);
    EXPECT_FALSE(cureBalloon()->isVisible());
    EXPECT_FALSE(cureIcon()->isVisible());
}

TEST_F(PainTest, RecoveryGoesOnWhilePlaying) {
    savedPain(20, 0);
    playingLayer();
    mk::WallClock::advance(899);
    // Running frames does not move the wall clock: 899 s plus 1.1 s would otherwise pass 900 and
    // pain would already be 10. The frames give the layer time to look at the clock. 1800 - 899 =
    // 901 s are left here, hence 16 minutes.
    runSeconds(1.1);
    EXPECT_EQ(gdm()->getMimiPain(), 20);
    EXPECT_EQ(cureTimeText(), "16分");
    mk::WallClock::advance(1);
    runSeconds(1.1);
    EXPECT_EQ(gdm()->getMimiPain(), 10);
    EXPECT_EQ(painOnDisk(), 10);
    EXPECT_EQ(cureTimeText(), "15分");
}

TEST_F(PainTest, AClockSetBackCountsFromThePresentMoment) {
    // The recovery moment lies in the future: the clock was set back after the last rise.
    savedPain(10, -5000);
    openLayer();
    EXPECT_EQ(cureTimeText(), "15分") << "a whole step from now, not 15 + 83 minutes";
    // Taken as it stands, the saved moment would mean a wait of 900 + 5000 = 5900 s. The layer
    // moves it to the present and saves it, while pain keeps its value because no time has been
    // earned.
    EXPECT_EQ(layer_->getCureBaseTime(), int(START_EPOCH));
    EXPECT_EQ(kusoTimeOnDisk(), int(START_EPOCH));
    EXPECT_EQ(gdm()->getMimiPain(), 10);
}

// The moment has to be pulled back whenever it lies ahead of the clock, so the clock is set back
// twice. The first setback drops the 600 s already waited and leaves two full steps, 30 minutes.
// The second moves the moment by 10 s more, which is why exactly 900 s later one step is due.
TEST_F(PainTest, AClockSetBackWhilePlayingNeverFreezesRecovery) {
    savedPain(20, 600);
    playingLayer();
    mk::WallClock::advance(-86400);
    runSeconds(1.1);
    EXPECT_EQ(cureTimeText(), "30分");
    mk::WallClock::advance(-10);
    runSeconds(1.1);
    EXPECT_EQ(cureTimeText(), "30分") << "the time shown does not grow";
    mk::WallClock::advance(900);
    runSeconds(1.1);
    EXPECT_EQ(gdm()->getMimiPain(), 10) << "900 s after the setback, one step";
}

// 800 s is short of a step, so no recovery mixes into the numbers. The mystery event lowers pain
// but keeps the moment, and the 800 s still count; the rise replaces it with the present and the
// wait starts over.
TEST_F(PainTest, RisesRestartTheWaitDecreasesDoNot) {
    gdm()->setMimikakiNo(1);
    savedPain(30, 800);
    playingLayerAimedBetween(-230, -100);
    runFrames(1);
    ASSERT_TRUE(wiggleUntilMystery()); // 20 less
    EXPECT_EQ(gdm()->getMimiPain(), 10);
    EXPECT_EQ(kusoTimeOnDisk(), int(START_EPOCH - 800));
    placePick(-45, -330); // moving too deep: 10 more
    runFrames(1);
    EXPECT_EQ(gdm()->getMimiPain(), 20);
    EXPECT_EQ(kusoTimeOnDisk(), int(START_EPOCH));
    EXPECT_TRUE(logContains("[addMimiPain]"));
}

TEST_F(PainTest, PainStaysBetweenZeroAndHundred) {
    // Pains that are not a multiple of ten, as a recovery or a hand-edited file may leave them.
    struct Case {
        int pain;
        bool tooDeep; // else the mystery event
        int after;
    };
    // 95 + 10 = 105 is cut to 100, and 10 - 20 = -10 to 0. The value is read back from disk, so
    // the cut has to happen before the save.
    for (Case c : {Case{95, true, 100}, Case{10, false, 0}}) {
        SCOPED_TRACE(c.pain);
        mk::Director::getInstance()->reset();
        gdm()->setMimikakiNo(1);
        // Flag 2 marks the pain tutorial as seen. Without it the tutorial would open once pain
        // reaches 100.
        gdm()->setShowManual(2, true);
        savedPain(c.pain, 0);
        playingLayerAimedBetween(-230, -100);
        runFrames(1);
        if (c.tooDeep) {
            placePick(-45, -330);
            runFrames(1);
        } else {
            ASSERT_TRUE(wiggleUntilMystery());
        }
        EXPECT_EQ(painOnDisk(), c.after);
    }
}

TEST_F(PainTest, TheCureIconShowsAboveZeroAndAnswersOnlyAtHundred) {
    gdm()->setMimikakiNo(1);
    gdm()->setShowManual(2, true);
    savedPain(90, 0);
    gdm()->setCureItemCount(2);
    playingLayerAimedBetween(-230, -100); // the too-deep zone out of the target's reach
    auto* icon = static_cast<mk::Button*>(cureIcon());
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(icon->isEnabled());
    clearSounds();
    tapOn(icon);
    EXPECT_EQ(layer_->getChildByTag(MainLayer::TAG_USE_ITEM), nullptr);

    placePick(-45, -330); // moving too deep: 10 more
    runFrames(1);
    EXPECT_EQ(painText(), "100");
    EXPECT_TRUE(icon->isEnabled());
    // The rise just before set the moment to the present, so these 1200 s bring one step and 300 s
    // towards the next.
    mk::WallClock::advance(20 * 60); // one recovery step: 10 less
    runSeconds(1.1);
    EXPECT_EQ(painText(), "90");
    EXPECT_FALSE(icon->isEnabled()) << "only at exactly 100";
}

// At a pain of 100 the icon is enabled, so it is the empty stock that keeps the popup shut and the
// tap silent.
TEST_F(PainTest, WithoutItemsTheCureIconDoesNothing) {
    savedPain(100, 0);
    gdm()->setShowManual(2, true);
    gdm()->setCureItemCount(0);
    playingLayer();
    clearSounds();
    tapOn(cureIcon());
    EXPECT_EQ(layer_->getChildByTag(MainLayer::TAG_USE_ITEM), nullptr);
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(PainTest, UsingACureItemHealsAndConfirms) {
    savedPain(100, 0);
    gdm()->setShowManual(2, true);
    gdm()->setCureItemCount(2);
    playingLayer();
    runFrames(1);
    EXPECT_EQ(layer_->getState(), MainLayer::PAIN);
    float oldTarget = layer_->getTargetInsert();
    clearSounds();
    tapOn(cureIcon());
    auto* popup = layer_->getChildByTag<UseItemPop>(MainLayer::TAG_USE_ITEM);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 170);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_count.mp3"});
    EXPECT_TRUE(layer_->isPlaying()) << "the game runs on under the popup";
    auto* count = popup->getPopup()->getChildByTag<mk::Label>(UseItemPop::TAG_COUNT);
    EXPECT_EQ(count->getString(), "持ってる数：2個");
    runSeconds(0.5);

    clearSounds();
    tapOn(popup->getPopup()->getChildByTag(UseItemPop::TAG_USE));
    ASSERT_FALSE(playedSounds().empty());
    EXPECT_EQ(playedSounds()[0], "se_menu_2.mp3");
    EXPECT_EQ(gdm()->getMimiPain(), 0);
    EXPECT_EQ(gdm()->getCureItemCount(), 1);
    // Looked up again instead of reusing the old pointer, so the check holds whether the use
    // rewrote the label or replaced it.
    count = popup->getPopup()->getChildByTag<mk::Label>(UseItemPop::TAG_COUNT);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "持ってる数：1個") << "the count left, under the confirmation";
    EXPECT_EQ(painText(), "0");
    EXPECT_FALSE(cureIcon()->isVisible());
    EXPECT_NE(layer_->getTargetInsert(), oldTarget) << "a new attempt";
    EXPECT_EQ(pick()->getInsert(), 0);
    runFrames(1);
    EXPECT_NE(layer_->getState(), MainLayer::PAIN);

    QxMsgbox* box = nullptr;
    // The confirmation is found by its type among the children of the popup, as the test has no
    // tag for it.
    for (mk::Node* child : popup->getChildren()) {
        if (auto* found = dynamic_cast<QxMsgbox*>(child)) {
            box = found;
        }
    }
    ASSERT_NE(box, nullptr);
    runSeconds(0.5);
    tapOn(box->getPopup()->getChildByTag(0));
    runSeconds(0.5);
    EXPECT_EQ(layer_->getChildByTag(MainLayer::TAG_USE_ITEM), nullptr) << "closed after the confirmation";
    // Reloading drops what is in memory, so the healed pain and the smaller stock must both have
    // been saved.
    GameDM* disk = reloadDB();
    EXPECT_EQ(disk->getMimiPain(), 0) << "on disk from the use on";
    EXPECT_EQ(disk->getCureItemCount(), 1);
}

TEST_F(PainTest, NotUsingKeepsEverything) {
    savedPain(100, 0);
    gdm()->setShowManual(2, true);
    gdm()->setCureItemCount(1);
    playingLayer();
    tapOn(cureIcon());
    auto* popup = layer_->getChildByTag<UseItemPop>(MainLayer::TAG_USE_ITEM);
    ASSERT_NE(popup, nullptr);
    runSeconds(0.5);
    tapOn(popup->getPopup()->getChildByTag(UseItemPop::TAG_NOT_USE));
    runSeconds(0.5);
    EXPECT_EQ(layer_->getChildByTag(MainLayer::TAG_USE_ITEM), nullptr);
    EXPECT_EQ(gdm()->getMimiPain(), 100);
    EXPECT_EQ(gdm()->getCureItemCount(), 1);
}

// Flag 2 is left unset here, unlike in the other tests that reach 100. It belongs to page set 3,
// one above the flag's number, and is on disk while the tutorial is still open.
TEST_F(PainTest, ThePainTutorialOpensOnceEver) {
    savedPain(100, 0);
    playingLayer();
    runFrames(3);
    EXPECT_EQ(logCount("[痛みマニュアル開く]"), 1u);
    auto* manual = layer_->getChildByTag<ManualPop>(MainLayer::TAG_MANUAL);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->getManualNo(), 3);
    auto main = mk::PropertyList::readFile(writableDir() + "Mimi_data_main").root;
    EXPECT_TRUE(GameDM::checkBitFlag(main["ShowManual"].asInt(), 2));

    // The reset leaves the log standing, so a count that is still 1 means the second visit added
    // no opening.
    mk::Director::getInstance()->reset();
    playingLayer();
    runFrames(3);
    EXPECT_EQ(logCount("[痛みマニュアル開く]"), 1u) << "not on the next visit";
    EXPECT_EQ(layer_->getChildByTag(MainLayer::TAG_MANUAL), nullptr);
}

} // namespace
