// The walking members: the stage member's walk-in, and the passing member who waits for silence,
// says one line and leaves, gives way to the member's reactions and leaves when the stage menu opens.

#include "SpeechTest.h"

#include "earclean/CharaMain.h"
#include "earclean/SpeakController.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"

#include <set>

namespace {

// Builds a CharaMain next to a real SpeakController, because the two settle between them who may
// talk: a passing member takes over the speak level, and a reaction of the stage member takes it
// back. Progress is followed through positions, the speak level, the sounds and the log.
class CharaMainTest : public speech_test::SpeechTest {
protected:
    // The controller comes first, since CharaMain gets it in init(). Stage number and walk-in flag
    // have to be set before this call, as the figures are made from them. Tests that call it again
    // remove both nodes from the scene beforehand.
    void make() {
        speak_ = SpeakController::create();
        scene()->addChild(speak_, 30, 5);
        chara_ = CharaMain::create();
        chara_->init(speak_);
        chara_->addEndInitWalkEventListener([this](mk::Node* sender) { walkedBy_.push_back(sender); });
        scene()->addChild(chara_, 2, 9);
    }

    // Looked up at every call and not kept, so it also finds the new figures after replaceChara()
    // and gives null when there are none.
    mk::Sprite* side() const { return chara_->getChara(CharaMain::TAG_SIDE); }
    mk::Sprite* front() const { return chara_->getChara(CharaMain::TAG_FRONT); }

    // A frame is in the cache only while its sheet is loaded, so this tells whether a member's
    // sheet has been brought in or dropped.
    static bool hasFrame(const std::string& name) {
        return mk::SpriteFrameCache::getInstance().hasSpriteFrame(name);
    }
    static bool shows(mk::Sprite* sprite, const std::string& frame) {
        return sprite->getSpriteFrame() == mk::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }

    /// Starts a passing member and returns who it is.
    int startPassing() {
        chara_->startPassing();
        int member = chara_->getPassingCharaNo();
        EXPECT_GE(member, 1);
        return member;
    }

    // Members count from 1 and the list from 0, so member 1 says entry 0. The number must be at
    // least 1.
    std::string passingLine(int member) const { return gdm()->getPlistPassingWords()[member - 1].asString(); }

