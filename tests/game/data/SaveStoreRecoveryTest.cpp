/*
 * Exercises how the store behind start() recovers when its main and game save files are edited,
 * damaged, missing, replaced by something that is no file, or cut off in the middle of a save. The
 * tests save a known set of progress, spoil the folder, and compare what comes back through the
 * getters, the log and the bytes left on disk. The spoiling takes effect either at the next
 * start() or at the next save of a store already running. One derived fixture spoils the save
 * itself through a file system that fails on demand; another saves twice first, so that the
 * backups hold the progress too.
 */
#include "StoreFolder.h"

#include "data/SaveKeys.h"
#include "mk_test/FaultyFileSystem.h"

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace keys = SaveKeys;
using mk::Value;
using mk::ValueMap;
using mk::ValueVector;

// Writes and checks one fixed set of values. They are chosen to differ from what a reset gives,
// such as stage 5 against 1 and MimiPain 40 against 0, so a file that silently started over cannot
// pass for one that was kept.
class SaveStoreRecovery : public StoreFolder {
protected:
    // A current save with some progress in both files.
    void writeProgress() {
        // Tests here call this again for each case, so copies and backups of the case before must
        // go. remove_all is needed because some cases leave folders with content, and it deletes a
        // link itself without following it.
        for (const auto& entry :
             std::filesystem::directory_iterator(mk::FileUtils::getInstance().getWritablePath())) {
            std::filesystem::remove_all(entry.path());
        }
        // Starting in the emptied folder leaves a save of default values, and saveDataAll below
        // rotates it into the backup. After this method the game file's backup therefore holds
        // MimiPain 0, not 40; a test that needs the progress in the backup has to save once more.
        GameDM& store = start();
        store.setStageNum(5);
        store.setAreaNum(2);
        store.setCureItemCount(4);
        store.setBGMMute(true);
        store.setStageClear(2, 1);
        store.setStageUnlock(2, true);
        store.setMimiPain(40);
        // Five billion is above 4294967295, so a total squeezed through 32 bits anywhere on the
        // way to disk and back would come out different.
        store.setTotalKusoAll(5000000000LL);
        store.setTotalKusoStage(2, 5000000000LL);
        store.setItemGet(2, 1, 3, true);
        store.setMimigeGet(2, 1, 1, true);
        store.setItemUnlock(2, 4);
        store.setTitleCallCount(9);
        store.saveDataAll();
        // The saves above write log lines of their own. Clearing them here means a later
        // logContains sees just what the case under test caused.
        clearLog();
    }

    // Everything writeProgress stored, except what `changed` names.
    void expectProgress(GameDM& store, const std::vector<std::string>& changed = {}) {
        // Decides by comparing the text of the key with the names in `changed`. A name that
        // matches no key is ignored, so a misspelt one leaves its check switched on and the test
        // fails rather than passing by mistake.
        auto kept = [&](const char* key) {
            for (const std::string& name : changed) {
                if (name == key) {
                    return false;
                }
            }
            return true;
        };
        if (kept(keys::PLAY_STAGE_NUM)) {
            EXPECT_EQ(store.getStageNum(), 5);
        }
        if (kept(keys::PLAY_AREA_NUM)) {
            EXPECT_EQ(store.getAreaNum(), 2);
        }
        if (kept(keys::CURE_ITEM_COUNT)) {
            EXPECT_EQ(store.getCureItemCount(), 4);
        }
        if (kept(keys::BGM_MUTE)) {
            EXPECT_TRUE(store.isBGMMute());
        }
        if (kept(keys::STAGE_CLEAR)) {
            EXPECT_EQ(store.getStageClear(2), 1);
        }
        if (kept(keys::STAGE_UNLOCK)) {
            EXPECT_TRUE(store.getStageUnlock(2));
        }
        if (kept(keys::MIMI_PAIN)) {
            EXPECT_EQ(store.getMimiPain(), 40);
        }
        if (kept(keys::TOTAL_KUSO_ALL)) {
            EXPECT_EQ(store.getTotalKusoAll(), 5000000000LL);
        }
        if (kept(keys::TOTAL_KUSO_STAGE)) {
            EXPECT_EQ(store.getTotalKusoStage(2), 5000000000LL);
        }
        if (kept(keys::ITEM_GET)) {
            EXPECT_TRUE(store.isItemGet(2, 1, 3));
        }
        if (kept(keys::MIMIGE_GET)) {
            EXPECT_TRUE(store.isMimigeGet(2, 1, 1));
        }
        if (kept(keys::ITEM_UNLOCK)) {
            EXPECT_EQ(store.getItemUnlock(2), 4);
        }
        if (kept(keys::TITLE_CALL_COUNT)) {
            EXPECT_EQ(store.getTitleCallCount(), 9);
        }
    }

    // Parses the file, lets the caller change the root, and writes it back as a well-formed list.
    // The store thus meets readable content with odd values; for content that does not parse the
    // tests use writeBytes instead.
    void editSave(const char* name, const std::function<void(ValueMap&)>& edit) {
        ValueMap root = readSave(name);
        edit(root);
        writeSave(name, root);
    }
};

// One hand edit of one save file, with what should differ afterwards. The edit runs on the parsed
// root before the store loads it.
struct EditCase {
    const char* name;
    const char* file;
    std::function<void(ValueMap&)> edit;
    // Keys whose check in expectProgress is skipped because the edit gives them another value. It
    // stays empty when the edit touches a value that writeProgress did not set, or a list element
    // other than the one it set.
    std::vector<std::string> changed;
    // Runs twice, on the load of the edited file and again after a save and a second load, so it
    // must hold for the repaired value in both.
    std::function<void(GameDM&)> check;
    // Text the first load must leave in the log, or null when the case makes no demand on the log.
    const char* logged;
};

