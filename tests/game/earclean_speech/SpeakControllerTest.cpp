// The member's speech: which line may cut into which, no line twice in a row, how a line ends, the
// events that drive the face and the passing characters, and silence after a hit.

#include "SpeechTest.h"

#include "earclean/Fukidasi.h"
#include "earclean/SpeakController.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"

#include <map>

namespace {

using Speak = void (SpeakController::*)();

// The test with empty word lists walks over this map, so its expected count of 7 messages is the
// number of entries here.
const std::map<std::string, Speak> SPEAK = {
    {"standby", &SpeakController::speakStandBy}, {"normal", &SpeakController::speakNormal},
    {"fail", &SpeakController::speakFail},       {"pain", &SpeakController::speakPain},
    {"happy", &SpeakController::speakHappy},     {"bottom", &SpeakController::speakBottom},
    {"cry", &SpeakController::speakCry},
};

// A request is said only if its level is above that of the running line. A passing chat ranks
// between ordinary and reaction: reactions cut it, ordinary lines wait for it.
const std::map<std::string, int> LEVEL = {
    {"standby", SpeakController::LEVEL_ORDINARY}, {"normal", SpeakController::LEVEL_ORDINARY},
    {"fail", SpeakController::LEVEL_ORDINARY},    {"pain", SpeakController::LEVEL_ORDINARY},
    {"happy", SpeakController::LEVEL_REACTION},   {"bottom", SpeakController::LEVEL_REACTION},
    {"cry", SpeakController::LEVEL_CRY},
};

class SpeakControllerTest : public speech_test::SpeechTest {
protected:
    SpeakController* makeController() {
        SpeakController* controller = SpeakController::create();
        scene()->addChild(controller, 30, 5);
        return controller;
    }

    void say(SpeakController* controller, const std::string& kind) {
        Speak speak = SPEAK.at(kind);
        (controller->*speak)();
    }

    // Which balloon shows (1 to 3), 0 for none.
    static int shownBalloon(SpeakController* controller) {
        // The result is the tag plus 1, which leaves 0 free to mean none. The loop does not stop
        // at the first visible balloon, so that a second one is reported.
        int shown = 0;
        for (int tag = Fukidasi::BALLOON_1; tag <= Fukidasi::BALLOON_3; ++tag) {
            if (controller->getFukidasi()->getBalloon(Fukidasi::Tag(tag))->isVisible()) {
                EXPECT_EQ(shown, 0) << "two balloons at once";
                shown = tag + 1;
            }
        }
        return shown;
    }

    static std::string shownText(SpeakController* controller) {
        int balloon = shownBalloon(controller);
        // Takes off the 1 that shownBalloon() added to get back to the tag. No balloon and a
        // balloon with an empty text give the same result.
        return balloon ? controller->getFukidasi()->getLabel(Fukidasi::Tag(balloon - 1))->getString() : "";
    }

