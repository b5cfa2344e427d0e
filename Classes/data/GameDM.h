#pragma once

#include "mk/base/Value.h"
#include "mk/nodes/Node.h"

#include <string>
#include <vector>

/// The save store: everything that survives a restart (progress, collections, records, settings,
/// counters) in two dictionaries, each saved to a file of its own in the writable folder, plus the
/// read-only text tables shipped with the game and one run-time flag that is never saved.
///
/// Screens read and change values only through the typed accessors below. Setters change memory
/// only; a file is written when a caller asks (`saveMainData`, `saveGameData`, `saveDataAll`).
/// Stages are 1 to 7, areas 1 (normal) and 2 (LoveLove), bits 0 to 30.
class GameDM : public mk::Node {
public:
    /// Loads the tables and both save files, or writes fresh defaults when there is no current main
    /// file (autoreleased; the start-up scene keeps it).
    static GameDM* create();
    bool init() override;

    // Main data -------------------------------------------------------------------------------

    /// The layout version of the data (written by a reset).
    void setDBVersion(int version);
    int getDBVersion() const;
    /// Kept in the file for older layouts; the game does not read it.
    void setInitPlay(bool on);
    bool getInitPlay() const;
    /// The stage being played, 1 to 7.
    void setStageNum(int stage);
    int getStageNum() const;
    /// The area being played, 1 normal or 2 LoveLove.
    void setAreaNum(int area);
    int getAreaNum() const;
    /// Whether the stage guide balloon has been dealt with.
    void setStageGuide(bool on);
    bool getStageGuide() const;
    /// Kept in the file; the game does not read it.
    void setGuideCount(int count);
    int getGuideCount() const;
    /// The whole mask of tutorials already shown (bit 0 ear cleaning, 1 pull-out, 2 pain).
    void setShowManualBit(int mask);
    int getShowManualBit() const;
    /// Kept in the file; the game does not read it.
    void setTreasureGuideCount(int count);
    int getTreasureGuideCount() const;
    /// Whether vibration is on.
    void setVibeOn(bool on);
    bool isVibeOn() const;
    /// Whether music is muted.
    void setBGMMute(bool mute);
    bool isBGMMute() const;
    /// Kept in the file; sound effects play regardless of it.
    void setSEMute(bool mute);
    bool isSEMute() const;
    /// Whether voices are muted.
    void setVoiceMute(bool mute);
    bool isVoiceMute() const;
    /// Cure items held.
    void setCureItemCount(int count);
    int getCureItemCount() const;
    /// The ear-pick grade, 1 to 3 (stored as grade - 1).
    void setMimikakiNo(int grade);
    int getMimikakiNo() const;
    /// The review flag the start-up check logs.
    void setReviewStatus(int status);
    int getReviewStatus() const;

    /// Per stage: 1 when area 1's collection is complete, plus 2 when area 2's is.
    int getStageClear(int stage) const;
    void setStageClear(int stage, int value);
    mk::ValueVector getStageClear() const;
    void setStageClear(mk::ValueVector list);
    /// Per stage: whether the LoveLove area is open.
    bool getStageUnlock(int stage) const;
    void setStageUnlock(int stage, bool on);
    mk::ValueVector getStageUnlock() const;
    void setStageUnlock(mk::ValueVector list);

    /// Whether tutorial `bit` has been shown.
    bool isShowManual(int bit) const;
    void setShowManual(int bit, bool on);

    // Game data -------------------------------------------------------------------------------

    /// Unix time in seconds from which the next pain-recovery step counts.
    void setTime(int seconds);
    int getTime() const;
    /// Ear pain, 0 to 100.
    void setMimiPain(int pain);
    int getMimiPain() const;
    /// Kept in the file; the game does not read it.
    void setCureTime(int seconds);
    int getCureTime() const;
    /// Ear wax over all stages, in milligrams.
    void setTotalKusoAll(long long milligrams);
    long long getTotalKusoAll() const;
    /// The largest single catch, in milligrams.
    void setBestKuso(int milligrams);
    int getBestKuso() const;
    /// The number of the next title call, 0 to 14.
    void setTitleCallCount(int count);
    int getTitleCallCount() const;

