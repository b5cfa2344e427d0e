/*
 * Exercises GameDM through real save files in a temporary writable folder: a test starts a store,
 * changes it through its setters, and then looks at the getters, the log or the bytes on disk.
 * Files are read back in two ways, with the engine's own property-list reader and with plain
 * pugixml, so that a shared mistake in writing and reading would still show. Seeded files must be
 * written before start(), because that is when the store reads them. A second start() lets go of
 * the previous store, so a reference from an earlier start() must not be used after it.
 */
#include "StoreFolder.h"

#include "data/SaveKeys.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace keys = SaveKeys;
using mk::Value;
using mk::ValueMap;
using mk::ValueVector;

// Adds nothing to the fixture. It gives these tests their own suite name and serves as the base of
// the parameterized suite below.
class SaveStore : public StoreFolder {};

// Checks that a key holds an array of exactly `count` elements with the same tag and text. Plist
// booleans carry their value in the tag, so for them `element` is "false" and `text` is empty.
void expectArrayOf(const PlainPlist& file, const char* key, const char* element, const char* text,
                   int count) {
    pugi::xml_node array = file.value(key);
    // A missing key gives a null node whose name is "", so it fails here too. The ASSERT leaves
    // only this helper; the calling test carries on.
    ASSERT_STREQ(array.name(), "array") << key;
    int seen = 0;
    for (pugi::xml_node item = array.first_child(); item; item = item.next_sibling()) {
        EXPECT_STREQ(item.name(), element) << key << "[" << seen << "]";
        EXPECT_STREQ(item.text().get(), text) << key << "[" << seen << "]";
        ++seen;
    }
    EXPECT_EQ(seen, count) << key;
}

// Most numbers in the save are stored as strings, so the tag is checked as well as the text.
void expectString(const PlainPlist& file, const char* key, const char* text) {
    EXPECT_STREQ(file.value(key).name(), "string") << key;
    EXPECT_STREQ(file.value(key).text().get(), text) << key;
}

TEST_F(SaveStore, FirstStartWritesBothFilesWithEveryDefault) {
    GameDM& store = start();

    PlainPlist main(savePath(keys::MAIN_FILE));
    PlainPlist game(savePath(keys::GAME_FILE));
    ASSERT_TRUE(main.loaded());
    ASSERT_TRUE(game.loaded());
    // The key counts catch extra keys that the lists below would not notice: 15 strings and 2
    // arrays here, 6 strings and 4 arrays in the game file.
    EXPECT_EQ(main.keyCount(), 17);
    EXPECT_EQ(game.keyCount(), 10);
    const std::pair<const char*, const char*> mainStrings[] = {
        {"DBVersion", "7"},     {"InitializePlay", "0"}, {"PlayStageNum", "1"}, {"PlayAreaNum", "1"},
        {"StageGuide", "0"},    {"GuideCount", "3"},     {"ShowManual", "0"},   {"TrGuideCount", "3"},
        {"VibeOnOff", "1"},     {"BgmMute", "0"},        {"SeMute", "0"},       {"VoiceMute", "0"},
        {"CureItemCount", "0"}, {"MimikakiNo", "0"},     {"ReviewStatus", "0"},
    };
    for (const auto& [key, text] : mainStrings) {
        expectString(main, key, text);
    }
    expectArrayOf(main, "StageClear", "integer", "0", 7);
    expectArrayOf(main, "StageUnlock", "false", "", 7);
    const std::pair<const char*, const char*> gameStrings[] = {
        {"KusoTime", "0"},     {"MimiPain", "0"}, {"CureTime", "0"},
        {"TotalKusoAll", "0"}, {"BestKuso", "0"}, {"TitleCallCount", "0"},
    };
    for (const auto& [key, text] : gameStrings) {
        expectString(game, key, text);
    }
    expectArrayOf(game, "TotalKusoStage", "string", "0", 7);
    // Lists of 14 hold one element for each of 2 areas in 7 stages; lists of 7 hold one for each
    // stage.
    expectArrayOf(game, "ItemGet", "integer", "0", 14);
    expectArrayOf(game, "MimigeGet", "false", "", 14);
    expectArrayOf(game, "ItemUnlock", "integer", "0", 7);

    EXPECT_TRUE(logContains("Data Save:[Success]:" + savePath(keys::MAIN_FILE)));
    EXPECT_TRUE(logContains("Data Save:[Success]:" + savePath(keys::GAME_FILE)));
    // The version line is logged when a stored version is read, and on a first start there is
    // none.
    EXPECT_FALSE(logContains("DBバージョン"));
    EXPECT_EQ(store.getDBVersion(), 7);
    // The file holds "0" while the getter gives 1: this number is stored counting from zero and
    // handed out counting from one.
    EXPECT_EQ(store.getMimikakiNo(), 1);
    EXPECT_TRUE(store.isVibeOn());
    EXPECT_FALSE(store.isBGMMute());
    EXPECT_FALSE(store.isSEMute());
    EXPECT_FALSE(store.isVoiceMute());
    EXPECT_EQ(store.getStageNum(), 1);
    EXPECT_EQ(store.getAreaNum(), 1);
    EXPECT_TRUE(store.isCharaShow());
}