    // How many lines have started (each start log names its line's index).
    std::size_t speakStarts() const { return logCount("セリフ index="); }
};

// `startLog` is the log text up to the index, and `level` is the bare number expected from
// getSpeakLevel(): 1 for ordinary lines, 3 for reactions, 4 for cry.
struct KindCase {
    const char* kind;
    SpeakController::VoiceType type;
    const char* startLog;
    const char* voice; // printf pattern of the voice file with the line number
    int balloon;
    int level;
    bool movesMouth;
};

TEST_F(SpeakControllerTest, EachKindSaysALineOfItsListWithItsVoiceAndBalloon) {
    const KindCase cases[] = {
        {"standby", SpeakController::VOICE_STANDBY,
         "[Speak]開始セリフ index=", "voice_mimi_standby0101%02d.mp3", 1, 1, true},
        {"normal", SpeakController::VOICE_NORMAL, "[Speak]通常セリフ index=", "voice_mimi_normal0101%02d.mp3",
         1, 1, true},
        {"fail", SpeakController::VOICE_FAIL, "[Speak]失敗セリフ index=", "voice_mimi_fail0101%02d.mp3", 1, 1,
         false},
        {"pain", SpeakController::VOICE_PAIN, "[Speak]痛い時セリフ index=", "voice_mimi_pain0101%02d.mp3", 1,
         1, false},
        {"happy", SpeakController::VOICE_HAPPY, "[Speak]花畑セリフ index=", "voice_mimi_happy0101%02d.mp3", 1,
         3, false},
        {"bottom", SpeakController::VOICE_BOTTOM,
         "[Speak]深い時セリフ index=", "voice_mimi_bottom0101%02d.mp3", 2, 3, false},
        {"cry", SpeakController::VOICE_CRY, "[Speak]絶叫セリフ index=", "voice_mimi_cry01%02d.mp3", 3, 4,
         false},
    };
    SpeakController* controller = makeController();
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The line of the round before is still running and would block one of the same or a lower
        // level: fail, for example, would not get past normal.
        controller->stopSpeak();
        clearSounds();
        clearLog();
        clearRaised();

        say(controller, c.kind);

        int index = controller->getLastSpeakIndex();
        // The range is asserted rather than expected because the index is used further down to
        // read the word list.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, int(controller->getWords(c.type).size()));
        EXPECT_EQ(controller->getSpeakLevel(), c.level);
        // The bracketed part is joined first so that one side is a std::string, as two char
        // pointers cannot be added. For index 2 the text ends in index=[2].
        EXPECT_TRUE(logContains(c.startLog + ("[" + std::to_string(index) + "]")));
        char voice[64];
        // Indices count from 0 and voice files from 1, so index 0 of the normal list plays
        // voice_mimi_normal010101.mp3.
        std::snprintf(voice, sizeof voice, c.voice, index + 1);
        EXPECT_EQ(playedSounds(), std::vector<std::string>{voice});
        EXPECT_GE(controller->getCurrentAudioId(), 0);
        EXPECT_TRUE(logContains("[Speak]セリフNo=[" + std::to_string(controller->getCurrentAudioId()) + "]"));
        EXPECT_EQ(shownBalloon(controller), c.balloon);
        EXPECT_EQ(shownText(controller), controller->getWords(c.type)[index].asString());
        // Only standby and normal ask for a moving mouth, which suits a face that moves it just on
        // its normal expression.
        EXPECT_EQ(raisedCount("ce_FaceSpeakActionStart"), c.movesMouth ? 1 : 0);
    }
}

TEST_F(SpeakControllerTest, TheBalloonsHaveTheirPlacesAndLooks) {
    Fukidasi* display = makeController()->getFukidasi();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getTag(), SpeakController::TAG_FUKIDASI);
    EXPECT_EQ(display->getLocalZOrder(), 1);
    struct Look {
        mk::Vec2 at;
        mk::Vec2 labelAt;
        float size;
        mk::Size box;
        mk::Color4B colour;
        int outline;
    };
    // The rows stand in tag order, tag 0 being balloon 1. The third is the cry balloon, with the
    // largest text and the sole outline.
    const Look looks[] = {
        {{300, 545}, {170, 145}, 35, {320, 170}, {0, 0, 0, 255}, 0},
        {{430, 525}, {200, 145}, 40, {280, 170}, {255, 0, 0, 255}, 0},
        {{320, 527}, {300, 220}, 100, {520, 320}, {255, 255, 0, 255}, 1},
    };
    for (int tag = 0; tag < 3; ++tag) {
        SCOPED_TRACE(tag);
        mk::Sprite* balloon = display->getBalloon(Fukidasi::Tag(tag));
        mk::Label* label = display->getLabel(Fukidasi::Tag(tag));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(balloon->isVisible());
        EXPECT_EQ(balloon->getPosition(), looks[tag].at);
        EXPECT_EQ(balloon->getLocalZOrder(), 10);
        EXPECT_EQ(label->getPosition(), looks[tag].labelAt);
        EXPECT_EQ(label->getLocalZOrder(), 20);
        EXPECT_EQ(label->getFontSize(), looks[tag].size);
        EXPECT_EQ(label->getDimensions(), looks[tag].box);
        EXPECT_EQ(label->getTextColor(), looks[tag].colour);
        EXPECT_EQ(label->getOutlineSize(), looks[tag].outline);
        EXPECT_EQ(label->getHorizontalAlignment(), mk::TextHAlignment::CENTER);
    }
    EXPECT_EQ(display->getLabel(Fukidasi::BALLOON_3)->getFontName(), "cry.ttf");
    EXPECT_EQ(display->getLabel(Fukidasi::BALLOON_1)->getFontName(), "pomelle.ttf");
}

