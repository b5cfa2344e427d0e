/*
 * Checks the game's music and sound effect calls against a simulated backend that records every
 * play, stop, pause and resume. The engine remembers the id of one music track, which getBgmId()
 * returns and which is negative when there is none; effects instead hand their id to the caller.
 * The mute switches live in the data manager, so tests set them there and then look at which calls
 * reached the backend. Muting holds back music, while effects play regardless.
 */
#include "audio/AudioEngineMN.h"

#include "data/GameDM.h"
#include "mk/audio/AudioEngine.h"
#include "mk_test/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<mk::SimulatedAudioBackend::Call>;

class AudioEngineMNTest : public mk_test::GameTest {
protected:
    // The recorded calls of one kind ("play", "stop", "pause", "resume").
    Calls callsOf(const std::string& op) {
        // Keeps the order of recording and reaches back to the last clearSounds(), so tests may
        // pick a call by its index.
        Calls found;
        for (const auto& call : audio().calls()) {
            if (call.op == op) {
                found.push_back(call);
            }
        }
        return found;
    }
};

// The member pointer fits only methods that take and return nothing. seCrossing() returns an id,
// so it has a test of its own.
struct Cue {
    const char* name;
    void (AudioEngineMN::*play)();
    const char* file;
    bool music;
};

// File names do not follow the method names strictly: seMenu01 plays se_menu01.mp3, but seMenu02
// plays se_menu_2.mp3. The last column decides both whether looping is expected and whether the
// music id is checked.
const Cue CUES[] = {
    {"bgmTitle", &AudioEngineMN::bgmTitle, "bgm_title.mp3", true},
    {"bgmMain", &AudioEngineMN::bgmMain, "bgm_main.mp3", true},
    {"bgmHappy", &AudioEngineMN::bgmHappy, "bgm_happy.mp3", true},
    {"bgmTreasure", &AudioEngineMN::bgmTreasure, "bgm_tresure.mp3", true},
    {"seMenu01", &AudioEngineMN::seMenu01, "se_menu01.mp3", false},
    {"seMenu02", &AudioEngineMN::seMenu02, "se_menu_2.mp3", false},
    {"seNazo", &AudioEngineMN::seNazo, "se_wibble.mp3", false},
    {"seHit", &AudioEngineMN::seHit, "se_seikai.mp3", false},
    {"seCount", &AudioEngineMN::seCount, "se_count.mp3", false},
    {"seMimiget", &AudioEngineMN::seMimiget, "se_bom.mp3", false},
    {"seFall", &AudioEngineMN::seFall, "se_fall.mp3", false},
    {"seEscape", &AudioEngineMN::seEscape, "se_escape.mp3", false},
    {"seGetNew", &AudioEngineMN::seGetNew, "se_announce.mp3", false},
    {"seGetNormal", &AudioEngineMN::seGetNormal, "se_get_5.mp3", false},
    {"seItemPo", &AudioEngineMN::seItemPo, "se_itempo.mp3", false},
    {"seBtnMya", &AudioEngineMN::seBtnMya, "se_mya.mp3", false},
    {"sePika1", &AudioEngineMN::sePika1, "se_decide1.mp3", false},
    {"sePika2", &AudioEngineMN::sePika2, "se_decide2.mp3", false},
    {"seMimigePiyo", &AudioEngineMN::seMimigePiyo, "se_mimigepiyo.mp3", false},
};

TEST_F(AudioEngineMNTest, EveryCuePlaysItsFileMusicLoopedEffectsOnceAtFullVolume) {
    for (const Cue& cue : CUES) {
        SCOPED_TRACE(cue.name);
        clearSounds();
        (gam()->*cue.play)();
        // From the second music row on, the previous track is stopped too, so only the play calls
        // are counted.
        Calls plays = callsOf("play");
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(playedSounds(), std::vector<std::string>{cue.file});
        EXPECT_EQ(plays[0].loop, cue.music);
        EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
        if (cue.music) {
            EXPECT_EQ(gam()->getBgmId(), plays[0].id);
        }
    }
}