TEST_F(SaveStore, FilesAreReadableByAStandardPlistReader) {
    if (!std::filesystem::exists("/usr/bin/python3")) {
        GTEST_SKIP() << "no /usr/bin/python3";
    }
    start().setTotalKusoAll(5000000000LL);
    // A failed assert makes Python exit with a nonzero status, which is what the check on
    // std::system sees. The paths go in as quoted arguments, so spaces in them do no harm.
    std::string command = "/usr/bin/python3 -c \"import plistlib,sys\n"
                          "m=plistlib.load(open(sys.argv[1],'rb'))\n"
                          "g=plistlib.load(open(sys.argv[2],'rb'))\n"
                          "assert m['DBVersion']=='7' and m['StageUnlock']==[False]*7, m\n"
                          "assert g['ItemGet']==[0]*14 and g['TotalKusoStage']==['0']*7, g\" '" +
                          savePath(keys::MAIN_FILE) + "' '" + savePath(keys::GAME_FILE) + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(SaveStore, CharacterShowFlagIsNeverSaved) {
    GameDM& store = start();
    store.setCharaShow(false);
    EXPECT_FALSE(store.isCharaShow());
    store.saveDataAll();
    EXPECT_EQ(bytesOf(keys::MAIN_FILE).find("Chara"), std::string::npos);
    // The flag lives only in memory, so a new store shows the character again although the old one
    // had it hidden.
    EXPECT_TRUE(start().isCharaShow());
}

TEST_F(SaveStore, OnlyFilesThatChangedAreWrittenAgain) {
    GameDM& store = start();
    // Counts successful writes of one file since the last clearLog(), so the numbers below add up
    // from step to step.
    auto writes = [this](const char* name) { return logCount("Data Save:[Success]:" + savePath(name)); };
    clearLog();
    store.saveChangedData();
    EXPECT_EQ(writes(keys::MAIN_FILE) + writes(keys::GAME_FILE), 0u) << "both files are as written";

    store.setVibeOn(false);
    store.saveChangedData();
    EXPECT_EQ(writes(keys::MAIN_FILE), 1u);
    EXPECT_EQ(writes(keys::GAME_FILE), 0u);

    // The value goes 0, 30, 0 with no save in between. A store that merely marked itself dirty in
    // the setter would write here; the test demands a comparison with what is on disk.
    store.setMimiPain(30);
    store.setMimiPain(0);
    store.saveChangedData();
    EXPECT_EQ(writes(keys::GAME_FILE), 0u) << "a value set back to what is on disk is no change";

    store.setTotalKusoStage(3, 5000000000LL);
    store.saveChangedData();
    EXPECT_EQ(writes(keys::GAME_FILE), 1u);
    // Still 1 from the vibration change above: saving the game file must not write the main file
    // again.
    EXPECT_EQ(writes(keys::MAIN_FILE), 1u);

    GameDM& again = start();
    EXPECT_FALSE(again.isVibeOn());
    EXPECT_EQ(again.getTotalKusoStage(3), 5000000000LL);
    clearLog();
    again.saveChangedData();
    EXPECT_EQ(writes(keys::MAIN_FILE) + writes(keys::GAME_FILE), 0u) << "what was read is what is on disk";
}

struct VersionCase {
    const char* version;
    // The number expected from reading `version` as an integer, as it appears in the log line.
    int number;
    // True if the saved values survive the start, false if both files go back to defaults.
    bool loads;
};

class SaveStoreVersion : public SaveStore, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SaveStoreVersion, OldVersionsResetAndCurrentOnesLoad) {
    const VersionCase& c = GetParam();
    // Seeded before start(), with values that differ from the defaults, so a load and a reset
    // cannot be mistaken for each other.
    writeSave(keys::MAIN_FILE, {{keys::DB_VERSION, Value(c.version)},
                                {keys::PLAY_STAGE_NUM, Value("5")},
                                {keys::CURE_ITEM_COUNT, Value("4")},
                                {"OldLayoutKey", Value("kept")}});
    writeSave(keys::GAME_FILE, {{keys::MIMI_PAIN, Value("40")}, {keys::TOTAL_KUSO_ALL, Value("5000000000")}});