struct CutCase {
    const char* running;
    const char* request;
    bool cuts;
};

TEST_F(SpeakControllerTest, ALineCutsOnlyLinesBelowIt) {
    // Equal levels do not cut either: happy and bottom, both at 3, leave each other alone, while
    // cry at 4 cuts them. None of the requests tried here cuts a cry, not even a second cry.
    const CutCase cases[] = {
        {"normal", "standby", false}, {"normal", "pain", false},  {"normal", "happy", true},
        {"normal", "bottom", true},   {"normal", "cry", true},    {"fail", "bottom", true},
        {"happy", "happy", false},    {"happy", "bottom", false}, {"happy", "normal", false},
        {"happy", "cry", true},       {"bottom", "happy", false}, {"bottom", "bottom", false},
        {"bottom", "cry", true},      {"cry", "happy", false},    {"cry", "bottom", false},
        {"cry", "cry", false},        {"cry", "standby", false},
    };
    SpeakController* controller = makeController();
    for (const CutCase& c : cases) {
        SCOPED_TRACE(std::string(c.running) + " then " + c.request);
        controller->stopSpeak();
        say(controller, c.running);
        int runningId = controller->getCurrentAudioId();
        int runningLevel = controller->getSpeakLevel();
        int runningBalloon = shownBalloon(controller);
        ASSERT_GE(runningId, 0);
        // Counted after the running line has started, so a cut adds exactly one start and a
        // refusal adds none.
        std::size_t starts = speakStarts();
        // This has to empty the list of stopped ids as well: stopSpeak() above has cut the voice
        // of the round before, and the checks below expect just the running id or nothing.
        clearSounds();

        say(controller, c.request);

        if (c.cuts) {
            EXPECT_EQ(stoppedIds(), std::vector<int>{runningId}) << "the running voice is cut at once";
            EXPECT_EQ(speakStarts(), starts + 1);
            EXPECT_NE(controller->getCurrentAudioId(), runningId);
            EXPECT_EQ(controller->getSpeakLevel(), LEVEL.at(c.request));
        } else {
            EXPECT_TRUE(stoppedIds().empty());
            EXPECT_EQ(speakStarts(), starts);
            EXPECT_EQ(controller->getCurrentAudioId(), runningId);
            EXPECT_EQ(controller->getSpeakLevel(), runningLevel);
            EXPECT_EQ(shownBalloon(controller), runningBalloon);
        }
    }
}

TEST_F(SpeakControllerTest, ABottomLineReplacesAnOrdinaryLineInTheRedBalloon) {
    SpeakController* controller = makeController();
    controller->speakNormal();
    // Read before the bottom line starts, because from then on getCurrentAudioId() gives the new
    // voice.
    int normalVoice = controller->getCurrentAudioId();
    controller->speakBottom();
    EXPECT_EQ(shownBalloon(controller), 2);
    EXPECT_TRUE(logInOrder({"[Speak]通常セリフ",
                            "[Speak]ボイス強制停止 AudioID=[" + std::to_string(normalVoice) + "]",
                            "[Speak]深い時セリフ"}));
    EXPECT_EQ(controller->getFukidasi()->getLabel(Fukidasi::BALLOON_2)->getTextColor(),
              (mk::Color4B{255, 0, 0, 255}));
}