TEST_F(AudioEngineMNTest, CrossingBellPlaysOnceAndHandsBackTheIdThatStopsIt) {
    const int bell = gam()->seCrossing();

    Calls plays = callsOf("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"se_crossing.mp3"});
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
    EXPECT_EQ(bell, plays[0].id);

    gam()->stopSe(bell);
    EXPECT_FALSE(mk::AudioEngine::getInstance().isActive(bell));
}

TEST_F(AudioEngineMNTest, NewMusicStopsThePreviousTrackFirst) {
    gam()->bgmTitle();
    int title = gam()->getBgmId();
    ASSERT_GE(title, 0);
    // Removes the lines of the title music, so that the order checked below is that of the change
    // of tracks alone.
    clearLog();

    gam()->bgmMain();

    EXPECT_TRUE(logInOrder({"BGMSTOP", "BGM開始"}));
    ASSERT_EQ(callsOf("stop").size(), 1u);
    EXPECT_EQ(callsOf("stop")[0].id, title);
    EXPECT_FALSE(mk::AudioEngine::getInstance().isActive(title));
    EXPECT_TRUE(mk::AudioEngine::getInstance().isActive(gam()->getBgmId()));
    EXPECT_NE(gam()->getBgmId(), title);
}

TEST_F(AudioEngineMNTest, MutedMusicLeavesThePlayingTitleMusicUntouched) {
    gam()->bgmTitle();
    int title = gam()->getBgmId();
    // Switching music off does not stop the running track by itself. bgmMain() must then do
    // nothing at all, not even stop the old track, or the title would fall silent with nothing in
    // its place.
    gdm()->setBGMMute(true);
    clearLog();

    gam()->bgmMain();

    EXPECT_EQ(playedSounds(), std::vector<std::string>{"bgm_title.mp3"});
    EXPECT_TRUE(callsOf("stop").empty());
    EXPECT_EQ(gam()->getBgmId(), title);
    EXPECT_TRUE(mk::AudioEngine::getInstance().isActive(title));
    EXPECT_FALSE(logContains("BGM開始"));
}

TEST_F(AudioEngineMNTest, MusicStoppedInTheBackgroundIsNotResumedInTheForeground) {
    gam()->bgmMain();
    gam()->pauseBgm(); // to the background
    gdm()->setBGMMute(true);
    gam()->stopBgm();   // the settings switch music off
    gam()->resumeBgm(); // back to the foreground

    EXPECT_TRUE(callsOf("resume").empty());
    // Muting alone would also hold back the resume, so this id is what proves that stopBgm()
    // dropped the paused track.
    EXPECT_EQ(gam()->getBgmId(), -1);
    EXPECT_TRUE(logContains("BGMSTOP"));
}

TEST_F(AudioEngineMNTest, PausedMusicResumesOnlyWhileMusicIsOn) {
    gam()->bgmMain();
    int id = gam()->getBgmId();
    gam()->pauseBgm();
    ASSERT_EQ(callsOf("pause").size(), 1u);
    EXPECT_EQ(callsOf("pause")[0].id, id);

    gdm()->setBGMMute(true);
    // A resume refused because of muting must not use up the pause: the same track has to resume
    // once music is on again.
    gam()->resumeBgm();
    EXPECT_TRUE(callsOf("resume").empty());

    gdm()->setBGMMute(false);
    gam()->resumeBgm();
    ASSERT_EQ(callsOf("resume").size(), 1u);
    EXPECT_EQ(callsOf("resume")[0].id, id);
}

TEST_F(AudioEngineMNTest, EffectsPlayEvenWithSoundEffectsMuted) {
    gdm()->setSEMute(true);
    gdm()->setBGMMute(true);
    gdm()->setVoiceMute(true);
    gam()->seHit();
    int id = gam()->playSe("se_count.mp3", false, 0.5f);

    EXPECT_GE(id, 0);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"se_seikai.mp3", "se_count.mp3"}));
    EXPECT_FLOAT_EQ(callsOf("play")[1].volume, 0.5f);
}

TEST_F(AudioEngineMNTest, MusicThatCannotPlayLeavesNothingToStopPauseOrResume) {
    // The music cannot be played, so the id stays negative. The recorded calls are not cleared
    // afterwards, so the empty list below covers this attempt too.
    gam()->playBgm("bgm_none.mp3", true);
    EXPECT_LT(gam()->getBgmId(), 0);
    clearLog();

    gam()->pauseBgm();
    gam()->resumeBgm();
    gam()->stopBgm();

    EXPECT_TRUE(audio().calls().empty());
    EXPECT_FALSE(logContains("BGMSTOP"));
}

TEST_F(AudioEngineMNTest, StoppedEffectLogsAndNeverReportsItsEnd) {
    int stopped = gam()->playSe("se_count.mp3", false, 1.0f);
    // The same sound played twice gives two ids. This one runs to its end and shows that end
    // callbacks do arrive, so the silence of the stopped one means something.
    int finished = gam()->playSe("se_count.mp3", false, 1.0f);
    std::vector<int> ends;
    gam()->setFinishCallback(stopped, [&](int id, const std::string&) { ends.push_back(id); });
    gam()->setFinishCallback(finished, [&](int id, const std::string&) { ends.push_back(id); });

    gam()->stopSe(stopped);
    // Waits for the length of the sound plus a margin, long enough for both ends to be reported.
    runSeconds(audio().durationOf(std::string(MIMI_CONTENT_DIR) + "/se_count.mp3") + 0.2);

    EXPECT_TRUE(logContains("SE STOP"));
    EXPECT_EQ(ends, std::vector<int>{finished});
}

} // namespace