// An odd value costs at most its own key. A number of another type is converted, as 3.7 becomes 3
// and the integer 6 becomes stage 6; a value that is no number or no list falls back to its
// default; the remaining progress must come through unharmed.
TEST_F(SaveStoreRecovery, HandEditedFilesKeepEveryReadableValue) {
    const EditCase cases[] = {
        {"missing scalar",
         keys::MAIN_FILE,
         [](ValueMap& m) { m.erase(keys::PLAY_STAGE_NUM); },
         {"PlayStageNum"},
         [](GameDM& s) { EXPECT_EQ(s.getStageNum(), 1); },
         "Data Load:[Default]:Mimi_data_main PlayStageNum"},
        {"missing version",
         keys::MAIN_FILE,
         [](ValueMap& m) { m.erase(keys::DB_VERSION); },
         {},
         [](GameDM& s) { EXPECT_EQ(s.getDBVersion(), 7); },
         "Data Load:[Default]:Mimi_data_main DBVersion"},
        {"missing list",
         keys::GAME_FILE,
         [](ValueMap& m) { m.erase(keys::ITEM_GET); },
         {"ItemGet"},
         [](GameDM& s) { EXPECT_EQ(s.getItemGet(), ValueVector(14, Value(0))); },
         "Data Load:[Default]"},
        {"integer for a string",
         keys::MAIN_FILE,
         [](ValueMap& m) { m[keys::PLAY_STAGE_NUM] = Value(6); },
         {"PlayStageNum"},
         [](GameDM& s) { EXPECT_EQ(s.getStageNum(), 6); },
         "Data Load:[Type]"},
        {"boolean for a string",
         keys::MAIN_FILE,
         [](ValueMap& m) { m[keys::VOICE_MUTE] = Value(true); },
         {},
         [](GameDM& s) { EXPECT_TRUE(s.isVoiceMute()); },
         "Data Load:[Type]"},
        {"real for a string",
         keys::MAIN_FILE,
         [](ValueMap& m) { m[keys::CURE_ITEM_COUNT] = Value(3.7); },
         {"CureItemCount"},
         [](GameDM& s) { EXPECT_EQ(s.getCureItemCount(), 3); },
         "Data Load:[Type]"},
        {"64-bit integer for a string",
         keys::GAME_FILE,
         [](ValueMap& m) { m[keys::TOTAL_KUSO_ALL] = Value(7000000000LL); },
         {"TotalKusoAll"},
         [](GameDM& s) { EXPECT_EQ(s.getTotalKusoAll(), 7000000000LL); },
         "Data Load:[Type]"},
        {"list for a string",
         keys::GAME_FILE,
         [](ValueMap& m) { m[keys::MIMI_PAIN] = Value(ValueVector{}); },
         {"MimiPain"},
         [](GameDM& s) { EXPECT_EQ(s.getMimiPain(), 0); },
         "MimiPain is no number"},
        {"string for a list",
         keys::GAME_FILE,
         [](ValueMap& m) { m[keys::ITEM_GET] = Value("32"); },
         {"ItemGet"},
         [](GameDM& s) { EXPECT_EQ(s.getItemGet().size(), 14u); },
         "ItemGet is no list"},
        {"short list",
         keys::MAIN_FILE,
         [](ValueMap& m) {
             // Three elements where seven are expected. The ones present keep their places, as
             // stages 1 to 3, and the rest are filled with 0, so stage 7 reads 0 and the list has
             // seven elements again.
             m[keys::STAGE_CLEAR] = Value(ValueVector{Value(3), Value(1), Value(2)});
         },
         {"StageClear"},
         [](GameDM& s) {
             EXPECT_EQ(s.getStageClear(1), 3);
             EXPECT_EQ(s.getStageClear(2), 1);
             EXPECT_EQ(s.getStageClear(3), 2);
             EXPECT_EQ(s.getStageClear(7), 0);
             EXPECT_EQ(s.getStageClear().size(), 7u);
         },
         "db array count is wrong"},
        {"long list",
         keys::GAME_FILE,
         [](ValueMap& m) { m[keys::ITEM_UNLOCK].asValueVector().resize(9, Value(11)); },
         {},
         [](GameDM& s) {
             // A list that is too long is reported but not cut: it keeps its nine elements, and
             // the seventh still holds its own 0 rather than the 11 that was appended after it.
             EXPECT_EQ(s.getItemUnlock(7), 0);
             EXPECT_EQ(s.getItemUnlock().size(), 9u);
         },
         "db array count is wrong"},
        {"elements of other types",
         keys::GAME_FILE,
         [](ValueMap& m) {
             // Index 0 is stage 1, area 1, and the number is a set of bits: 5 is binary 101, so
             // flags 0 and 2 are set and flag 1 is not. The progress written for stage 2 lies at
             // other indexes, which is why this case lists no changed keys.
             m[keys::ITEM_GET].asValueVector()[0] = Value("5");
             // A boolean counts as the number 1, which sets bit 0 and so flag 0 of stage 1, area
             // 1.
             m[keys::MIMIGE_GET].asValueVector()[0] = Value(true);
             m[keys::TOTAL_KUSO_STAGE].asValueVector()[0] = Value(6000000000LL);
             // A map cannot be read as a number, so this one element becomes 0 while the rest of
             // the list is kept.
             m[keys::ITEM_UNLOCK].asValueVector()[0] = Value(ValueMap{});
         },
         {},
         [](GameDM& s) {
             EXPECT_TRUE(s.isItemGet(1, 1, 0));
             EXPECT_FALSE(s.isItemGet(1, 1, 1));
             EXPECT_TRUE(s.isItemGet(1, 1, 2));
             EXPECT_TRUE(s.isMimigeGet(1, 1, 0));
             EXPECT_EQ(s.getTotalKusoStage(1), 6000000000LL);
             EXPECT_EQ(s.getItemUnlock(1), 0);
         },
         nullptr},
        {"unknown keys",
         keys::MAIN_FILE,
         [](ValueMap& m) { m["SomethingElse"] = Value("x"); },
         {},
         [](GameDM&) {},
         nullptr},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from fresh progress, since the save at the end of the previous round has already
        // written that round's edit back into the file.
        writeProgress();
        editSave(c.file, c.edit);

        GameDM& store = start();
        expectProgress(store, c.changed);
        c.check(store);
        if (c.logged) {
            EXPECT_TRUE(logContains(c.logged));
        }
        // The next save writes the file back in the current layout.
        store.saveDataAll();
        // Counted even for the case that erased this key: a value filled in by default on loading
        // must be written out by the next save.
        EXPECT_EQ(readSave(keys::MAIN_FILE).count(keys::PLAY_STAGE_NUM), 1u);
        EXPECT_EQ(readSave(keys::GAME_FILE)[keys::ITEM_GET].asValueVector().size(), 14u);
        // Integers are accepted when reading, but scalars such as this one are stored as strings,
        // so the case that put an integer here must find a string again after the save.
        EXPECT_EQ(readSave(keys::MAIN_FILE)[keys::PLAY_STAGE_NUM].getType(), Value::Type::STRING);
        // Loading once more shows that the converted or defaulted values survive a round trip, and
        // that the save did not disturb the progress around them.
        GameDM& again = start();
        expectProgress(again, c.changed);
        c.check(again);
    }
}

