/*
 * Checks how GameDM looks up words, names and texts in the property list tables of the bundle.
 * Most tests run on small generated tables whose texts spell out their own position, so a wrong
 * index shows up as a wrong text. The word and item tables must be in place before start(), which
 * already reports them when they are absent, while the credits are read from disk on every call.
 * Stages and areas count from 1, hairs and shop items from 0. The last test runs the same lookups
 * on the shipped content.
 */
#include "StoreFolder.h"

#include <string>
#include <vector>

namespace {

using mk::Value;
using mk::ValueMap;
using mk::ValueVector;

// Names a place in a table: label("wordsHappy", 7, 2) gives "wordsHappy 7-2".
std::string label(const std::string& kind, int a, int b) {
    return kind + " " + std::to_string(a) + "-" + std::to_string(b);
}

// Builds numbered lines for one place: lines("wordsCry", 3, 0, 3) gives "wordsCry 3-0 #0" to
// "wordsCry 3-0 #2". The same call fills the tables and states what a lookup must return.
ValueVector lines(const std::string& kind, int a, int b, int count) {
    ValueVector result;
    for (int i = 0; i < count; ++i) {
        result.emplace_back(label(kind, a, b) + " #" + std::to_string(i));
    }
    return result;
}

// Small tables of the shipped shapes whose texts say where they sit.
class BundleTables : public StoreFolder {
protected:
    void SetUp() override {
        // Has to come first, because the tables below are written into the folder it prepares.
        StoreFolder::SetUp();
        ValueMap words;
        // These seven kinds are nested by stage, then area, then line.
        for (const char* kind : {"wordsStandby", "wordsNormal", "wordsHappy", "wordsButtom", "wordsFail",
                                 "wordsPain", "wordsPassing"}) {
            ValueVector byStage;
            for (int stage = 1; stage <= 7; ++stage) {
                // Area 1 gets two lines and area 2 three, so mixing up the areas changes the
                // length as well as the texts.
                byStage.emplace_back(
                    ValueVector{Value(lines(kind, stage, 1, 2)), Value(lines(kind, stage, 2, 3))});
            }
            words[kind] = Value(byStage);
        }
        // This kind has no area level, so its labels carry a fixed 0 in place of the area.
        ValueVector cry;
        for (int stage = 1; stage <= 7; ++stage) {
            cry.emplace_back(lines("wordsCry", stage, 0, 3));
        }
        words["wordsCry"] = Value(cry);
        // Hair words lie in one flat list of 14 places, seven stages of two areas each, at
        // position (stage - 1) * 2 + (area - 1). Stage 4, area 2 is therefore place 7. Each place
        // holds one list of lines for each of three hairs.
        for (const char* kind : {"wordsMimige", "wordsMimigeget"}) {
            ValueVector byStageArea;
            for (int k = 0; k < 14; ++k) {
                byStageArea.emplace_back(ValueVector{Value(lines(kind, k, 0, 2)), Value(lines(kind, k, 1, 2)),
                                                     Value(lines(kind, k, 2, 2))});
            }
            words[kind] = Value(byStageArea);
        }
        writeTable("db_words", words);

        ValueMap items;
        // Uses the same 14 flat places, with six pieces or three hairs in each. Every entry is a
        // map holding a name and a text.
        for (auto [kind, count] : {std::make_pair("Items", 6), std::make_pair("Mimiges", 3)}) {
            ValueVector byStageArea;
            for (int k = 0; k < 14; ++k) {
                ValueVector entries;
                for (int i = 0; i < count; ++i) {
                    entries.emplace_back(ValueMap{{"name", Value(label(std::string(kind) + " name", k, i))},
                                                  {"text", Value(label(std::string(kind) + " text", k, i))}});
                }
                byStageArea.emplace_back(entries);
            }
            items[kind] = Value(byStageArea);
        }
        ValueVector stages;
        for (int stage = 1; stage <= 7; ++stage) {
            stages.emplace_back("stage " + std::to_string(stage));
        }
        items["Stage"] = Value(stages);
        // Shop items sit one list deeper, so a lookup needs two indexes, both starting at 0.
        items["ShopItem"] = Value(ValueVector{Value(ValueVector{
            Value(ValueMap{{"name", Value("cure drops")}, {"text", Value("soothes the ear")}})})});
        writeTable("db_item", items);
        writeTable("db_credit", {{"credit", Value(ValueVector{Value("Programming"), Value("Someone")})}});
    }