    /// Per stage: ear wax in milligrams.
    long long getTotalKusoStage(int stage) const;
    void setTotalKusoStage(int stage, long long milligrams);
    mk::ValueVector getTotalKusoStage() const;
    void setTotalKusoStage(mk::ValueVector list);
    /// Per stage: unlock steps of the ear-wax list reached, 0 to 11.
    int getItemUnlock(int stage) const;
    void setItemUnlock(int stage, int value);
    mk::ValueVector getItemUnlock() const;
    void setItemUnlock(mk::ValueVector list);
    /// Per stage and area: super ear-wax piece `bit` (0 to 5) found.
    bool isItemGet(int stage, int area, int bit) const;
    void setItemGet(int stage, int area, int bit, bool on);
    mk::ValueVector getItemGet() const;
    void setItemGet(mk::ValueVector list);
    /// Per stage and area: ear hair `bit` (0 to 2) found.
    bool isMimigeGet(int stage, int area, int bit) const;
    void setMimigeGet(int stage, int area, int bit, bool on);
    mk::ValueVector getMimigeGet() const;
    void setMimigeGet(mk::ValueVector list);

    // Bit masks -------------------------------------------------------------------------------

    /// Whether `bit` is set in `value`; false for a bit outside 0 to 30.
    static bool checkBitFlag(int value, int bit);
    /// `value` with `bit` set or cleared; unchanged for a bit outside 0 to 30.
    static int setBitFlag(int value, int bit, bool on);

    // Defaults --------------------------------------------------------------------------------

    /// Each writes its key's default into memory.
    void initDBVersion();
    void initInitPlay();
    void initStageNum();
    void initAreaNum();
    void initStageClear();
    void initStageUnlock();
    void initStageGuide();
    void initGuideCount();
    void initShowManual();
    void initTreasureGuideCount();
    void initVibeOn();
    void initBGMMute();
    void initSEMute();
    void initVoiceMute();
    void initCureItemCount();
    void initMimikakiNo();
    void initReviewStatus();
    void initTime();
    void initMimiPain();
    void initCureTime();
    void initTotalKusoAll();
    void initTotalKusoStage();
    void initBestKuso();
    void initItemGet();
    void initMimigeGet();
    void initItemUnlock();
    void initTitleCallCount();
    /// Every main default, the current version first.
    void setInitMainData();
    /// Every game default.
    void setInitGameData();
    /// Every default, then both files written as a fresh start (what they held is kept aside).
    void setInitDataAll();

    // Files -----------------------------------------------------------------------------------

    /// Writes `data` to the writable folder under `name` and logs the outcome; true when written.
    bool save(const mk::ValueMap& data, const std::string& name);
    /// The dictionary saved under `name`; empty when there is none.
    mk::ValueMap load(const std::string& name);
    /// Writes the main data to "Mimi_data_main" (the forced form is the same).
    void saveMainData();
    void saveMainDataForce();
    /// Writes the game data to "Mimi_data_game" (the forced form is the same).
    void saveGameData();
    void saveGameDataForce();
    /// The main file, then the game file.
    void saveDataAll();
    /// Writes each file whose data differ from what was last read from or written to it; what the
    /// player changed then survives the game's end however it comes.
    void saveChangedData();
    /// Reads the main file; true when it held at least one key.
    bool loadMainData();
    /// Reads the game file.
    void loadGameData();
    /// Reads the main file, then the game file.
    void loadDataAll();

    // Run time (never saved) ----------------------------------------------------------------

    /// Whether the member's walk-in is still to be played.
    void setCharaShow(bool show);
    bool isCharaShow() const;

    // Bundle tables ---------------------------------------------------------------------------
    // The forms without stage and area use the stage and area being played. Lookups outside a
    // table give an empty list or text, with a log line.

    /// The root of the shipped table `name` + ".plist"; empty when there is none.
    static mk::ValueMap LoadBundlePlist(const std::string& name);