// One stored value that can be read but lies outside what the game accepts, with a check of the
// value it is brought to.
struct RangeCase {
    const char* file;
    const char* key;
    Value stored;
    std::function<void(GameDM&)> check;
};

// Numbers a hand-edited or foreign file may hold: each is brought to the nearest value the game
// can work with, so that no sum or difference made from it later overflows.
TEST_F(SaveStoreRecovery, StoredNumbersOutsideTheirRangeAreBroughtIntoIt) {
    // Builds a list of `count` elements that are all `rest`, except the one at `index`. Indexes
    // count from 0 and stages from 1, so element(7, 2, ...) puts the value at stage 3. The caller
    // must keep index below count.
    auto element = [](int count, int index, Value value, Value rest) {
        ValueVector list(static_cast<size_t>(count), rest);
        list[static_cast<size_t>(index)] = value;
        return Value(list);
    };
    // Both ends are covered, including the limits of 32 and 64 bits. MimiPain 2147483647 becomes
    // 100 and -5 becomes 0. The twenty-digit total does not even fit in 64 bits and must still end
    // at the upper limit of 999999999999999 instead of wrapping round.
    const RangeCase cases[] = {
        {keys::GAME_FILE, keys::MIMI_PAIN, Value("2147483647"),
         [](GameDM& s) { EXPECT_EQ(s.getMimiPain(), 100); }},
        {keys::GAME_FILE, keys::MIMI_PAIN, Value("-5"), [](GameDM& s) { EXPECT_EQ(s.getMimiPain(), 0); }},
        {keys::GAME_FILE, keys::KUSO_TIME, Value("-2147483648"),
         [](GameDM& s) { EXPECT_EQ(s.getTime(), 0); }},
        {keys::GAME_FILE, keys::TOTAL_KUSO_ALL, Value("9223372036854775807"),
         [](GameDM& s) { EXPECT_EQ(s.getTotalKusoAll(), 999999999999999LL); }},
        {keys::GAME_FILE, keys::TOTAL_KUSO_ALL, Value("-9223372036854775808"),
         [](GameDM& s) { EXPECT_EQ(s.getTotalKusoAll(), 0); }},
        {keys::GAME_FILE, keys::TOTAL_KUSO_STAGE, element(7, 2, Value("99999999999999999999"), Value("0")),
         [](GameDM& s) { EXPECT_EQ(s.getTotalKusoStage(3), 999999999999999LL); }},
        {keys::GAME_FILE, keys::BEST_KUSO, Value("2000000000"),
         [](GameDM& s) { EXPECT_EQ(s.getBestKuso(), 50000000); }},
        {keys::GAME_FILE, keys::ITEM_UNLOCK, element(7, 0, Value(2147483647), Value(0)),
         [](GameDM& s) { EXPECT_EQ(s.getItemUnlock(1), 11); }},
        {keys::GAME_FILE, keys::ITEM_GET, element(14, 0, Value(-1), Value(0)),
         [](GameDM& s) { EXPECT_FALSE(s.isItemGet(1, 1, 0)); }},
        {keys::GAME_FILE, keys::MIMIGE_GET, element(14, 1, Value(255), Value(false)),
         [](GameDM& s) {
             // Index 1 is stage 1, area 2. The stored 255 has bits 0 to 7 set, yet flag 3 must
             // read false while flag 2 reads true, so the value has to be reduced on loading and
             // not just masked by chance in one getter.
             EXPECT_TRUE(s.isMimigeGet(1, 2, 2));
             EXPECT_FALSE(s.isMimigeGet(1, 2, 3));
         }},
        {keys::GAME_FILE, keys::TITLE_CALL_COUNT, Value("999"),
         [](GameDM& s) { EXPECT_EQ(s.getTitleCallCount(), 14); }},
        {keys::MAIN_FILE, keys::PLAY_STAGE_NUM, Value("99"),
         [](GameDM& s) { EXPECT_EQ(s.getStageNum(), 7); }},
        {keys::MAIN_FILE, keys::PLAY_AREA_NUM, Value("0"), [](GameDM& s) { EXPECT_EQ(s.getAreaNum(), 1); }},
        {keys::MAIN_FILE, keys::MIMIKAKI_NO, Value("2147483647"),
         [](GameDM& s) { EXPECT_EQ(s.getMimikakiNo(), 3); }},
        {keys::MAIN_FILE, keys::CURE_ITEM_COUNT, Value("-2147483648"),
         [](GameDM& s) { EXPECT_EQ(s.getCureItemCount(), 0); }},
        {keys::MAIN_FILE, keys::STAGE_CLEAR, element(7, 6, Value(-7), Value(0)),
         [](GameDM& s) { EXPECT_EQ(s.getStageClear(7), 0); }},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored.asString());
        writeProgress();
        editSave(c.file, [&](ValueMap& m) { m[c.key] = c.stored; });
        GameDM& store = start();
        c.check(store);
        // The correction has to be logged with the file and the key, so that a changed value can
        // be traced to its place in the save.
        EXPECT_TRUE(logContains(std::string("Data Load:[Range]:") + c.file + " " + c.key));
        // Bringing one value into range must leave the others alone; only the edited key is left
        // out of the comparison.
        expectProgress(store, {c.key});
    }
}