TEST_F(SpeakControllerTest, ReactionsCutAPassingChatAndTellItFirst) {
    SpeakController* controller = makeController();
    for (const char* kind : {"happy", "bottom", "cry"}) {
        SCOPED_TRACE(kind);
        controller->stopSpeak();
        // A chat may begin only from idle or from another chat, so this also proves that
        // stopSpeak() has cleared the line of the round before.
        ASSERT_TRUE(controller->checkPassing());
        controller->setPassing();
        ASSERT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_PASSING);
        clearRaised();
        clearLog();

        say(controller, kind);

        EXPECT_EQ(raisedCount("ce_CharaSpeakPassingStop"), 1);
        EXPECT_TRUE(logInOrder({"[speak]Passingしゃべり中止を通知", "[Speak]"}));
        EXPECT_LE(raisedAt("ce_CharaSpeakPassingStop"), logIndexOf("セリフ index="))
            << "told before the line";
    }
    // Without a passing chat nobody is told.
    controller->stopSpeak();
    clearRaised();
    controller->speakHappy();
    EXPECT_EQ(raisedCount("ce_CharaSpeakPassingStop"), 0);
    // An ordinary line waits for the chat to end.
    controller->stopSpeak();
    controller->setPassing();
    controller->speakNormal();
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_PASSING);
    EXPECT_EQ(shownBalloon(controller), 0);
}

TEST_F(SpeakControllerTest, CheckPassingAllowsIdleAndPassingOnly) {
    SpeakController* controller = makeController();
    // The "ended" row stands last because lines asked for after endSpeak() are not said, which
    // would spoil a speaking row behind it.
    const std::pair<const char*, bool> cases[] = {{"idle", true},   {"passing", true}, {"normal", false},
                                                  {"happy", false}, {"cry", false},    {"ended", false}};
    for (const auto& [state, allowed] : cases) {
        SCOPED_TRACE(state);
        controller->stopSpeak();
        // The state is a char pointer; wrapping it in a std::string compares the text instead of
        // the addresses.
        if (std::string(state) == "passing") {
            controller->setPassing();
        } else if (std::string(state) == "ended") {
            controller->endSpeak();
        } else if (std::string(state) != "idle") {
            say(controller, state);
        }
        clearLog();
        EXPECT_EQ(controller->checkPassing(), allowed);
        EXPECT_TRUE(
            logContains("Passingが可能かチェック[" + std::to_string(controller->getSpeakLevel()) + "]"));
    }
}

TEST_F(SpeakControllerTest, APassingCharacterGivingUpDoesNotCutTheMembersLine) {
    SpeakController* controller = makeController();
    controller->speakHappy();
    // Neither of these two calls may touch the level of the running happy line. If endPassing()
    // went to idle without looking, the bottom line below would start, since a level of 3 is
    // refused by 3 but not by idle.
    controller->setPassing();
    controller->endPassing();
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_REACTION);
    controller->speakBottom();
    EXPECT_EQ(logCount("[Speak]深い時セリフ"), 0u) << "the happy line still runs, so the bottom line waits";
}

TEST_F(SpeakControllerTest, NoLineTwiceInARowWithinAKind) {
    SpeakController* controller = makeController();
    ASSERT_EQ(controller->getWords(SpeakController::VOICE_NORMAL).size(), 4u);
    // No index is -1, so the first line has nothing to clash with.
    int last = -1;
    for (int i = 0; i < 40; ++i) {
        controller->speakNormal();
        int index = controller->getLastSpeakIndex();
        EXPECT_NE(index, last) << "line " << i;
        last = index;
        // Ends the line so that the next speakNormal() gets through. Without it the request would
        // be refused as one of equal level, and the old index would be read again.
        controller->speakFinish(0);
    }
    // If the draws are even, a repeat comes up one time in four. The chance that none of the 39
    // draws after the first meets one is 0.75 to the power of 39, about 1 in 75,000.
    EXPECT_GT(logCount("[セリフ被り防止ループ]"), 0u)
        << "forty draws of four lines meet a repeat now and then";
}