    SpeakController* speak_ = nullptr;
    CharaMain* chara_ = nullptr;
    // One entry for each finished walk-in, holding the node that reported it.
    std::vector<mk::Node*> walkedBy_;
};

// The side figure goes from 840 to 320 in 2 s. Then the front figure takes its place and grows to
// 6.5 times its size, and the end is reported some 3.7 s after the start.
TEST_F(CharaMainTest, TheStageMemberWalksInTurnsAndWalksIntoTheCamera) {
    gdm()->setStageNum(2);
    make();
    ASSERT_NE(side(), nullptr);
    ASSERT_NE(front(), nullptr);
    EXPECT_TRUE(shows(side(), "chara020101.png"));
    EXPECT_TRUE(shows(front(), "chara020201.png"));
    EXPECT_EQ(side()->getPosition(), mk::Vec2(840, 555));
    EXPECT_EQ(front()->getPosition(), mk::Vec2(320, 555));
    EXPECT_FALSE(side()->isVisible());
    EXPECT_FALSE(front()->isVisible());

    chara_->startInitWalkHol();
    EXPECT_TRUE(side()->isVisible());
    runSeconds(0.35);
    EXPECT_TRUE(shows(side(), "chara020102.png")) << "the side walker steps every 0.3 s";
    runSeconds(0.65);
    // Half of the 2 s walk: 840 - 520 / 2 = 580, with 3 to spare for the frame the sample falls
    // on.
    EXPECT_NEAR(side()->getPositionX(), 580, 3);
    runSeconds(1.05);
    EXPECT_EQ(side()->getPosition(), mk::Vec2(320, 555));
    EXPECT_FALSE(front()->isVisible());

    runSeconds(0.1); // 2.1 s: the turn to the viewer
    // The side figure is not removed but hidden and set back to its start, where a passing member
    // will use it again.
    EXPECT_FALSE(side()->isVisible());
    EXPECT_EQ(side()->getPosition(), mk::Vec2(840, 555));
    EXPECT_TRUE(front()->isVisible());
    runSeconds(1.25);
    EXPECT_FLOAT_EQ(front()->getScale(), 6.5f);
    // The growing is done but the listener is not called yet; that comes with the hiding of the
    // front figure.
    EXPECT_TRUE(walkedBy_.empty());
    runSeconds(0.3);
    EXPECT_EQ(walkedBy_, std::vector<mk::Node*>{chara_});
    EXPECT_FALSE(front()->isVisible());
    EXPECT_EQ(front()->getPosition(), mk::Vec2(320, 555));
    EXPECT_FALSE(hasFrame("chara020101.png")) << "the member's sheet goes after the walk";
}

// With the walk-in flag off no figures are made, yet the balloon and its label are, hidden, ready
// for a passing member.
TEST_F(CharaMainTest, NoFiguresWhenTheWalkInIsOver) {
    gdm()->setCharaShow(false);
    make();
    EXPECT_EQ(side(), nullptr);
    EXPECT_EQ(chara_->getChildByTag(CharaMain::TAG_SIDE), nullptr);
    EXPECT_EQ(chara_->getChildByTag(CharaMain::TAG_FRONT), nullptr);
    mk::Sprite* balloon = chara_->getFukidasi();
    ASSERT_NE(balloon, nullptr);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_EQ(balloon->getPosition(), mk::Vec2(438, 502));
    EXPECT_EQ(balloon->getLocalZOrder(), 20);
    mk::Label* label = chara_->getFukidasiLabel();
    EXPECT_EQ(label->getPosition(), mk::Vec2(215, 70));
    EXPECT_EQ(label->getFontSize(), 30);
    EXPECT_EQ(label->getDimensions(), mk::Size(332, 130));
    EXPECT_EQ(label->getTextColor(), (mk::Color4B{0, 0, 0, 255}));
}

TEST_F(CharaMainTest, ThePassingMemberIsNeverTheStagesMember) {
    gdm()->setStageNum(3);
    make();
    std::set<int> seen;
    // Forty rounds give each of the six other members ample chances to come up; the log is emptied
    // so that the line found belongs to this round.
    for (int i = 0; i < 40; ++i) {
        clearLog();
        int member = startPassing();
        EXPECT_NE(member, 3);
        EXPECT_LE(member, 7);
        EXPECT_TRUE(logContains("[Chara]通りすがりキャラ開始:[" + std::to_string(member) + "]"));
        seen.insert(member);
        chara_->forceRemoveChara();
        // Lets the leaving walk finish, which takes about a second, before the next member is
        // started.
        runSeconds(1.1);
    }
    EXPECT_EQ(seen.size(), 6u) << "every other member passes now and then";
}

TEST_F(CharaMainTest, OnlyOnePassesAndOnlyWhileTheMemberIsSilent) {
    make();
    // An ordinary line is running, so the start is refused outright and not put off until later.
    speak_->speakNormal();
    chara_->startPassing();
    EXPECT_EQ(chara_->getPassingCharaNo(), 0) << "the member is talking";
    speak_->stopSpeak();

    startPassing();
    // The level is taken as soon as the member sets out, long before it speaks. That is what keeps
    // ordinary lines from starting in the meantime.
    EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_PASSING);
    int first = chara_->getPassingCharaNo();
    chara_->startPassing();
    EXPECT_EQ(chara_->getPassingCharaNo(), first);
    // One line in the whole log: neither the refused start before it nor the repeated one after it
    // announced a member.
    EXPECT_EQ(logCount("[Chara]通りすがりキャラ開始"), 1u);
    speak_->speakNormal();
    EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_PASSING) << "no ordinary line while one passes";
}

