/*
 * Checks which voice file each VoiceManager call plays, what it logs and what it returns, both
 * with voices on and muted. A table of sample calls, shared by the first two tests, pairs
 * arguments with the expected file name and log line. The later tests follow the title call, which
 * picks its file from a counter in the data manager, then advances and saves that counter. Voices
 * are given their content through provideSound() where a test needs them to be playable.
 */
#include "audio/VoiceManager.h"

#include "data/GameDM.h"
#include "mk/files/PropertyList.h"
#include "mk_test/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class VoiceManagerTest : public mk_test::GameTest {
protected:
    // Puts a playable sound under `name` in the test's content folder, so that a file the generated
    // content lacks can still be heard.
    void provideSound(const std::string& name) {
        // Without the overwrite option copy_file() would throw when the name already exists in the
        // folder.
        std::filesystem::copy_file(std::string(MIMI_CONTENT_DIR) + "/se_count.mp3", contentDir() + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Reads the file on disk and not the data manager, so it shows that the counter was really
    // saved. The value is compared as text.
    std::string savedTitleCallCount() const {
        auto saved = mk::PropertyList::readFile(writableDir() + "Mimi_data_game");
        EXPECT_TRUE(saved.ok);
        return saved.root["TitleCallCount"].asString();
    }
};

// Every call is wrapped to return an id, so that one loop can run all of them.
struct Line {
    const char* call;
    std::function<int(VoiceManager&)> play;
    const char* file;
    const char* log;
};

// Numbers in file names are padded to two digits each: playMimiNormal(3, 2, 11) asks for 030211,
// and playMimiCry(7, 1), which has no area, for 0701. The table is built once, on the first call.
const std::vector<Line>& lines() {
    static const std::vector<Line> table = {
        {"playMimiNormal(3, 2, 11)", [](VoiceManager& v) { return v.playMimiNormal(3, 2, 11); },
         "voice_mimi_normal030211.mp3", "[Voice]通常セリフ：[3]-[2] index=[11]"},
        {"playMimiStandBy(1, 1, 2)", [](VoiceManager& v) { return v.playMimiStandBy(1, 1, 2); },
         "voice_mimi_standby010102.mp3", "[Voice]開始セリフ：[1]-[1] index=[2]"},
        {"playMimiBottom(5, 2, 1)", [](VoiceManager& v) { return v.playMimiBottom(5, 2, 1); },
         "voice_mimi_bottom050201.mp3", "[Voice]奧すぎセリフ：[5]-[2] index=[1]"},
        {"playMimiFail(2, 1, 3)", [](VoiceManager& v) { return v.playMimiFail(2, 1, 3); },
         "voice_mimi_fail020103.mp3", "[Voice]失敗セリフ：[2]-[1] index=[3]"},
        {"playMimiHappy(7, 2, 4)", [](VoiceManager& v) { return v.playMimiHappy(7, 2, 4); },
         "voice_mimi_happy070204.mp3", "[Voice]花畑セリフ：[7]-[2] index=[4]"},
        {"playMimiPain(4, 1, 10)", [](VoiceManager& v) { return v.playMimiPain(4, 1, 10); },
         "voice_mimi_pain040110.mp3", "[Voice]痛いセリフ：[4]-[1] index=[10]"},
        {"playMimiCry(7, 1)", [](VoiceManager& v) { return v.playMimiCry(7, 1); }, "voice_mimi_cry0701.mp3",
         "[Voice]絶叫セリフ：[7] index=[1]"},
        {"PlayPassing(6, 3, 2)", [](VoiceManager& v) { return v.PlayPassing(6, 3, 2); },
         "voice_passing060302.mp3", "[Voice]通りすがりセリフ：[6]->[3] Area[2]"},
        {"playStartIntro(2, 2)",
         [](VoiceManager& v) {
             // Returns nothing, so the wrapper answers 0, which passes the check for a valid id.
             v.playStartIntro(2, 2);
             return 0;
         },
         "voice_start0202.mp3", "[Voice]自己紹介ボイス[2][2]"},
        {"playTitleCallPer(8, 1)", [](VoiceManager& v) { return v.playTitleCallPer(8, 1); },
         "voice_title0801.mp3", "[Voice]タイトルコール[8][1]"},
    };
    return table;
}

TEST_F(VoiceManagerTest, EveryPatternPlaysItsFileAndLogsItsLine) {
    for (const Line& line : lines()) {
        SCOPED_TRACE(line.call);
        provideSound(line.file);
        clearSounds();
        clearLog();
        int id = line.play(*gvm());
        EXPECT_GE(id, 0);
        EXPECT_EQ(playedSounds(), std::vector<std::string>{line.file});
        EXPECT_TRUE(logContains(line.log));
    }
}

TEST_F(VoiceManagerTest, MutedVoicesPlayNothingAndReturnMinusOne) {
    gdm()->setVoiceMute(true);
    // A value that is neither the start nor an end of the cycle, so a muted title call that still
    // advanced the counter would be noticed.
    gdm()->setTitleCallCount(3);
    for (const Line& line : lines()) {
        // The files exist, so the silence below comes from muting and not from missing content.
        provideSound(line.file);
    }
    for (const Line& line : lines()) {
        if (std::string(line.call).rfind("playTitleCallPer", 0) == 0 ||
            std::string(line.call).rfind("playStartIntro", 0) == 0) {
            continue; // one is never muted (its caller checks), the other returns nothing
        }
        SCOPED_TRACE(line.call);
        EXPECT_EQ(line.play(*gvm()), -1);
    }
    gvm()->playStartIntro(2, 2);
    EXPECT_EQ(gvm()->playTitleCall(), -1);
    EXPECT_EQ(gvm()->playVoice("voice_start0202.mp3"), -1);

    EXPECT_TRUE(playedSounds().empty());
    EXPECT_EQ(gdm()->getTitleCallCount(), 3);
}

TEST_F(VoiceManagerTest, AMissingVoiceFileGivesANegativeId) {
    // The name is still built from the numbers given, here 070299; only the lookup of the file
    // fails.
    EXPECT_LT(gvm()->playMimiNormal(7, 2, 99), 0);
    EXPECT_TRUE(logContains("missing content: voice_mimi_normal070299.mp3"));
}

TEST_F(VoiceManagerTest, TitleCallByCounterAndTheCounterSavedAfterIt) {
    struct Case {
        int count;
        const char* file;
        int next;
    };
    // Count 0 plays 0801. Counts 1 to 14 run through members 1 to 7 twice: count 8 is member 1 in
    // variant 2, file 0102, and count 14 is member 7, file 0702, after which the counter returns
    // to 0. Negative counts play 0801 as well and still move up by one, so -5 becomes -4.
    const Case cases[] = {
        {0, "voice_title0801.mp3", 1},   {1, "voice_title0101.mp3", 2},  {7, "voice_title0701.mp3", 8},
        {8, "voice_title0102.mp3", 9},   {14, "voice_title0702.mp3", 0}, {-1, "voice_title0801.mp3", 0},
        {-5, "voice_title0801.mp3", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        gdm()->setTitleCallCount(c.count);
        clearSounds();
        int id = gvm()->playTitleCall();
        EXPECT_GE(id, 0);
        EXPECT_EQ(playedSounds(), std::vector<std::string>{c.file});
        EXPECT_EQ(gdm()->getTitleCallCount(), c.next);
        EXPECT_EQ(savedTitleCallCount(), std::to_string(c.next));
    }
}

TEST_F(VoiceManagerTest, ACounterAbove14SilencesTheTitleCallAndStays) {
    gdm()->setTitleCallCount(15);
    EXPECT_EQ(gvm()->playTitleCall(), -1);
    // The counter does not move on an error, so a second call fails in the same way and logs its
    // line again.
    EXPECT_EQ(gvm()->playTitleCall(), -1);

    EXPECT_TRUE(playedSounds().empty());
    EXPECT_EQ(logCount("タイトルコールエラー不正なカウント[15]"), 2u);
    EXPECT_EQ(gdm()->getTitleCallCount(), 15);
}

TEST_F(VoiceManagerTest, FifteenStartsCycleThroughEveryTitleCall) {
    // One call of 0801 plus two variants of seven members make fifteen files, and the sixteenth
    // start begins the cycle again.
    std::vector<std::string> expected = {"voice_title0801.mp3"};
    for (int variant = 1; variant <= 2; ++variant) {
        for (int member = 1; member <= 7; ++member) {
            expected.push_back("voice_title0" + std::to_string(member) + "0" + std::to_string(variant) +
                               ".mp3");
        }
    }
    expected.push_back("voice_title0801.mp3");

    for (int start = 0; start < 16; ++start) {
        gvm()->playTitleCall();
    }

    EXPECT_EQ(playedSounds(), expected);
    // After fifteen starts the counter is back at 0, and the sixteenth moves it to 1.
    EXPECT_EQ(gdm()->getTitleCallCount(), 1);
}

} // namespace