// With the backup gone too there is nothing to restore, so the seven game file values listed below
// read as defaults while the main file keeps its progress. Loading does not create the file; the
// next saveGameData does, with its full set of ten keys.
TEST_F(SaveStoreRecovery, AGameFileMissingWithItsBackupBesideACurrentMainFileReadsAsDefaults) {
    writeProgress();
    std::filesystem::remove(savePath(keys::GAME_FILE));
    std::filesystem::remove(savePath(std::string(keys::GAME_FILE) + keys::BACKUP_SUFFIX));
    GameDM& store = start();
    expectProgress(store, {"MimiPain", "TotalKusoAll", "TotalKusoStage", "ItemGet", "MimigeGet", "ItemUnlock",
                           "TitleCallCount"});
    EXPECT_EQ(store.getMimiPain(), 0);
    EXPECT_EQ(store.getItemGet(), ValueVector(14, Value(0)));
    EXPECT_EQ(store.getMimigeGet(), ValueVector(14, Value(false)));
    EXPECT_FALSE(exists(keys::GAME_FILE));

    store.saveGameData();
    EXPECT_EQ(readSave(keys::GAME_FILE).size(), 10u);
}

// Raw file content that must be treated as damaged. The bytes are held as a string because the
// test later compares them with the copy set aside.
struct DamageCase {
    const char* name;
    std::string bytes;
};