// Follows one passer through all its stages: about 1.5 s walking in, a first check for silence a
// second after arriving, the line for as long as its voice lasts, then about a second to walk off.
TEST_F(CharaMainTest, APassingMemberWalksInSaysItsLineAndLeaves) {
    make();
    int member = startPassing();
    char voice[32];
    std::snprintf(voice, sizeof voice, "voice_passing%02d0101.mp3", member);
    // The length is read from the file of whichever member was drawn, so the waits below fit any
    // of them.
    double length = audio().durationOf(mk::FileUtils::getInstance().fullPathForFilename(voice));
    ASSERT_GT(length, 0.5);
    ASSERT_TRUE(
        hasFrame("chara" + std::string(member < 10 ? "0" : "") + std::to_string(member) + "0101.png"));
    EXPECT_TRUE(side()->isVisible());
    runSeconds(0.75);
    EXPECT_NEAR(side()->getPositionX(), 580, 3);
    runSeconds(0.9); // 1.65 s
    EXPECT_TRUE(logContains("[Chara]通りすがりキャラ前半移動完了"));
    EXPECT_EQ(side()->getPosition(), mk::Vec2(320, 555));
    // No check has been used up on arrival; the first one comes a second later.
    EXPECT_EQ(chara_->getWaitCount(), CharaMain::WAIT_CHECKS);
    EXPECT_FALSE(logContains("[Chara]通りすがりセリフ"));

    clearSounds();
    runSeconds(1.0); // the first check, a second after arriving
    EXPECT_TRUE(logInOrder({"[Chara]通りすがりキャラ しゃべり開始", "[Chara]通りすがりセリフ"}));
    EXPECT_EQ(playedSounds(), std::vector<std::string>{voice});
    EXPECT_TRUE(chara_->isPassingSpeak());
    EXPECT_TRUE(chara_->getFukidasi()->isVisible());
    EXPECT_EQ(chara_->getFukidasiLabel()->getString(), passingLine(member));
    EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_PASSING);

    // The voice began during the step above, so its full length and a little more is sure to reach
    // its end.
    runSeconds(length + 0.05);
    EXPECT_TRUE(logContains("[Chara]通りすがりボイス終了コールバック AudioID="));
    EXPECT_FALSE(chara_->getFukidasi()->isVisible());
    // The level is given back when the line ends, not when the walk off is over, so the stage
    // member may talk while the passer is still leaving.
    EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_IDLE);
    EXPECT_TRUE(chara_->isLeaving());
    runSeconds(0.4);
    EXPECT_LT(side()->getPositionX(), 320) << "on its way to the left";
    EXPECT_GT(side()->getPositionX(), -200);
    runSeconds(0.65);
    EXPECT_TRUE(logContains("[Chara]通りすがりキャラ後半移動(退散)完了"));
    EXPECT_EQ(chara_->getPassingCharaNo(), 0);
    EXPECT_FALSE(side()->isVisible());
    EXPECT_EQ(side()->getPosition(), mk::Vec2(840, 555));
    EXPECT_FALSE(
        hasFrame("chara" + std::string(member < 10 ? "0" : "") + std::to_string(member) + "0101.png"));
}