    GameDM& store = start();

    EXPECT_TRUE(logContains("DBバージョン:[" + std::to_string(c.number) + "]"));
    if (c.loads) {
        EXPECT_EQ(store.getDBVersion(), c.number);
        EXPECT_EQ(store.getStageNum(), 5);
        EXPECT_EQ(store.getCureItemCount(), 4);
        EXPECT_EQ(store.getMimiPain(), 40);
        EXPECT_EQ(store.getTotalKusoAll(), 5000000000LL);
        // Loading must not write anything, so the version text stays as it was found, even "8" or
        // " 7 ".
        EXPECT_FALSE(logContains("Data Save:"));
        EXPECT_EQ(readSave(keys::MAIN_FILE)[keys::DB_VERSION], Value(c.version));
    } else {
        EXPECT_EQ(store.getDBVersion(), 7);
        EXPECT_EQ(store.getStageNum(), 1);
        EXPECT_EQ(store.getCureItemCount(), 0);
        EXPECT_EQ(store.getMimiPain(), 0);
        EXPECT_EQ(store.getTotalKusoAll(), 0);
        ValueMap main = readSave(keys::MAIN_FILE);
        EXPECT_EQ(main[keys::DB_VERSION], Value("7"));
        EXPECT_EQ(main[keys::PLAY_STAGE_NUM], Value("1"));
        // A reset writes over the old dictionary; keys of an older layout stay in it.
        EXPECT_EQ(main["OldLayoutKey"], Value("kept"));
        // The game file has no version of its own; it is reset along with the main file and grows
        // from the 2 seeded keys to the full 10.
        EXPECT_EQ(readSave(keys::GAME_FILE).size(), 10u);
        EXPECT_EQ(readSave(keys::GAME_FILE)[keys::MIMI_PAIN], Value("0"));
    }
}

// The boundary is 7: lower numbers reset, 7 and above load. Text that is no number counts as 0 and
// resets, while blanks around the number are ignored.
INSTANTIATE_TEST_SUITE_P(Versions, SaveStoreVersion,
                         ::testing::Values(VersionCase{"6", 6, false}, VersionCase{"0", 0, false},
                                           VersionCase{"-3", -3, false}, VersionCase{"abc", 0, false},
                                           VersionCase{"7", 7, true}, VersionCase{"8", 8, true},
                                           VersionCase{" 7 ", 7, true}));

// A main file without keys gets its defaults, but unlike an old version it leaves the game file
// alone.
TEST_F(SaveStore, AnEmptyMainFileResetsOnlyItself) {
    writeSave(keys::MAIN_FILE, {});
    writeSave(keys::GAME_FILE, {{keys::MIMI_PAIN, Value("40")}});
    GameDM& store = start();
    EXPECT_FALSE(logContains("DBバージョン"));
    EXPECT_EQ(store.getMimiPain(), 40);
    EXPECT_EQ(readSave(keys::MAIN_FILE).size(), 17u);
    EXPECT_EQ(readSave(keys::GAME_FILE)[keys::MIMI_PAIN], Value("40"));
}