TEST_F(SpeakControllerTest, AChangeOfKindForgetsTheLastLine) {
    SpeakController* controller = makeController();
    int same = 0;
    for (int i = 0; i < 50; ++i) {
        // The indices are drawn directly, so no running line can refuse a request. The happy draw
        // in between wipes the memory of `first`, and the third draw may then equal it, about one
        // round in four. If the last normal index were kept, `same` would stay 0.
        int first = controller->getRandomSpeakIndex(SpeakController::VOICE_NORMAL);
        controller->getRandomSpeakIndex(SpeakController::VOICE_HAPPY);
        same += controller->getRandomSpeakIndex(SpeakController::VOICE_NORMAL) == first;
    }
    EXPECT_GT(same, 0) << "after a happy line a normal line may be the one said before it";
}

TEST_F(SpeakControllerTest, TwoLinesOfAKindAlternate) {
    // The lists are set before the controller is made. A controller that already exists needs
    // reloadTexts() to take up new ones, as the next test does.
    useWordLists(2);
    SpeakController* controller = makeController();
    controller->speakPain();
    int last = controller->getLastSpeakIndex();
    for (int i = 0; i < 10; ++i) {
        controller->stopSpeak();
        controller->speakPain();
        // With two lines, the one not said last is the sole choice left, so the indices 0 and 1
        // take turns.
        EXPECT_EQ(controller->getLastSpeakIndex(), 1 - last);
        last = controller->getLastSpeakIndex();
    }
}

TEST_F(SpeakControllerTest, ASingleLineIsSaidAgainAndNoLineMeansSilence) {
    useWordLists(1);
    SpeakController* controller = makeController();
    controller->speakNormal();
    controller->stopSpeak();
    // With a single line the rule against repeats has to give way, or a search for another index
    // could not end. The count of 0 below shows that the redraw loop is not entered at all.
    controller->speakNormal();
    EXPECT_EQ(controller->getLastSpeakIndex(), 0);
    EXPECT_EQ(shownText(controller), "wordsNormal 1");
    EXPECT_EQ(logCount("[セリフ被り防止ループ]"), 0u);

    useWordLists(0);
    controller->reloadTexts();
    controller->stopSpeak();
    clearSounds();
    clearRaised();
    // No stop is needed between the kinds here: a request without a line leaves the level at idle,
    // so it cannot block the next one.
    for (const auto& entry : SPEAK) {
        say(controller, entry.first);
    }
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_IDLE);
    EXPECT_EQ(shownBalloon(controller), 0);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_EQ(raisedCount("ce_FaceSpeakActionStart"), 0);
    EXPECT_EQ(logCount("[Speak]セリフがありません"), 7u);

    // A reaction with no line leaves a passing chat alone.
    controller->setPassing();
    // Happy would normally cut the chat. The controller must notice the empty list before it
    // raises the stop event, or the chat would be sent away for a line that never comes.
    controller->speakHappy();
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_PASSING);
    EXPECT_EQ(raisedCount("ce_CharaSpeakPassingStop"), 0);
}

// `endsAt` counts only when `voiceEnds` is false; otherwise the measured length of the copied
// sound gives the end.
struct EndCase {
    const char* name;
    const char* voice; // a built sound to copy, or null for a voice the device cannot play
    bool muted;
    bool voiceEnds;
    double endsAt; // when the voice does not end the line
};