    // A failed ASSERT leaves only the function it stands in, so the caller goes on, though the
    // test is marked as failed. The macro also requires the function to return void.
    void writeTable(const std::string& name, const ValueMap& root) {
        ASSERT_TRUE(mk::PropertyList::writeFile(root, tablesFolder() + name + ".plist"));
    }
};

TEST_F(BundleTables, WordListsByStageAndArea) {
    GameDM& store = start();
    EXPECT_EQ(store.getPlistStandByWords(3, 2), lines("wordsStandby", 3, 2, 3));
    EXPECT_EQ(store.getPlistNormalWords(1, 1), lines("wordsNormal", 1, 1, 2));
    EXPECT_EQ(store.getPlistHappyWords(7, 2), lines("wordsHappy", 7, 2, 3));
    EXPECT_EQ(store.getPlistButtomWords(4, 1), lines("wordsButtom", 4, 1, 2));
    EXPECT_EQ(store.getPlistFailWords(5, 2), lines("wordsFail", 5, 2, 3));
    EXPECT_EQ(store.getPlistPainWords(6, 1), lines("wordsPain", 6, 1, 2));
    EXPECT_EQ(store.getPlistPassingWords(2, 2), lines("wordsPassing", 2, 2, 3));
    // The area is accepted but has no effect: area 2 finds the same lines as area 1.
    EXPECT_EQ(store.getPlistCryWords(3, 2), lines("wordsCry", 3, 0, 3));
    EXPECT_EQ(store.getPlistCryWords(3, 2), store.getPlistCryWords(3, 1));
}

TEST_F(BundleTables, FormsWithoutStageUseTheStageBeingPlayed) {
    GameDM& store = start();
    // A fresh store stands at stage 1, area 1, which is place 0 in the flat hair list.
    EXPECT_EQ(store.getPlistStandByWords(), lines("wordsStandby", 1, 1, 2));
    EXPECT_EQ(store.getPlistMimigeWords(0), lines("wordsMimige", 0, 0, 2));
    // From here the forms without arguments must follow the store: stage 4 and area 2 give flat
    // place (4 - 1) * 2 + (2 - 1) = 7.
    store.setStageNum(4);
    store.setAreaNum(2);
    EXPECT_EQ(store.getPlistStandByWords(), store.getPlistStandByWords(4, 2));
    EXPECT_EQ(store.getPlistNormalWords(), store.getPlistNormalWords(4, 2));
    EXPECT_EQ(store.getPlistHappyWords(), store.getPlistHappyWords(4, 2));
    EXPECT_EQ(store.getPlistButtomWords(), store.getPlistButtomWords(4, 2));
    EXPECT_EQ(store.getPlistFailWords(), store.getPlistFailWords(4, 2));
    EXPECT_EQ(store.getPlistPainWords(), store.getPlistPainWords(4, 2));
    EXPECT_EQ(store.getPlistCryWords(), store.getPlistCryWords(4, 1));
    EXPECT_EQ(store.getPlistPassingWords(), store.getPlistPassingWords(4, 2));
    EXPECT_EQ(store.getPlistMimigeWords(2), lines("wordsMimige", 7, 2, 2));
    EXPECT_EQ(store.getPlistMimigeGetWord(1), lines("wordsMimigeget", 7, 1, 2));
    EXPECT_EQ(store.getPlistItemNames(), store.getPlistItemNames(4, 2));
    EXPECT_EQ(store.getPlistItemTexts(), store.getPlistItemTexts(4, 2));
    EXPECT_EQ(store.getPlistMimigeNames(), store.getPlistMimigeNames(4, 2));
    EXPECT_EQ(store.getPlistMimigeTexts(), store.getPlistMimigeTexts(4, 2));
}

TEST_F(BundleTables, HairWordsAreIndexedFromZero) {
    GameDM& store = start();
    // Only the hair counts from 0; stage and area still start at 1. Stage 7, area 2 is place 13,
    // the last one, and stage 3, area 1 is place 4.
    EXPECT_EQ(store.getPlistMimigeWords(1, 1, 0), lines("wordsMimige", 0, 0, 2));
    EXPECT_EQ(store.getPlistMimigeWords(7, 2, 2), lines("wordsMimige", 13, 2, 2));
    EXPECT_EQ(store.getPlistMimigeGetWord(3, 1, 1), lines("wordsMimigeget", 4, 1, 2));
}

TEST_F(BundleTables, NamesAndTextsOfPiecesAndHairs) {
    GameDM& store = start();
    std::vector<std::string> names = store.getPlistItemNames(4, 2);
    ASSERT_EQ(names.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(names[i], label("Items name", 7, i));
    }
    // Index 5 is the last of the six pieces, in place 0.
    EXPECT_EQ(store.getPlistItemTexts(1, 1)[5], label("Items text", 0, 5));
    EXPECT_EQ(store.getPlistMimigeNames(2, 1),
              (std::vector<std::string>{label("Mimiges name", 2, 0), label("Mimiges name", 2, 1),
                                        label("Mimiges name", 2, 2)}));
    // Stage 7, area 2 with hair 2 is the very last hair entry of the table.
    EXPECT_EQ(store.getPlistMimigeTexts(7, 2)[2], label("Mimiges text", 13, 2));
    EXPECT_EQ(store.getPlistStageName(1), "stage 1");
    EXPECT_EQ(store.getPlistStageName(7), "stage 7");
    // Without a number the whole list of stage names comes back.
    EXPECT_EQ(store.getPlistStageName().size(), 7u);
    EXPECT_EQ(store.getPlistShopItemNames(0, 0), "cure drops");
}

TEST_F(BundleTables, CreditsAreReadAfreshOnEveryCall) {
    GameDM& store = start();
    EXPECT_EQ(store.getPlistCreditText(), (std::vector<std::string>{"Programming", "Someone"}));
    // Overwrites the table under the running store. The new text must appear without another
    // start().
    writeTable("db_credit", {{"credit", Value(ValueVector{Value("Art")})}});
    EXPECT_EQ(store.getPlistCreditText(), std::vector<std::string>{"Art"});
}

TEST_F(BundleTables, LookupsOutsideTheTablesAreEmpty) {
    GameDM& store = start();
    // Drops the lines written by start(), because the count at the end takes in every line that
    // names GameDM.
    clearLog();
    EXPECT_TRUE(store.getPlistStandByWords(8, 1).empty());
    EXPECT_TRUE(store.getPlistStandByWords(0, 1).empty());
    EXPECT_TRUE(store.getPlistHappyWords(1, 3).empty());
    EXPECT_TRUE(store.getPlistCryWords(-2, 1).empty());
    EXPECT_TRUE(store.getPlistMimigeWords(1, 1, 3).empty());
    EXPECT_TRUE(store.getPlistMimigeWords(1, 1, -1).empty());
    // Area 3 of stage 1 must not read stage 2's lines.
    EXPECT_TRUE(store.getPlistMimigeGetWord(1, 3, 0).empty());
    EXPECT_TRUE(store.getPlistItemNames(8, 1).empty());
    // Area 0 of stage 1 would be place -1, as would stage 0 with area 2 in the next line.
    EXPECT_TRUE(store.getPlistItemTexts(1, 0).empty());
    EXPECT_TRUE(store.getPlistMimigeNames(0, 2).empty());
    EXPECT_EQ(store.getPlistStageName(0), "");
    EXPECT_EQ(store.getPlistStageName(8), "");
    EXPECT_EQ(store.getPlistShopItemNames(0, 1), "");
    EXPECT_EQ(store.getPlistShopItemNames(1, 0), "");
    // Fourteen lookups failed above, and each must log exactly one line.
    EXPECT_EQ(logCount("GameDM"), 14u);

    // A stage number broken in the save file reaches the tables as it is and finds nothing.
    store.setStageNum(99);
    EXPECT_TRUE(store.getPlistNormalWords().empty());
}

TEST_F(BundleTables, MissingTablesReadAsEmpty) {
    // Removed before start(), which is when the item and word tables are reported as absent.
    std::filesystem::remove_all(tablesFolder());
    GameDM& store = start();
    EXPECT_TRUE(logContains("GameDM: no table db_item.plist"));
    EXPECT_TRUE(logContains("GameDM: no table db_words.plist"));
    EXPECT_TRUE(store.getPlistNormalWords(1, 1).empty());
    EXPECT_TRUE(store.getPlistItemNames(1, 1).empty());
    EXPECT_TRUE(store.getPlistStageName().empty());
    EXPECT_EQ(store.getPlistStageName(1), "");
    // Lookups on absent tables give empty results of their usual type, so callers need no separate
    // error path.
    EXPECT_TRUE(store.getPlistCreditText().empty());
    EXPECT_TRUE(GameDM::LoadBundlePlist("db_sanhan").empty());
    // The save store works without them.
    EXPECT_EQ(store.getDBVersion(), 7);
}

TEST_F(BundleTables, ShippedTablesHoldEveryStageAndArea) {
    std::string content = MIMI_CONTENT_DIR;
    if (!std::filesystem::exists(content + "/db_item.plist")) {
        // Without the shipped content there is nothing to check, so the test is skipped and does
        // not fail.
        GTEST_SKIP() << "no content folder at " << content;
    }
    // Replaces the search path to the generated tables and must come before start(), which would
    // load those instead.
    mk::FileUtils::getInstance().setSearchPaths({content + "/"});
    GameDM& store = start();
    for (int stage = 1; stage <= 7; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_FALSE(store.getPlistStageName(stage).empty());
        // Asked for outside the area loop, because the area makes no difference to these lines.
        EXPECT_FALSE(store.getPlistCryWords(stage, 1).empty());
        for (int area = 1; area <= 2; ++area) {
            SCOPED_TRACE(area);
            EXPECT_FALSE(store.getPlistStandByWords(stage, area).empty());
            EXPECT_FALSE(store.getPlistNormalWords(stage, area).empty());
            EXPECT_FALSE(store.getPlistHappyWords(stage, area).empty());
            EXPECT_FALSE(store.getPlistButtomWords(stage, area).empty());
            EXPECT_FALSE(store.getPlistFailWords(stage, area).empty());
            EXPECT_FALSE(store.getPlistPainWords(stage, area).empty());
            EXPECT_GE(store.getPlistPassingWords(stage, area).size(), 7u);
            std::vector<std::string> names = store.getPlistItemNames(stage, area);
            // Stops the test at once on a wrong count, while the checks around it let the loop go
            // on and report more.
            ASSERT_EQ(names.size(), 6u);
            for (const std::string& name : names) {
                EXPECT_FALSE(name.empty());
            }
            EXPECT_EQ(store.getPlistItemTexts(stage, area).size(), 6u);
            EXPECT_EQ(store.getPlistMimigeNames(stage, area).size(), 3u);
            EXPECT_EQ(store.getPlistMimigeTexts(stage, area).size(), 3u);
            for (int hair = 0; hair < 3; ++hair) {
                EXPECT_FALSE(store.getPlistMimigeWords(stage, area, hair).empty());
                EXPECT_FALSE(store.getPlistMimigeGetWord(stage, area, hair).empty());
            }
        }
    }
    EXPECT_FALSE(store.getPlistShopItemNames(0, 0).empty());
    EXPECT_FALSE(store.getPlistCreditText().empty());
    // The log has not been cleared in this test, so this covers every lookup made above.
    EXPECT_FALSE(logContains("has no element"));
}

} // namespace