// Builds contents that fail in different ways: cut short, not XML at all, valid XML with the wrong
// root, entities that expand, and nesting deep enough to strain a recursive reader. The truncated
// case is half of a real save, so its beginning looks entirely normal. An empty goodXml would make
// that case the same as the empty file.
std::vector<DamageCase> damagedContents(const std::string& goodXml) {
    return {
        {"truncated", goodXml.substr(0, goodXml.size() / 2)},
        {"empty file", ""},
        {"not XML", "\x89PNG\r\n\x1a\n garbage \xff\xfe"},
        {"root is a list",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>1</string></array></plist>"},
        {"unclosed tags", "<plist version=\"1.0\"><dict><key>DBVersion</key><string>7"},
        {"entity bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<plist version=\"1.0\"><dict><key>DBVersion</key><string>&b;</string></dict></plist>"},
        {"deep nesting",
         [] {
             // Opens and closes 2000 arrays in balance, so depth and not a missing tag is what the
             // reader has to refuse.
             std::string nested = "<plist version=\"1.0\"><dict><key>a</key>";
             for (int i = 0; i < 2000; ++i) {
                 nested += "<array>";
             }
             for (int i = 0; i < 2000; ++i) {
                 nested += "</array>";
             }
             return nested + "</dict></plist>";
         }()},
    };
}

// The main file must start over on its own: stage 1, version 7 and all 17 keys written back, with
// the damaged bytes kept unchanged beside it. The game file holds its 40 throughout.
TEST_F(SaveStoreRecovery, ADamagedMainFileWithoutBackupResetsAndIsSetAside) {
    writeProgress();
    // Taken once before the loop, because inside it the main file is repeatedly overwritten with
    // damaged bytes.
    const std::string good = bytesOf(keys::MAIN_FILE);
    for (const DamageCase& c : damagedContents(good)) {
        SCOPED_TRACE(c.name);
        // A backup still standing here would be restored instead, and the path under test would
        // not be reached.
        std::filesystem::remove(savePath(std::string(keys::MAIN_FILE) + keys::BACKUP_SUFFIX));
        writeBytes(keys::MAIN_FILE, c.bytes);
        clearLog();

        GameDM& store = start();
        EXPECT_EQ(store.getStageNum(), 1);
        EXPECT_EQ(store.getDBVersion(), 7);
        EXPECT_TRUE(logContains("Data Damaged:" + savePath(keys::MAIN_FILE)));
        EXPECT_EQ(bytesOf(std::string(keys::MAIN_FILE) + keys::DAMAGED_SUFFIX), c.bytes);
        EXPECT_EQ(readSave(keys::MAIN_FILE).size(), 17u);
        // The game file is not part of the main file's fresh start.
        EXPECT_EQ(store.getMimiPain(), 40);
        EXPECT_EQ(readSave(keys::GAME_FILE)[keys::MIMI_PAIN], Value("40"));
        // Empties the folder and saves again for the next case. This also frees the plain damaged
        // name, which the check above relies on; otherwise the next copy would take a numbered
        // one.
        writeProgress();
    }
}

// Both files are damaged at once and each comes back from its own backup. The result is the save
// before the last: stage 5 instead of 6 and MimiPain 40 instead of 55, which is exactly what
// expectProgress checks.
TEST_F(SaveStoreRecovery, ADamagedFileIsReplacedByItsBackup) {
    writeProgress();
    // The backup holds the save before the last one; the last one changes the stage.
    GameDM& playing = start();
    playing.setStageNum(6);
    playing.setMimiPain(55);
    playing.saveDataAll();
    EXPECT_EQ(readSave(std::string(keys::MAIN_FILE) + keys::BACKUP_SUFFIX)[keys::PLAY_STAGE_NUM], Value("5"));
    EXPECT_EQ(readSave(std::string(keys::GAME_FILE) + keys::BACKUP_SUFFIX)[keys::MIMI_PAIN], Value("40"));

    const std::string good = bytesOf(keys::MAIN_FILE);
    const std::string torn = good.substr(0, good.size() / 3);
    writeBytes(keys::MAIN_FILE, torn);
    writeBytes(keys::GAME_FILE, "");
    clearLog();

    GameDM& store = start();
    expectProgress(store);
    EXPECT_TRUE(logContains("Data Load:[Backup restored]:" + savePath(keys::MAIN_FILE)));
    EXPECT_TRUE(logContains("Data Load:[Backup restored]:" + savePath(keys::GAME_FILE)));
    // Restoring must not go through an ordinary save. Such a save would rotate the files, and the
    // damaged one could take the place of the good backup it is being replaced from.
    EXPECT_FALSE(logContains("Data Save:"));
    EXPECT_EQ(bytesOf(std::string(keys::MAIN_FILE) + keys::DAMAGED_SUFFIX), torn);
    EXPECT_EQ(readSave(keys::MAIN_FILE)[keys::PLAY_STAGE_NUM], Value("5"));

    // The restored files are ordinary saves from now on.
    expectProgress(start());
}

// File and backup are both cut off inside their tags, so the store has to notice that the backup
// does not parse either, log it, and fall back to stage 1.
TEST_F(SaveStoreRecovery, ADamagedBackupIsNotUsed) {
    writeProgress();
    writeBytes(std::string(keys::MAIN_FILE) + keys::BACKUP_SUFFIX, "<plist");
    writeBytes(keys::MAIN_FILE, "<plist><dict>");
    GameDM& store = start();
    EXPECT_EQ(store.getStageNum(), 1);
    EXPECT_TRUE(logContains("Data Load:[Backup damaged]"));
}

TEST_F(SaveStoreRecovery, AFileDamagedDuringTheRunIsSetAsideBeforeItIsReplaced) {
    writeProgress();
    GameDM& store = start();
    // Damaged behind the back of a store that has already loaded good values. The next save
    // therefore has good data to write but finds a torn file where it would normally take its
    // backup from.
    writeBytes(keys::GAME_FILE, "torn");
    store.setMimiPain(60);
    store.saveGameData();
    EXPECT_EQ(bytesOf(std::string(keys::GAME_FILE) + keys::DAMAGED_SUFFIX), "torn");
    // The torn file did not become the backup: that is still the good one from before it.
    EXPECT_EQ(readSave(std::string(keys::GAME_FILE) + keys::BACKUP_SUFFIX)[keys::MIMI_PAIN], Value("0"));
    EXPECT_EQ(start().getMimiPain(), 60);
}

// Damage met again and again, in each of the ways a damaged file is met: every damaged file stays
// on disk under its own name, byte for byte, and the progress comes through wherever a backup holds it.
TEST_F(SaveStoreRecovery, EachDamageInARowIsKeptUnderItsOwnName) {
    // The three ways a torn file is noticed: when a save is about to replace it, or when a start
    // loads it with or without a backup beside it.
    enum class Met { BY_A_SAVE, AT_A_START, AT_A_START_WITHOUT_BACKUP };
    struct DamageInARow {
        const char* file;
        Met met;
        const char* name;
    };
    const DamageInARow cases[] = {
        {keys::MAIN_FILE, Met::BY_A_SAVE, "main file, met by a save"},
        {keys::GAME_FILE, Met::BY_A_SAVE, "game file, met by a save"},
        {keys::MAIN_FILE, Met::AT_A_START, "main file, met at a start"},
        {keys::GAME_FILE, Met::AT_A_START, "game file, met at a start"},
        {keys::MAIN_FILE, Met::AT_A_START_WITHOUT_BACKUP, "main file, met at a start without a backup"},
        {keys::GAME_FILE, Met::AT_A_START_WITHOUT_BACKUP, "game file, met at a start without a backup"},
    };
    for (const DamageInARow& c : cases) {
        SCOPED_TRACE(c.name);
        writeProgress();
        // A second save of the same progress puts it into the backups too, so that the starts with
        // a backup can bring it back after each damage.
        start().saveDataAll();
        // A pointer, because the rounds that start the store again have to switch to the new one,
        // while the rounds met by a save go on using the same store.
        GameDM* store = &start();
        std::vector<std::string> torn;
        for (int n = 1; n <= 3; ++n) {
            // The number makes the three contents differ, so a copy that was overwritten or stored
            // under the wrong name shows up in the comparison.
            torn.push_back("<plist><dict><key>torn " + std::to_string(n));
            if (c.met == Met::AT_A_START_WITHOUT_BACKUP) {
                // Removed in each round, since a backup may have appeared again after the previous
                // start.
                std::filesystem::remove(savePath(std::string(c.file) + keys::BACKUP_SUFFIX));
            }
            writeBytes(c.file, torn.back());
            if (c.met != Met::BY_A_SAVE) {
                store = &start();
            } else if (std::string(c.file) == keys::MAIN_FILE) {
                store->saveMainData();
            } else {
                store->saveGameData();
            }
        }
        for (int n = 1; n <= 3; ++n) {
            // Copies are numbered from 1 and the vector from 0, so copy 1 must hold the first
            // damage met.
            EXPECT_EQ(bytesOf(keptCopy(c.file, keys::DAMAGED_SUFFIX, n)), torn[n - 1]) << "copy " << n;
        }
        // Three damages, three copies: a fourth would mean that a file in good order was set aside
        // as well.
        EXPECT_FALSE(exists(keptCopy(c.file, keys::DAMAGED_SUFFIX, 4)));
        // Without a backup the damaged file's progress is lost, because the copies beside it are
        // torn too, so there is nothing to compare.
        if (c.met != Met::AT_A_START_WITHOUT_BACKUP) {
            expectProgress(start());
        }
    }
}

// A hundred copies of a kind already stand: none of them is replaced, a log line says so, and
// what the next copy would have held is dealt with as when setting it aside fails.
TEST_F(SaveStoreRecovery, WhenEveryNameForACopyIsTakenNoneIsOverwritten) {
    // One kind of copy whose hundred names are used up: `meet` brings about the need for one more,
    // and `check` looks at what became of the save.
    struct Full {
        const char* suffix;
        std::function<void()> meet;
        std::function<void()> check;
    };
    const Full cases[] = {
        {keys::DAMAGED_SUFFIX,
         [this] {
             GameDM& store = start();
             writeBytes(keys::MAIN_FILE, "torn");
             store.saveMainData();
         },
         [this] {
             // The save itself still goes through.
             expectProgress(start());
         }},
        {keys::RESET_SUFFIX,
         [this] {
             // Version 6 is older than the current 7, which makes the next start begin afresh and
             // want to keep the replaced file under a reset name.
             editSave(keys::MAIN_FILE, [](ValueMap& m) { m[keys::DB_VERSION] = Value("6"); });
             start();
         },
         [this] {
             // The fresh start is refused rather than replace the progress without a copy.
             EXPECT_TRUE(logContains("Data Save:[Not kept]:" +
                                     savePath(std::string(keys::MAIN_FILE) + keys::RESET_SUFFIX)));
             EXPECT_EQ(readSave(keys::MAIN_FILE)[keys::PLAY_STAGE_NUM], Value("5"));
         }},
    };
    for (const Full& c : cases) {
        SCOPED_TRACE(c.suffix);
        writeProgress();
        for (int n = 1; n <= 100; ++n) {
            // The content carries the number, so the comparison below finds a copy that was
            // replaced or exchanged with another.
            writeBytes(keptCopy(keys::MAIN_FILE, c.suffix, n), "copy " + std::to_string(n));
        }
        c.meet();
        EXPECT_TRUE(
            logContains("Data Kept:[No free name]:" + savePath(keptCopy(keys::MAIN_FILE, c.suffix, 100))));
        for (int n = 1; n <= 100; ++n) {
            EXPECT_EQ(bytesOf(keptCopy(keys::MAIN_FILE, c.suffix, n)), "copy " + std::to_string(n));
        }
        // The search must stop at 100 and not carry on to a further number.
        EXPECT_FALSE(exists(keptCopy(keys::MAIN_FILE, c.suffix, 101)));
        c.check();
    }
}

// Swaps in a file system that fails or crashes at a chosen step, so a save can be stopped halfway.
// Starts and checks run on the real one; the fault is installed just around the save under test.
class InterruptedSave : public SaveStoreRecovery {
protected:
    // Puts the former file system back before the base class cleans up. If a test ended with
    // faulty_ still installed, the installed pointer would outlive the member it points to.
    void TearDown() override {
        mk::FileSystem::install(previous_);
        SaveStoreRecovery::TearDown();
    }
    // Remembers what was installed before. Calls must alternate with useReal: a second one in a
    // row would store faulty_ itself as the former file system, and the real one could not be put
    // back.
    void useFaulty() { previous_ = mk::FileSystem::install(&faulty_); }
    void useReal() { mk::FileSystem::install(previous_); }

    mk::FaultyFileSystem faulty_;
    mk::FileSystem* previous_ = nullptr;
};

// Stopping the second rename leaves the backup done and the new file not in place. The failure is
// logged, the running store keeps stage 6 in memory, and the next start still reads stage 5 from
// disk.
TEST_F(InterruptedSave, AFailedRenameLeavesTheOldFile) {
    writeProgress();
    GameDM& store = start();
    store.setStageNum(6);
    useFaulty();
    // The first rename puts the backup in place, the second would put the new file in place.
    faulty_.failOn(mk::FaultyFileSystem::Operation::RENAME, 2);
    store.saveMainData();
    useReal();

    EXPECT_TRUE(logContains("Data Save:[Faild!!]:" + savePath(keys::MAIN_FILE)));
    EXPECT_EQ(store.getStageNum(), 6);
    expectProgress(start());
}

TEST_F(InterruptedSave, ACrashBeforeTheRenameLeavesTheOldFile) {
    writeProgress();
    // Count the steps of one save to crash right before its last rename.
    GameDM& probe = start();
    // This trial save writes the same progress again, so the files still hold stage 5 afterwards
    // and only the list of steps is new.
    useFaulty();
    probe.saveMainData();
    useReal();
    const std::vector<mk::FaultyFileSystem::Operation> steps = faulty_.operations();
    // Index of the last rename among the recorded steps, or -1 if there was none. The assertion
    // after the loop stops the test in that case, since there would be no step to crash before.
    int lastRename = -1;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == mk::FaultyFileSystem::Operation::RENAME) {
            lastRename = static_cast<int>(i);
        }
    }
    ASSERT_GE(lastRename, 0);

    GameDM& store = start();
    store.setStageNum(6);
    // Forgets the steps of the trial save, so that counting starts again at 0 with the save that
    // is to crash.
    faulty_.reset();
    useFaulty();
    // An index from 0 equals the number of steps before it. With the rename at index 9, nine steps
    // go through and the tenth, the rename, does not happen.
    faulty_.crashAfter(lastRename);
    store.saveMainData();
    useReal();
    ASSERT_TRUE(faulty_.hasCrashed());

    // The crash left the new data in a temporary file beside the old one.
    bool leftover = false;
    for (const auto& entry :
         std::filesystem::directory_iterator(mk::FileUtils::getInstance().getWritablePath())) {
        // Matches by the beginning of the name, as rfind with position 0 does, so whatever follows
        // .tmp does not matter.
        leftover =
            leftover || entry.path().filename().string().rfind(std::string(keys::MAIN_FILE) + ".tmp", 0) == 0;
    }
    EXPECT_TRUE(leftover);
    clearLog();
    expectProgress(start());
    // An interrupted save leaves the old file whole, so the next start must not take it for damage
    // or set it aside.
    EXPECT_FALSE(logContains("Data Damaged"));
}