TEST_F(SpeakControllerTest, ALineEndsWithItsVoiceOrItsTimer) {
    // A line ends with its voice or after 6 s, whichever comes first. A voice that cannot be
    // played leaves the 6 s as they are, while muted voices shorten the line to 2 s.
    const EndCase cases[] = {
        {"the voice ends first", SHORT_SOUND, false, true, 0},
        {"the timer ends first", LONG_SOUND, false, false, 6.0},
        {"voices muted", SHORT_SOUND, true, false, 2.0},
        {"no voice to play", nullptr, false, false, 6.0},
    };
    // Each case on a stage of its own: the sound device knows a file's length by its name.
    int stage = 0;
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        gdm()->setStageNum(++stage);
        char pattern[40];
        // The doubled percent sign survives this first formatting. Stage 2 gives
        // voice_mimi_normal0201%02d.mp3, and the field that is left takes the line number.
        std::snprintf(pattern, sizeof pattern, "voice_mimi_normal%02d01%%02d.mp3", stage);
        double seconds = 0;
        if (c.voice) {
            seconds = copyVoices(pattern, 4, c.voice);
        } else {
            writeBrokenVoices(pattern, 4);
        }
        // This checks the sounds, not the controller. A voice meant to end the line must be over
        // clearly before the 6 s timer, and one that must not end it has to last clearly longer or
        // be missing, with a length of 0. Muted voices need no check, as their length plays no
        // part.
        ASSERT_TRUE(c.muted ||
                    (c.voiceEnds ? seconds > 0.5 && seconds < 5.5 : seconds == 0 || seconds > 6.5));
        double endsAt = c.voiceEnds ? seconds : c.endsAt;
        gdm()->setVoiceMute(c.muted);
        SpeakController* controller = makeController();
        clearRaised();
        clearLog();

        controller->speakNormal();
        ASSERT_EQ(controller->getCurrentAudioId() >= 0, c.voice && !c.muted);
        // The line is looked at 0.1 s before its end and 0.1 s after it: for the 6 s timer, at 5.9
        // s and at 6.1 s.
        runSeconds(endsAt - 0.1);
        EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_ORDINARY);
        EXPECT_EQ(shownBalloon(controller), 1);
        runSeconds(0.2);
        EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_IDLE);
        EXPECT_EQ(shownBalloon(controller), 0);
        EXPECT_EQ(controller->getCurrentAudioId(), -1);
        EXPECT_EQ(raisedCount("ce_FaceSpeakActionStop"), 1);
        // Checked before the long run below, in which a voice that outlived its line may still
        // finish.
        EXPECT_EQ(logContains("[Speak]ボイス終了コールバック"), c.voiceEnds);
        runSeconds(20);
        EXPECT_EQ(raisedCount("ce_FaceSpeakActionStop"), 1) << "a line ends once";
        controller->removeFromParent();
    }
}

TEST_F(SpeakControllerTest, AVoiceThatOutlivedItsLineDoesNotEndTheNextLine) {
    double oldLength = copyVoices("voice_mimi_normal0101%02d.mp3", 4, LONGISH_SOUND);
    // The pain voice has to outlast its own timer too, or its end could finish the line before the
    // last check and hide which of the two did it.
    double painLength = copyVoices("voice_mimi_pain0101%02d.mp3", 3, LONG_SOUND);
    ASSERT_GT(oldLength, 8.0) << "the old voice outlives its line's timer";
    ASSERT_GT(painLength, 8.0) << "the pain voice outlives its line's timer";
    SpeakController* controller = makeController();
    controller->speakNormal();
    int oldVoice = controller->getCurrentAudioId();
    runSeconds(6.1);
    ASSERT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_IDLE) << "the timer ended the line";
    // The next line starts 2 s before the old voice ends and runs 6 s.
    double painStart = oldLength - 2.0;
    // With an old voice of 10 s, its line ends at 6 s, the pain line starts at 8 s and the old
    // voice runs out at 10 s. The checks follow at 10.2 s, and again at 14.2 s, just after the
    // pain line's timer at 14 s.
    runSeconds(painStart - 6.1);
    controller->speakPain();
    std::string painText = shownText(controller);

    runSeconds(2.2);
    // The old voice's callback does arrive, but its id is not that of the current voice, so it
    // must leave the pain line alone. The one stop event counted so far came from the timer at 6
    // s.
    EXPECT_TRUE(logContains("[Speak]ボイス終了コールバック AudioID=[" + std::to_string(oldVoice) + "]"));
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_ORDINARY);
    EXPECT_EQ(shownText(controller), painText);
    EXPECT_EQ(raisedCount("ce_FaceSpeakActionStop"), 1);

    runSeconds(4.0); // the pain line's own timer, 6 s after it began
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_IDLE);
    EXPECT_EQ(raisedCount("ce_FaceSpeakActionStop"), 2);
}