    /// Speech lines by mood for a stage and area.
    mk::ValueVector getPlistStandByWords() const;
    mk::ValueVector getPlistStandByWords(int stage, int area) const;
    mk::ValueVector getPlistNormalWords() const;
    mk::ValueVector getPlistNormalWords(int stage, int area) const;
    mk::ValueVector getPlistHappyWords() const;
    mk::ValueVector getPlistHappyWords(int stage, int area) const;
    mk::ValueVector getPlistButtomWords() const;
    mk::ValueVector getPlistButtomWords(int stage, int area) const;
    mk::ValueVector getPlistFailWords() const;
    mk::ValueVector getPlistFailWords(int stage, int area) const;
    mk::ValueVector getPlistPainWords() const;
    mk::ValueVector getPlistPainWords(int stage, int area) const;
    /// Crying lines depend on the stage only; `area` is not used.
    mk::ValueVector getPlistCryWords() const;
    mk::ValueVector getPlistCryWords(int stage, int area) const;
    /// One line per passing member: member m's line is element m - 1.
    mk::ValueVector getPlistPassingWords() const;
    mk::ValueVector getPlistPassingWords(int stage, int area) const;
    /// Lines of ear hair `hair` (from 0) in the pull-out game.
    mk::ValueVector getPlistMimigeWords(int hair) const;
    mk::ValueVector getPlistMimigeWords(int stage, int area, int hair) const;
    /// Lines when ear hair `hair` (from 0) is caught.
    mk::ValueVector getPlistMimigeGetWord(int hair) const;
    mk::ValueVector getPlistMimigeGetWord(int stage, int area, int hair) const;
    /// The six super ear-wax pieces' names, in bit order.
    std::vector<std::string> getPlistItemNames() const;
    std::vector<std::string> getPlistItemNames(int stage, int area) const;
    /// The six pieces' descriptions, in bit order.
    std::vector<std::string> getPlistItemTexts() const;
    std::vector<std::string> getPlistItemTexts(int stage, int area) const;
    /// The three ear hairs' names, in bit order.
    std::vector<std::string> getPlistMimigeNames() const;
    std::vector<std::string> getPlistMimigeNames(int stage, int area) const;
    /// The three ear hairs' descriptions, in bit order.
    std::vector<std::string> getPlistMimigeTexts() const;
    std::vector<std::string> getPlistMimigeTexts(int stage, int area) const;
    /// The stage names, one per stage; or the name of one stage.
    std::vector<std::string> getPlistStageName() const;
    std::string getPlistStageName(int stage) const;
    /// The name of shop item (group, index); (0, 0) is the cure item.
    std::string getPlistShopItemNames(int group, int index) const;
    /// The credit lines, read afresh from their table on every call.
    std::vector<std::string> getPlistCreditText() const;

private:
    GameDM() = default;

    // The two saved dictionaries, told apart where one helper serves both.
    enum class Store { MAIN, GAME };
    mk::ValueMap& data(Store store) { return store == Store::MAIN ? mainData_ : gameData_; }
    const mk::ValueMap& data(Store store) const { return store == Store::MAIN ? mainData_ : gameData_; }

    void initKey(Store store, const char* key);
    void resetFile(Store store);
    void startMainDataOver();
    void completeLoaded(Store store, const std::string& name, bool logRepairs);

    long long readNumber(Store store, const char* key) const;
    void writeNumber(Store store, const char* key, long long value);
    mk::ValueVector readList(Store store, const char* key) const;
    void storeList(Store store, const char* key, mk::ValueVector list, const char* operation);
    long long readElement(Store store, const char* key, int index) const;
    void writeElement(Store store, const char* key, int index, mk::Value element, const char* operation);
    bool readMaskBit(Store store, const char* key, int stage, int area, int bit, const char* operation) const;
    void writeMaskBit(Store store, const char* key, int stage, int area, int bit, bool on,
                      const char* operation);

    mk::ValueVector wordsByStageArea(const char* key, int stage, int area) const;
    mk::ValueVector wordsByHair(const char* key, int stage, int area, int hair) const;
    std::vector<std::string> entriesOf(const char* key, const char* field, int stage, int area) const;

    mk::ValueMap mainData_;
    mk::ValueMap gameData_;
    // What each file is known to hold, to tell which ones a change has made stale.
    mk::ValueMap mainOnDisk_;
    mk::ValueMap gameOnDisk_;
    mk::ValueMap itemTable_;
    mk::ValueMap wordsTable_;
    mk::ValueMap sanhanTable_;
    bool charaShow_ = true;
};

// The two files are XML property lists named "Mimi_data_main" and "Mimi_data_game" (see
// data/SaveKeys.h for every key). Scalars are decimal strings; the per-stage and per-stage-and-area
// lists hold integers, booleans or 64-bit decimal strings by key.
//
// Reading is forgiving, because a file may have been damaged or edited by hand: a missing key reads
// as its default and is written back at the next save; a value of the wrong type keeps whatever
// number it holds; a list of the wrong length keeps its elements ("db array count is wrong" is
// logged) and a short one is filled up with defaults. Stage, area and bit numbers out of range
// change nothing and read as 0 / false, with a log line.