// What a player, another program or a full disk can leave where a save file should be.
struct Stand {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool setAside; // something stays at the path that must be moved, never read or followed
};

// Each maker first removes the file, since a pipe or a link cannot be created under a name that is
// taken. The pipe and /dev/zero are there to catch a careless read: opening a pipe with no writer
// blocks, and /dev/zero has no end.
std::vector<Stand> thingsInPlaceOfASave() {
    return {
        {"deleted", [](const std::string& path) { std::filesystem::remove(path); }, false},
        {"a named pipe",
         [](const std::string& path) {
             std::filesystem::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         true},
        {"a folder",
         [](const std::string& path) {
             std::filesystem::remove(path);
             // The inner folder keeps the outer one from being empty, so a plain remove would fail
             // on it and it has to be moved away.
             std::filesystem::create_directories(path + "/inner");
         },
         true},
        {"a link to /dev/zero",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_symlink("/dev/zero", path);
         },
         true},
        {"a dangling link",
         [](const std::string& path) {
             std::filesystem::remove(path);
             // The link's target does not exist. A check that follows links would call the path
             // missing, although the link itself still occupies the name.
             std::filesystem::create_symlink(path + ".nowhere", path);
         },
         true},
    };
}

// For cases where the file itself is gone or replaced. It adds backups that hold the progress, and
// the means to check that trouble with one file leaves the other as it was.
class SaveStoreInPlace : public SaveStoreRecovery {
protected:
    // The progress saved twice, so that each backup holds it too.
    void writeProgressWithBackups() {
        writeProgress();
        start().saveDataAll();
        clearLog();
    }
    std::string other(const char* file) const {
        return std::string(file) == keys::MAIN_FILE ? keys::GAME_FILE : keys::MAIN_FILE;
    }
    // The keys of `file` that writeProgress gave progress.
    static std::vector<std::string> progressKeysOf(const char* file) {
        if (std::string(file) == keys::MAIN_FILE) {
            return {"PlayStageNum", "PlayAreaNum", "CureItemCount", "BgmMute", "StageClear", "StageUnlock"};
        }
        return {"MimiPain",  "TotalKusoAll", "TotalKusoStage", "ItemGet",
                "MimigeGet", "ItemUnlock",   "TitleCallCount"};
    }
};