TEST_F(SpeakControllerTest, StopSpeakCutsTheLineAndItsTimer) {
    copyVoices("voice_mimi_normal0101%02d.mp3", 4, LONG_SOUND);
    SpeakController* controller = makeController();
    controller->speakNormal();
    int voice = controller->getCurrentAudioId();
    controller->stopSpeak();
    EXPECT_EQ(stoppedIds(), std::vector<int>{voice});
    EXPECT_TRUE(logContains("[Speak]ボイス強制停止 AudioID=[" + std::to_string(voice) + "]"));
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_IDLE);
    EXPECT_EQ(shownBalloon(controller), 0);
    // 7 s go past the 6 s timer. The count of 0 also shows that stopSpeak() itself does not tell
    // the face that the line is over, unlike a line that ends by voice or timer.
    runSeconds(7);
    EXPECT_EQ(raisedCount("ce_FaceSpeakActionStop"), 0) << "no timer is left to end a line";

    // It also sends a passing chat away, so that idle is really idle.
    controller->setPassing();
    controller->stopSpeak();
    EXPECT_EQ(raisedCount("ce_CharaSpeakPassingStop"), 1);
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_IDLE);
}

TEST_F(SpeakControllerTest, AfterEndSpeakNothingIsSaidAgain) {
    copyVoices("voice_mimi_happy0101%02d.mp3", 3, LONG_SOUND);
    SpeakController* controller = makeController();
    controller->speakHappy();
    int voice = controller->getCurrentAudioId();
    controller->endSpeak();
    EXPECT_EQ(stoppedIds(), std::vector<int>{voice});
    EXPECT_TRUE(logContains("[Speak]ボイス強制停止 AudioID=[" + std::to_string(voice) + "]"));
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_ENDED);
    EXPECT_EQ(shownBalloon(controller), 0);

    clearSounds();
    // The three rounds take 9 s together, longer than the 6 s timer of the happy line that was
    // cut, so a timer left running would show up as a stop event.
    for (int round = 0; round < 3; ++round) {
        for (const auto& entry : SPEAK) {
            say(controller, entry.first);
        }
        EXPECT_FALSE(controller->checkPassing());
        controller->setPassing();
        controller->endPassing();
        runSeconds(3);
        EXPECT_EQ(shownBalloon(controller), 0);
    }
    EXPECT_EQ(controller->getSpeakLevel(), SpeakController::LEVEL_ENDED);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_EQ(raisedCount("ce_FaceSpeakActionStop"), 0);
}

TEST_F(SpeakControllerTest, DestroyingTheControllerStopsItsVoice) {
    copyVoices("voice_mimi_cry01%02d.mp3", 3, LONG_SOUND);
    SpeakController* controller = makeController();
    controller->speakCry();
    int voice = controller->getCurrentAudioId();
    ASSERT_GE(voice, 0);
    // The cry is still being said at this point, so its voice must be cut along with the
    // controller.
    controller->removeFromParent();
    runFrames(1); // the controller was made in this frame: the frame's end lets go of it
    EXPECT_EQ(stoppedIds(), std::vector<int>{voice});
}

TEST_F(SpeakControllerTest, AVoiceOutlivingTheControllerFindsNobodyToCall) {
    copyVoices("voice_mimi_normal0101%02d.mp3", 4, LONG_SOUND);
    SpeakController* controller = makeController();
    controller->speakNormal();
    // In contrast to the test above, the line is over after 6 s, so the controller no longer has a
    // voice of its own to cut and removing it stops nothing.
    runSeconds(6.5); // the line has ended; its voice plays on
    controller->removeFromParent();
    runFrames(1);
    EXPECT_TRUE(stoppedIds().empty());
    // Gives the voice time to run out. Its callback must not reach the removed controller, and the
    // absent log line shows that it did not.
    runSeconds(15);
    EXPECT_FALSE(logContains("[Speak]ボイス終了コールバック"));
}

} // namespace