// Muted voices and unplayable files must end alike: no audio id, so no end of a voice to wait for,
// and a fixed time in its place. The muted round comes first because the broken files stay for the
// rest of the test.
TEST_F(CharaMainTest, WithoutAVoiceThePassingLineLastsThreeSeconds) {
    for (bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "voices muted" : "no voice can be played");
        if (!muted) {
            writeBrokenVoices("voice_passing%02d0101.mp3", 7);
        }
        gdm()->setVoiceMute(muted);
        make();
        startPassing();
        runSeconds(2.65);
        ASSERT_TRUE(chara_->isPassingSpeak());
        EXPECT_EQ(chara_->getPassingAudioId(), -1);
        // The balloon is still up 2.9 s after the first look and gone 0.2 s later, which fits a
        // line of 3 s that had just begun.
        runSeconds(2.9);
        EXPECT_TRUE(chara_->getFukidasi()->isVisible());
        runSeconds(0.2);
        EXPECT_FALSE(chara_->getFukidasi()->isVisible());
        EXPECT_FALSE(chara_->isPassingSpeak());
        EXPECT_TRUE(chara_->isLeaving());
        EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_IDLE);
        runSeconds(1.1);
        EXPECT_EQ(chara_->getPassingCharaNo(), 0);
        chara_->removeFromParent();
        speak_->removeFromParent();
    }
}

TEST_F(CharaMainTest, AMemberTalkingThroughAllFiveChecksSendsThePasserAway) {
    // The fifth check falls about 5 s after the happy line starts, so the line has to be longer
    // than that for all five to find the member talking.
    copyVoices("voice_mimi_happy0101%02d.mp3", 3, LONG_SOUND);
    make();
    startPassing();
    runSeconds(1.65);
    speak_->speakHappy(); // cuts the passing level; runs 6 s
    EXPECT_TRUE(logContains("[Chara]通りすがりボイス強制終了1"));
    EXPECT_FALSE(logContains("[Chara]通りすがりボイス強制終了2")) << "nothing said yet, nothing to stop";
    runSeconds(4.0);
    EXPECT_FALSE(chara_->isLeaving());
    // Four of the five checks have found the member talking and each took one off the count.
    EXPECT_EQ(chara_->getWaitCount(), 1);
    runSeconds(1.0); // the fifth check
    EXPECT_TRUE(logContains("[Chara]Passingは不可だったので退散"));
    EXPECT_TRUE(chara_->isLeaving());
    // Giving up must leave the speak level alone: it belongs to the reaction now, and resetting it
    // would end the member's line.
    EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_REACTION)
        << "the member's line is not cut short";
    EXPECT_FALSE(logContains("[Chara]通りすがりセリフ"));
    runSeconds(1.1);
    EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_IDLE) << "the member's line has ended";
    EXPECT_EQ(chara_->getPassingCharaNo(), 0);
    EXPECT_FALSE(chara_->getFukidasi()->isVisible());
}

// Here the passer is already talking, so the happy line has to stop the voice as well. The log
// fixes the order: the notice goes out, the passing voice stops, and the happy line starts last.
TEST_F(CharaMainTest, AHappyLineStopsThePassingLineAtOnce) {
    make();
    startPassing();
    runSeconds(2.7);
    int voice = chara_->getPassingAudioId();
    ASSERT_GE(voice, 0);
    clearLog();
    speak_->speakHappy();
    EXPECT_TRUE(logInOrder(
        {"[speak]Passingしゃべり中止を通知", "[Chara]通りすがりボイス強制終了2", "[Speak]花畑セリフ"}));
    // Exactly one voice is stopped, the passer's, so the new happy line is not caught by the same
    // stop.
    EXPECT_EQ(stoppedIds(), std::vector<int>{voice});
    EXPECT_FALSE(chara_->getFukidasi()->isVisible());
    EXPECT_FALSE(chara_->isPassingSpeak());
    EXPECT_TRUE(chara_->isLeaving());
    EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_REACTION);
    runSeconds(1.05);
    EXPECT_EQ(chara_->getPassingCharaNo(), 0);
    // Leaves time for a late report from the stopped voice, which would otherwise act on a passer
    // that has gone.
    runSeconds(5);
    EXPECT_FALSE(logContains("[Chara]通りすがりボイス終了コールバック"));
}