TEST_F(SaveStoreInPlace, AFileThatIsMissingOrNoFileGivesWayToItsBackup) {
    for (const char* file : {keys::MAIN_FILE, keys::GAME_FILE}) {
        for (const Stand& stand : thingsInPlaceOfASave()) {
            SCOPED_TRACE(std::string(file) + ": " + stand.name);
            writeProgressWithBackups();
            // The other file's bytes are taken before the spoiling, so that even a rewrite with
            // equal values or an extra rotation of its backup is noticed.
            const std::string otherBytes = bytesOf(other(file));
            const std::string otherBackup = bytesOf(other(file) + keys::BACKUP_SUFFIX);
            stand.make(savePath(file));

            GameDM& store = start();
            expectProgress(store);
            EXPECT_TRUE(logContains("Data Load:[Backup restored]:" + savePath(file)));
            // Uses symlink_status because a check that follows links could be satisfied by a link
            // to a regular file, while a real file has to stand here again.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(savePath(file))));
            // The file matches its backup after the restore, which also shows that the backup was
            // copied and not moved away.
            EXPECT_EQ(readSave(file), readSave(std::string(file) + keys::BACKUP_SUFFIX));
            if (stand.setAside) {
                EXPECT_TRUE(logContains("Data Damaged:" + savePath(file) + " moved to"));
                // The pipe, folder or link must have been moved as it is. A regular file under
                // this name would mean its content had been read and copied.
                EXPECT_FALSE(std::filesystem::is_regular_file(
                    std::filesystem::symlink_status(savePath(std::string(file) + keys::DAMAGED_SUFFIX))));
            }
            // The other file was neither rewritten nor rotated.
            EXPECT_EQ(bytesOf(other(file)), otherBytes);
            EXPECT_EQ(bytesOf(other(file) + keys::BACKUP_SUFFIX), otherBackup);
            EXPECT_FALSE(logContains("Data Save:"));
            expectProgress(start());
        }
    }
}

TEST_F(SaveStoreInPlace, WithoutABackupThatFileStartsOverAndTheOtherKeepsItsProgress) {
    for (const char* file : {keys::MAIN_FILE, keys::GAME_FILE}) {
        for (const Stand& stand : thingsInPlaceOfASave()) {
            SCOPED_TRACE(std::string(file) + ": " + stand.name);
            writeProgressWithBackups();
            const std::string otherBytes = bytesOf(other(file));
            const std::string otherBackup = bytesOf(other(file) + keys::BACKUP_SUFFIX);
            std::filesystem::remove(savePath(std::string(file) + keys::BACKUP_SUFFIX));
            stand.make(savePath(file));

            GameDM& store = start();
            bool main = std::string(file) == keys::MAIN_FILE;
            expectProgress(store, progressKeysOf(file));
            // The defaults differ by file: stage 1 for the main file, MimiPain 0 for the game
            // file.
            EXPECT_EQ(main ? store.getStageNum() : store.getMimiPain(), main ? 1 : 0);
            EXPECT_EQ(bytesOf(other(file)), otherBytes);
            EXPECT_EQ(bytesOf(other(file) + keys::BACKUP_SUFFIX), otherBackup);
            if (main) {
                // The main file is written afresh at once; the game file only when the game next saves.
                EXPECT_EQ(readSave(file).size(), 17u);
            }
            store.saveDataAll();
            // The save after the fresh start must make the new state loadable, again without
            // losing the other file's progress.
            expectProgress(start(), progressKeysOf(file));
        }
    }
}