TEST_F(SaveStore, ValuesRoundTripThroughTheFiles) {
    GameDM& first = start();
    first.setTotalKusoAll(5000000000LL);
    first.setTotalKusoStage(3, 999999999999999LL);
    // One more than the largest signed 32-bit value, so a total squeezed through an int would come
    // back wrong.
    first.setTotalKusoStage(7, 2147483648LL);
    first.setMimikakiNo(3);
    first.setStageNum(4);
    first.setAreaNum(2);
    first.setBGMMute(true);
    first.setVibeOn(false);
    first.setTime(1767000000);
    first.setBestKuso(50000000);
    first.setShowManual(2, true);
    first.setStageClear(5, 3);
    first.setStageUnlock(5, true);
    first.setItemUnlock(6, 11);
    first.saveDataAll();

    ValueMap game = readSave(keys::GAME_FILE);
    EXPECT_EQ(game[keys::TOTAL_KUSO_ALL], Value("5000000000"));
    // Stages count from 1 and list elements from 0, so stage 3 is element 2.
    EXPECT_EQ(game[keys::TOTAL_KUSO_STAGE].asValueVector()[2], Value("999999999999999"));
    EXPECT_EQ(readSave(keys::MAIN_FILE)[keys::MIMIKAKI_NO], Value("2"));
    // Manual flags share one number: setting flag 2 alone gives 1 << 2 = 4.
    EXPECT_EQ(readSave(keys::MAIN_FILE)[keys::SHOW_MANUAL], Value("4"));

    GameDM& second = start();
    EXPECT_EQ(second.getTotalKusoAll(), 5000000000LL);
    EXPECT_EQ(second.getTotalKusoStage(3), 999999999999999LL);
    EXPECT_EQ(second.getTotalKusoStage(7), 2147483648LL);
    EXPECT_EQ(second.getTotalKusoStage(1), 0);
    EXPECT_EQ(second.getMimikakiNo(), 3);
    EXPECT_EQ(second.getStageNum(), 4);
    EXPECT_EQ(second.getAreaNum(), 2);
    EXPECT_TRUE(second.isBGMMute());
    EXPECT_FALSE(second.isVibeOn());
    EXPECT_EQ(second.getTime(), 1767000000);
    EXPECT_EQ(second.getBestKuso(), 50000000);
    EXPECT_TRUE(second.isShowManual(2));
    EXPECT_FALSE(second.isShowManual(0));
    EXPECT_EQ(second.getStageClear(5), 3);
    EXPECT_TRUE(second.getStageUnlock(5));
    EXPECT_FALSE(second.getStageUnlock(4));
    EXPECT_EQ(second.getItemUnlock(6), 11);
}

TEST_F(SaveStore, SettingAPieceSetsOneBitOfItsStageAndArea) {
    GameDM& store = start();
    store.setItemGet(2, 2, 5, true);
    ValueVector items = store.getItemGet();
    ASSERT_EQ(items.size(), 14u);
    // Stage 2, area 2 is element (2 - 1) * 2 + (2 - 1) = 3, and piece 5 is the bit 1 << 5 = 32.
    EXPECT_EQ(items[3], Value(32));
    for (size_t i = 0; i < items.size(); ++i) {
        if (i != 3) {
            EXPECT_EQ(items[i], Value(0)) << i;
        }
    }
    EXPECT_TRUE(store.isItemGet(2, 2, 5));
    EXPECT_FALSE(store.isItemGet(2, 1, 5));
    EXPECT_FALSE(store.isItemGet(2, 2, 4));
    // Bit 0 joins bit 5 to make 33; clearing bit 5 then leaves 1, so neither call disturbs the
    // other's bit.
    store.setItemGet(2, 2, 0, true);
    store.setItemGet(2, 2, 5, false);
    EXPECT_EQ(store.getItemGet()[3], Value(1));
}