TEST_F(CharaMainTest, LeavingTheScreenStopsThePassingVoice) {
    make();
    startPassing();
    runSeconds(2.7);
    int voice = chara_->getPassingAudioId();
    ASSERT_GE(voice, 0);
    chara_->removeFromParent(); // as when a hit changes the screen
    // The scene has let go of the node, so the pointer is not to be used again.
    chara_ = nullptr;
    runFrames(1);
    EXPECT_EQ(stoppedIds(), std::vector<int>{voice});
}

// A moment to open the stage menu at, in seconds after the passer sets out, with the state
// expected then.
struct RemoveCase {
    const char* state;
    double after;
};

TEST_F(CharaMainTest, OpeningTheStageMenuSendsThePasserAwayInAnyState) {
    // Arrival is at about 1.5 s and the first check a second later, so 0.5, 2 and 3 s land in the
    // three states. The assertion below confirms that speaking is under way in the last case
    // alone.
    const RemoveCase cases[] = {{"walking in", 0.5}, {"waiting", 2.0}, {"speaking", 3.0}};
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.state);
        make();
        int member = startPassing();
        runSeconds(c.after);
        ASSERT_EQ(chara_->isPassingSpeak(), std::string(c.state) == "speaking");
        std::size_t linesBefore = logCount("[Chara]通りすがりセリフ");
        // Emptied after the count is taken, so that anything found from here on was logged after
        // the removal.
        clearLog();

        chara_->forceRemoveChara();

        // The passer counts as gone at once: number, speak level, balloon and sheet are all
        // cleared in the call, while the figure itself still takes a second to walk off.
        EXPECT_EQ(chara_->getPassingCharaNo(), 0);
        EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_IDLE);
        EXPECT_FALSE(chara_->getFukidasi()->isVisible());
        EXPECT_TRUE(chara_->isLeaving());
        EXPECT_FALSE(hasFrame("chara0" + std::to_string(member) + "0101.png"));
        runSeconds(1.05);
        EXPECT_FALSE(side()->isVisible());
        EXPECT_EQ(side()->getPosition(), mk::Vec2(840, 555));
        // An undisturbed passer would be through its fifth check some 6.6 s after setting out, so
        // by now each step still pending would have shown itself in the log.
        runSeconds(8);
        EXPECT_FALSE(logContains("[Chara]通りすがりキャラ前半移動完了"));
        EXPECT_FALSE(logContains("[Chara]通りすがりキャラ しゃべり開始"));
        EXPECT_EQ(logCount("[Chara]通りすがりセリフ"), 0u) << linesBefore << " before";
        EXPECT_FALSE(logContains("[Voice]通りすがりセリフ：[0]"));
        EXPECT_FALSE(logContains("セリフがありません"));

        // An ordinary line is refused while the passing level is held, so reaching this level
        // proves the removal really gave it back.
        speak_->speakNormal();
        EXPECT_EQ(speak_->getSpeakLevel(), SpeakController::LEVEL_ORDINARY) << "the member talks again";
        // Both nodes go, as the next round's make() adds a new pair to the same scene.
        chara_->removeFromParent();
        speak_->removeFromParent();
    }
}

TEST_F(CharaMainTest, ANewStageBringsItsMembersFigures) {
    make();
    startPassing();
    chara_->forceRemoveChara();
    gdm()->setStageNum(5);
    // Called while the dismissed passer is still walking off. The figures must be replaced by
    // those of stage 5 without waiting for that walk.
    chara_->replaceChara();
    ASSERT_NE(side(), nullptr);
    ASSERT_NE(front(), nullptr);
    EXPECT_TRUE(shows(side(), "chara050101.png"));
    EXPECT_TRUE(shows(front(), "chara050201.png"));
    EXPECT_EQ(chara_->getLastIndex(), 1);
    chara_->startInitWalkHol();
    // The time of a full walk-in. One report is expected, so the walk broken off before it must
    // not have added its own.
    runSeconds(3.7);
    EXPECT_EQ(walkedBy_.size(), 1u);
}

} // namespace