// The file and its backup gone (or the file torn), with only copies once set aside as damaged
// beside them: the newest that is a regular file and reads cleanly brings the progress back, the
// way a backup would, and every copy stays as it was. Anything else is never read or followed.
TEST_F(SaveStoreInPlace, WithoutABackupTheNewestDamagedCopyThatReadsIsRestored) {
    // Filled anew in each round below. The makers capture both by reference, so they write the
    // content of the file currently under test although they are defined before it is known.
    std::string good;
    std::string older;
    auto copy = [](const char* file, int number) { return keptCopy(file, keys::DAMAGED_SUFFIX, number); };
    struct Beside {
        const char* name;
        bool fileTorn; // the file itself stands there, torn (else it is gone)
        std::function<void(const char* file)> make;
        bool restored;
    };
    // The order of preference shows in the two cases with two copies. If copy 2 is torn, copy 1 is
    // used; if both read, copy 2 wins. The link and the pipe must be passed over, even though the
    // link leads to a perfectly good save.
    const Beside cases[] = {
        {"a good copy", false, [&](const char* f) { writeBytes(copy(f, 1), good); }, true},
        {"a torn copy", false, [&](const char* f) { writeBytes(copy(f, 1), "<plist><dict>"); }, false},
        {"a link to a good copy", false,
         [&](const char* f) {
             writeBytes(std::string(f) + ".elsewhere", good);
             std::filesystem::create_symlink(savePath(std::string(f) + ".elsewhere"), savePath(copy(f, 1)));
         },
         false},
        {"a named pipe", false,
         [&](const char* f) { ASSERT_EQ(::mkfifo(savePath(copy(f, 1)).c_str(), 0600), 0); }, false},
        {"a good copy, then a torn one", false,
         [&](const char* f) {
             writeBytes(copy(f, 1), good);
             writeBytes(copy(f, 2), good.substr(0, good.size() / 2));
         },
         true},
        {"an older copy, then a newer one", false,
         [&](const char* f) {
             writeBytes(copy(f, 1), older);
             writeBytes(copy(f, 2), good);
         },
         true},
        {"a good copy, and the file torn", true, [&](const char* f) { writeBytes(copy(f, 1), good); }, true},
    };
    for (const char* file : {keys::MAIN_FILE, keys::GAME_FILE}) {
        for (const Beside& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            writeProgressWithBackups();
            bool main = std::string(file) == keys::MAIN_FILE;
            const ValueMap goodRoot = readSave(file);
            good = bytesOf(file);
            ValueMap olderRoot = goodRoot;
            // The value 2 differs from the progress (5 or 40) and from the default (1 or 0), so
            // restoring the older copy by mistake cannot be confused with either.
            olderRoot[main ? keys::PLAY_STAGE_NUM : keys::MIMI_PAIN] = Value("2");
            older = mk::PropertyList::toXml(olderRoot);
            const std::string otherBytes = bytesOf(other(file));
            std::filesystem::remove(savePath(std::string(file) + keys::BACKUP_SUFFIX));
            std::filesystem::remove(savePath(file));
            c.make(file);
            if (c.fileTorn) {
                writeBytes(file, "<plist><dict><key>");
            }
            // What stands under each copy's name, to see that none is touched.
            auto shown = [](std::filesystem::file_type type, const std::string& content) {
                return std::to_string(static_cast<int>(type)) + " " + content;
            };
            auto copies = [&] {
                std::vector<std::string> seen;
                for (int n = 1; n <= 3; ++n) {
                    std::filesystem::path path = savePath(copy(file, n));
                    std::filesystem::file_status status = std::filesystem::symlink_status(path);
                    std::string content;
                    // Records where a link points instead of following it. A pipe gets no content
                    // at all, since reading it would block the test.
                    if (std::filesystem::is_symlink(status)) {
                        content = std::filesystem::read_symlink(path).string();
                    } else if (std::filesystem::is_regular_file(status)) {
                        content = bytesOf(copy(file, n));
                    }
                    seen.push_back(shown(status.type(), content));
                }
                return seen;
            };
            std::vector<std::string> before = copies();
            if (c.fileTorn) {
                // Setting the torn file aside takes the next free name.
                before[1] = shown(std::filesystem::file_type::regular, "<plist><dict><key>");
            }

            GameDM& store = start();
            if (!c.fileTorn) {
                EXPECT_TRUE(logContains("Data Load:[Missing]:" + savePath(file)));
            }
            if (c.restored) {
                expectProgress(store);
                EXPECT_TRUE(logContains("Data Load:[Damaged copy restored]:" + savePath(file)));
                EXPECT_TRUE(
                    std::filesystem::is_regular_file(std::filesystem::symlink_status(savePath(file))));
                EXPECT_EQ(readSave(file), goodRoot);
            } else {
                expectProgress(store, progressKeysOf(file));
                EXPECT_EQ(main ? store.getStageNum() : store.getMimiPain(), main ? 1 : 0);
            }
            EXPECT_EQ(copies(), before);
            EXPECT_EQ(bytesOf(other(file)), otherBytes);

            store.saveDataAll();
            if (c.restored) {
                expectProgress(start());
            } else {
                expectProgress(start(), progressKeysOf(file));
            }
            // Checked a second time because the save just made, and the start after it, must leave
            // the copies alone too.
            EXPECT_EQ(copies(), before);
        }
    }
}

// Sets a relative folder, saves, then changes the current folder. If the path were resolved at
// each use, the second start would look for rel/dir somewhere else and begin with defaults.
TEST_F(SaveStoreInPlace, ARelativeWritableFolderFindsItsSaves) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(writableDir());
    mk::FileUtils::getInstance().setWritablePath("rel/dir");
    EXPECT_EQ(writableDir(), std::filesystem::current_path().string() + "/rel/dir/");
    writeProgressWithBackups();
    // The folder is fixed when it is set: moving on to another current folder does not move the saves.
    std::filesystem::current_path(before);
    GameDM& store = start();
    expectProgress(store);
    EXPECT_FALSE(logContains("Data Save:"));
}

// Fresh starts in a row (a layout too old to load, each time over new progress): every one keeps
// the files it replaced under a name of its own, and later saves leave them all alone.
TEST_F(SaveStoreInPlace, FreshStartsInARowKeepEveryCopyTheyReplace) {
    writeProgressWithBackups();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("fresh start " + std::to_string(round));
        if (round > 1) {
            GameDM& playing = start();
            // Gives each round its own values: 5 and 40 in the first, which are those of
            // writeProgress, then 6 and 50, then 7 and 60. A kept copy can thus be matched to the
            // round it came from.
            playing.setStageNum(4 + round);
            playing.setMimiPain(30 + 10 * round);
            playing.saveDataAll();
        }
        // Only the main file's version is made old, yet both files start over, as MimiPain 0 below
        // shows, and so both need a kept copy.
        editSave(keys::MAIN_FILE, [](ValueMap& m) { m[keys::DB_VERSION] = Value("6"); });
        GameDM& store = start();
        EXPECT_EQ(store.getMimiPain(), 0);
        EXPECT_EQ(store.getStageNum(), 1);
        // Later saves rotate the backups; the kept files stay.
        store.saveDataAll();
        store.saveDataAll();
        // Goes through the copies of the earlier rounds as well, so a later fresh start that
        // overwrote one of them is found at once.
        for (int kept = 1; kept <= round; ++kept) {
            SCOPED_TRACE("copy " + std::to_string(kept));
            EXPECT_EQ(readSave(keptCopy(keys::MAIN_FILE, keys::RESET_SUFFIX, kept))[keys::PLAY_STAGE_NUM],
                      Value(std::to_string(4 + kept)));
            EXPECT_EQ(readSave(keptCopy(keys::GAME_FILE, keys::RESET_SUFFIX, kept))[keys::MIMI_PAIN],
                      Value(std::to_string(30 + 10 * kept)));
        }
        EXPECT_FALSE(logContains("Data Save:[Faild!!]"));
        EXPECT_FALSE(logContains("Data Save:[Not kept]"));
    }
    // The plain suffix without a number belongs to the first copy. The later rounds began from
    // defaults and did not set this total again, so five billion can only come from the first
    // round.
    EXPECT_EQ(readSave(std::string(keys::GAME_FILE) + keys::RESET_SUFFIX)[keys::TOTAL_KUSO_ALL],
              Value("5000000000"));
}

} // namespace