TEST_F(SaveStore, AHairMaskTurnsFromFalseIntoAnInteger) {
    GameDM& store = start();
    store.setMimigeGet(4, 1, 2, true);
    store.saveGameData();

    PlainPlist game(savePath(keys::GAME_FILE));
    pugi::xml_node element = game.value("MimigeGet").first_child();
    for (int i = 0; i < 14; ++i, element = element.next_sibling()) {
        // Stage 4, area 1 is element (4 - 1) * 2 + 0 = 6, and bit 2 gives 4. The other elements
        // keep their boolean tag, so a reader of this list must accept both types.
        if (i == 6) {
            EXPECT_STREQ(element.name(), "integer");
            EXPECT_STREQ(element.text().get(), "4");
        } else {
            EXPECT_STREQ(element.name(), "false") << i;
        }
    }
    EXPECT_TRUE(start().isMimigeGet(4, 1, 2));
    EXPECT_FALSE(start().isMimigeGet(4, 2, 2));

    // Clearing a bit of an untouched element stores an integer as well.
    GameDM& again = start();
    again.setMimigeGet(1, 1, 0, false);
    EXPECT_EQ(again.getMimigeGet()[0], Value(0));
}

TEST_F(SaveStore, BitOperations) {
    // Usable bits are 0 to 30. Outside them a check is false and a set returns the value
    // unchanged, even for -1, which has its sign bit set.
    for (int value : {0, 1, 5, 32, -1, 0x7fffffff}) {
        EXPECT_FALSE(GameDM::checkBitFlag(value, -1)) << value;
        EXPECT_FALSE(GameDM::checkBitFlag(value, -40)) << value;
        EXPECT_FALSE(GameDM::checkBitFlag(value, 31)) << value;
        for (bool on : {true, false}) {
            EXPECT_EQ(GameDM::setBitFlag(value, -1, on), value) << value;
            EXPECT_EQ(GameDM::setBitFlag(value, 31, on), value) << value;
        }
    }
    EXPECT_TRUE(GameDM::checkBitFlag(5, 0));
    EXPECT_FALSE(GameDM::checkBitFlag(5, 1));
    EXPECT_TRUE(GameDM::checkBitFlag(5, 2));
    EXPECT_TRUE(GameDM::checkBitFlag(-1, 30));
    // 5 is binary 101: adding bit 1 gives 111, or 7, and removing bit 2 leaves 001, or 1.
    EXPECT_EQ(GameDM::setBitFlag(5, 1, true), 7);
    EXPECT_EQ(GameDM::setBitFlag(5, 2, false), 1);
    EXPECT_EQ(GameDM::setBitFlag(5, 2, true), 5);
    EXPECT_EQ(GameDM::setBitFlag(0, 30, true), 1 << 30);
}

TEST_F(SaveStore, NumbersOutOfRangeChangeNothing) {
    GameDM& store = start();
    store.setStageClear(2, 1);
    store.setItemGet(1, 1, 0, true);
    ValueMap mainBefore = readSave(keys::MAIN_FILE);
    // Copies taken before the bad calls, to compare with the lists afterwards.
    const ValueVector clear = store.getStageClear();
    const ValueVector unlock = store.getStageUnlock();
    const ValueVector kuso = store.getTotalKusoStage();
    const ValueVector itemUnlock = store.getItemUnlock();
    const ValueVector items = store.getItemGet();
    const ValueVector hairs = store.getMimigeGet();
    const int manual = store.getShowManualBit();
    clearLog();

    store.setStageClear(0, 3);
    store.setStageClear(8, 3);
    store.setStageUnlock(-1, true);
    store.setTotalKusoStage(8, 5);
    store.setItemUnlock(100, 5);
    store.setItemGet(0, 1, 0, true);
    store.setItemGet(1, 3, 0, true);
    store.setItemGet(1, 0, 1, true);
    store.setItemGet(1, 1, -1, true);
    store.setItemGet(1, 1, 31, true);
    store.setMimigeGet(8, 2, 0, true);
    store.setMimigeGet(1, 1, -2, true);
    store.setShowManual(-1, true);
    store.setShowManual(31, true);

    EXPECT_EQ(store.getStageClear(), clear);
    EXPECT_EQ(store.getStageUnlock(), unlock);
    EXPECT_EQ(store.getTotalKusoStage(), kuso);
    EXPECT_EQ(store.getItemUnlock(), itemUnlock);
    EXPECT_EQ(store.getItemGet(), items);
    EXPECT_EQ(store.getMimigeGet(), hairs);
    EXPECT_EQ(store.getShowManualBit(), manual);
    // One log line for each of the 14 refused setter calls. It is counted before the getters below
    // are tried with bad numbers.
    EXPECT_EQ(logCount("GameDM::"), 14u);
    EXPECT_TRUE(logContains("GameDM::setItemGet: area 3 is not 1 to 2"));

    // Reading out of range gives 0 or false, so callers get a usable value instead of an error.
    EXPECT_EQ(store.getStageClear(0), 0);
    EXPECT_EQ(store.getStageClear(8), 0);
    EXPECT_FALSE(store.getStageUnlock(0));
    EXPECT_EQ(store.getTotalKusoStage(-7), 0);
    EXPECT_EQ(store.getItemUnlock(9), 0);
    EXPECT_FALSE(store.isItemGet(1, 1, -1));
    EXPECT_FALSE(store.isItemGet(0, 2, 0));
    // Stage 1 area 3 would otherwise alias stage 2 area 1.
    store.setItemGet(2, 1, 0, true);
    // Without a check on the area, both would land on element 2: (1 - 1) * 2 + 2 and (2 - 1) * 2 +
    // 0.
    EXPECT_FALSE(store.isItemGet(1, 3, 0));
    EXPECT_FALSE(store.isMimigeGet(1, 1, 40));
    EXPECT_FALSE(store.isShowManual(-1));
}

TEST_F(SaveStore, AWholeListOfTheWrongLengthIsLoggedAndStored) {
    GameDM& store = start();
    // Five elements instead of seven: the setter complains in the log but keeps the list as given.
    store.setStageClear(ValueVector{Value(1), Value(3), Value(2), Value(0), Value(1)});
    EXPECT_TRUE(logContains("db array count is wrong"));
    EXPECT_TRUE(logContains("setStageClear"));
    EXPECT_EQ(store.getStageClear().size(), 5u);
    EXPECT_EQ(store.getStageClear(2), 3);
    // Stage 7 is a valid stage but lies past the end of the short list, so it reads as 0.
    EXPECT_EQ(store.getStageClear(7), 0);

    // Writing one element makes the list whole again and keeps what it held.
    clearLog();
    store.setStageClear(7, 2);
    EXPECT_FALSE(logContains("db array count is wrong"));
    ValueVector clear = store.getStageClear();
    ASSERT_EQ(clear.size(), 7u);
    EXPECT_EQ(clear[1], Value(3));
    EXPECT_EQ(clear[4], Value(1));
    // Element 5 was never given; it is filled with 0 when the list grows from 5 to 7 to take stage
    // 7.
    EXPECT_EQ(clear[5], Value(0));
    EXPECT_EQ(clear[6], Value(2));

    // A list that is too long, 15 instead of 14, is not cut either.
    store.setItemGet(ValueVector(15, Value(0)));
    EXPECT_EQ(logCount("db array count is wrong"), 1u);
    EXPECT_EQ(store.getItemGet().size(), 15u);
}

TEST_F(SaveStore, ClearingAreasAddsUp) {
    GameDM& store = start();
    // The setter replaces the value, so the caller does the adding: stage 3 goes from 0 to 1 to 3,
    // and stage 4 is left out of it.
    store.setStageClear(3, store.getStageClear(3) + 1);
    store.setStageClear(3, store.getStageClear(3) + 2);
    store.setStageClear(4, store.getStageClear(4) + 2);
    EXPECT_EQ(store.getStageClear(3), 3);
    EXPECT_EQ(store.getStageClear(4), 2);
}

} // namespace
