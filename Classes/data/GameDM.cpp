/*
 * Keeps the player's progress in two dictionaries, main data and game data, each with its own
 * file, and reads the game's text tables from the bundle. The layout lists give each key its
 * encoding, default and range; loading, repairing and resetting all work from them. Setters change
 * memory alone and do not apply the ranges; a save call writes the file, and loading brings values
 * back into range. A copy of what is on disk is kept for each dictionary, so that saveChangedData
 * can tell whether a write is needed.
 */
#include "data/GameDM.h"

#include "data/SaveFile.h"
#include "data/SaveKeys.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"
#include "toolkit/QxUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

using mk::Value;
using mk::ValueMap;
using mk::ValueVector;
namespace keys = SaveKeys;

namespace {

// How a key's value is encoded.
enum class Kind {
    NUMBER,       // one decimal string
    INTEGERS,     // a list of integers (counts and bit masks)
    BOOLEANS,     // a list of booleans; bit-mask lists start this way and become integers
    NUMBER_TEXTS, // a list of 64-bit decimal strings
};

// One row of the save layout. Rows may leave out their last members: without low and high a key
// takes the whole int range. The bounds are long long so that a loaded number too large for int
// can be compared before it is narrowed.
struct KeyLayout {
    const char* key;
    Kind kind;
    std::string defaultText; // for NUMBER
    int count;               // for the lists
    // The range of the number, or of each element of a list.
    long long low = std::numeric_limits<int>::min();
    long long high = std::numeric_limits<int>::max();
};

// Serves as the low bound of a row that leaves out its high bound, which then stays at the largest
// int.
constexpr long long NEVER_NEGATIVE = 0;

// The keys of each file in the order a reset writes them.
const std::vector<KeyLayout>& mainLayout() {
    // Built once at first use and never changed afterwards, so the row pointers that findLayout
    // gives out stay valid.
    static const std::vector<KeyLayout> layout = {
        {keys::DB_VERSION, Kind::NUMBER, std::to_string(keys::CURRENT_VERSION), 0},
        {keys::INITIALIZE_PLAY, Kind::NUMBER, "0", 0, 0, 1},
        {keys::PLAY_STAGE_NUM, Kind::NUMBER, "1", 0, 1, keys::STAGE_COUNT},
        {keys::PLAY_AREA_NUM, Kind::NUMBER, "1", 0, 1, keys::AREA_COUNT},
        {keys::STAGE_CLEAR, Kind::INTEGERS, "", keys::STAGE_COUNT, 0, keys::MAX_STAGE_CLEAR},
        {keys::STAGE_UNLOCK, Kind::BOOLEANS, "", keys::STAGE_COUNT, 0, 1},
        {keys::STAGE_GUIDE, Kind::NUMBER, "0", 0, 0, 1},
        {keys::GUIDE_COUNT, Kind::NUMBER, "3", 0},
        {keys::SHOW_MANUAL, Kind::NUMBER, "0", 0, NEVER_NEGATIVE},
        {keys::TR_GUIDE_COUNT, Kind::NUMBER, "3", 0},
        {keys::VIBE_ON_OFF, Kind::NUMBER, "1", 0, 0, 1},
        {keys::BGM_MUTE, Kind::NUMBER, "0", 0, 0, 1},
        {keys::SE_MUTE, Kind::NUMBER, "0", 0, 0, 1},
        {keys::VOICE_MUTE, Kind::NUMBER, "0", 0, 0, 1},
        {keys::CURE_ITEM_COUNT, Kind::NUMBER, "0", 0, NEVER_NEGATIVE},
        {keys::MIMIKAKI_NO, Kind::NUMBER, "0", 0, 0, keys::MAX_STORED_GRADE},
        {keys::REVIEW_STATUS, Kind::NUMBER, "0", 0},
    };
    return layout;
}

const std::vector<KeyLayout>& gameLayout() {
    // MIMIGE_GET begins as booleans although it holds bit masks. Setting a bit puts an integer in
    // that element alone, so the list can hold both types at once and must be read through
    // numberIn.
    static const std::vector<KeyLayout> layout = {
        {keys::KUSO_TIME, Kind::NUMBER, "0", 0, NEVER_NEGATIVE},
        {keys::MIMI_PAIN, Kind::NUMBER, "0", 0, 0, keys::MAX_PAIN},
        {keys::CURE_TIME, Kind::NUMBER, "0", 0},
        {keys::TOTAL_KUSO_ALL, Kind::NUMBER, "0", 0, 0, keys::MAX_TOTAL_KUSO},
        {keys::TOTAL_KUSO_STAGE, Kind::NUMBER_TEXTS, "", keys::STAGE_COUNT, 0, keys::MAX_TOTAL_KUSO},
        {keys::BEST_KUSO, Kind::NUMBER, "0", 0, 0, keys::MAX_SINGLE_KUSO},
        {keys::ITEM_GET, Kind::INTEGERS, "", keys::STAGE_AREA_COUNT, 0, keys::PIECE_MASK},
        {keys::MIMIGE_GET, Kind::BOOLEANS, "", keys::STAGE_AREA_COUNT, 0, keys::HAIR_MASK},
        {keys::ITEM_UNLOCK, Kind::INTEGERS, "", keys::STAGE_COUNT, 0, keys::MAX_UNLOCK_LEVEL},
        {keys::TITLE_CALL_COUNT, Kind::NUMBER, "0", 0, 0, keys::LAST_TITLE_CALL},
    };
    return layout;
}

// Searches the main rows, then the game rows, comparing the text of the keys. An unknown key gives
// null, which the callers below do not test for, so a new key needs its row before it is read or
// written.
const KeyLayout* findLayout(const char* key) {
    for (const auto* layout : {&mainLayout(), &gameLayout()}) {
        for (const KeyLayout& entry : *layout) {
            if (std::strcmp(entry.key, key) == 0) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// Each of the three list defaults reads as 0 through numberIn, and readElement relies on that.
// NUMBER has no elements and ends in an empty value.
Value defaultElement(Kind kind) {
    switch (kind) {
    case Kind::INTEGERS:
        return Value(0);
    case Kind::BOOLEANS:
        return Value(false);
    case Kind::NUMBER_TEXTS:
        return Value("0");
    case Kind::NUMBER:
        break;
    }
    return Value();
}

// A list is made of `count` copies of its default element, so a fresh list already has its full
// length.
Value defaultValue(const KeyLayout& layout) {
    if (layout.kind == Kind::NUMBER) {
        return Value(layout.defaultText);
    }
    return Value(ValueVector(static_cast<size_t>(layout.count), defaultElement(layout.kind)));
}

std::string decimal(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters and a terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// The number a value holds, whatever its type: hand-edited files may use <integer> or <true/> where a
// decimal string belongs. Lists, dictionaries and nothing hold no number.
bool numberIn(const Value& value, long long& number) {
    switch (value.getType()) {
    case Value::Type::STRING:
        // Any string counts as a number here: whatever QxUtil::stoll makes of the text goes on to
        // the range check, and the key's default is not used.
        number = QxUtil::stoll(value.asString());
        return true;
    case Value::Type::INTEGER:
        number = value.asInt64();
        return true;
    case Value::Type::BOOLEAN:
        number = value.asBool() ? 1 : 0;
        return true;
    case Value::Type::DOUBLE: {
        double real = value.asDouble();
        // Converting a double beyond the range of long long is undefined, and that range ends near
        // 9.22e18, so the limit lies just below it. NaN and the infinities are turned away as
        // well.
        if (!std::isfinite(real) || std::fabs(real) >= 9.2e18) {
            return false;
        }
        // The fraction is cut off toward zero: 3.7 gives 3 and -3.7 gives -3.
        number = static_cast<long long>(real);
        return true;
    }
    default:
        return false;
    }
}

// A list element outside its key's range becomes its nearest bound, in the element type the key
// writes; elements that hold no number are left for the readers, which take them as 0.
void bringIntoRange(Value& element, const KeyLayout& layout, const std::string& name) {
    long long number = 0;
    if (!numberIn(element, number)) {
        return;
    }
    // In STAGE_UNLOCK, whose range is 0 to 1, a stored 5 becomes 1 and a stored -2 becomes 0.
    long long inRange = std::clamp(number, layout.low, layout.high);
    // An element already in range keeps the type it was loaded with, even if the layout would
    // write another; the readers take any type that numberIn knows.
    if (inRange == number) {
        return;
    }
    mk::log("Data Load:[Range]:%s %s element %lld read as %lld", name.c_str(), layout.key, number, inRange);
    if (layout.kind == Kind::NUMBER_TEXTS) {
        element = Value(decimal(inRange));
    } else if (element.getType() == Value::Type::BOOLEAN) {
        element = Value(inRange > 0);
    } else {
        element = Value(static_cast<int>(inRange));
    }
}

// Goes to the nearest int instead of cutting off high bits: 3000000000 becomes 2147483647.
int clampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Stages count from 1, and the callers subtract 1 for the list index only after this test.
// `operation` serves the log line, so that a wrong call can be traced to its getter or setter.
bool stageInRange(int stage, const char* operation) {
    if (stage >= 1 && stage <= keys::STAGE_COUNT) {
        return true;
    }
    mk::log("GameDM::%s: stage %d is not 1 to %d", operation, stage, keys::STAGE_COUNT);
    return false;
}

bool areaInRange(int area, const char* operation) {
    if (area >= 1 && area <= keys::AREA_COUNT) {
        return true;
    }
    mk::log("GameDM::%s: area %d is not 1 to %d", operation, area, keys::AREA_COUNT);
    return false;
}

// Bits count from 0, unlike stages and areas. LAST_BIT is itself allowed.
bool bitInRange(int bit, const char* operation) {
    if (bit >= 0 && bit <= keys::LAST_BIT) {
        return true;
    }
    mk::log("GameDM::%s: bit %d is not 0 to %d", operation, bit, keys::LAST_BIT);
    return false;
}

int stageAreaIndex(int stage, int area) {
    // Stage and area share one flat list. With 2 areas, stage 1 area 1 is element 0, stage 1 area
    // 2 is element 1 and stage 3 area 2 is element 5. An area out of range would land on another
    // stage's element, so the callers test it first.
    return (stage - 1) * keys::AREA_COUNT + (area - 1);
}

void logWrongCount(const char* operation, size_t count, int expected) {
    mk::logTagged(mk::Log::Priority::ERROR, mk::Log::GAME_TAG, "db array count is wrong : %s (%zu, not %d)",
                  operation, count, expected);
}

// Element `index` of a table list, with a log line naming the lookup when the list is too short.
const Value* tableElement(const ValueVector& list, int index, const char* key) {
    // A negative index, such as stage 0 gives after subtracting 1, is turned away like one past
    // the end. The pointer returned below leads into the list itself, so it must not outlive the
    // table.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        mk::log("GameDM: %s has no element %d", key, index);
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

const ValueVector& tableList(const ValueMap& table, const char* key) {
    // Static, because a reference to it is returned when the key is missing. When the key is
    // there, the reference leads into `table`, which must then outlive its use.
    static const ValueVector empty;
    auto found = table.find(key);
    return found == table.end() ? empty : found->second.asValueVector();
}

std::vector<std::string> texts(const ValueVector& list) {
    std::vector<std::string> result;
    result.reserve(list.size());
    for (const Value& element : list) {
        result.push_back(element.asString());
    }
    return result;
}

// Saves live in the writable folder only, never anywhere along the content search path.
std::string savePath(const std::string& name) {
    return mk::FileUtils::getInstance().getWritablePath() + name;
}

// Hands the outcome back unchanged, so that a caller can log it and act on it in one expression.
bool logSaveOutcome(bool saved, const std::string& path) {
    if (saved) {
        mk::log("Data Save:[Success]:%s", path.c_str());
    } else {
        mk::log("Data Save:[Faild!!]:%s", path.c_str());
    }
    return saved;
}

} // namespace

GameDM* GameDM::create() {
    return mk::createInitialised(new GameDM());
}

bool GameDM::init() {
    if (!mk::Node::init()) {
        return false;
    }
    // A missing table leaves its map empty and does not stop the start; lookups in it then log a
    // line and give empty results.
    itemTable_ = LoadBundlePlist("db_item");
    wordsTable_ = LoadBundlePlist("db_words");
    sanhanTable_ = LoadBundlePlist("db_sanhan");

    // The main file comes first because the version stored in it decides what happens to both
    // files.
    bool found = loadMainData();
    if (found) {
        mk::log("DBバージョン:[%d]", getDBVersion());
    }
    // A version above OLDEST_RESET_VERSION loads both files, reading the main one a second time.
    // An older one puts both files back to defaults. Without main data only the main file starts
    // over. A main file that lacks its version key has already been given CURRENT_VERSION by
    // completeLoaded when this test runs.
    if (found && getDBVersion() > keys::OLDEST_RESET_VERSION) {
        loadDataAll();
    } else if (found) {
        setInitDataAll();
    } else {
        startMainDataOver();
    }
    return true;
}

// Main data -------------------------------------------------------------------------------------

void GameDM::setDBVersion(int version) {
    writeNumber(Store::MAIN, keys::DB_VERSION, version);
}
int GameDM::getDBVersion() const {
    return clampToInt(readNumber(Store::MAIN, keys::DB_VERSION));
}
void GameDM::setInitPlay(bool on) {
    // The flag becomes the text 1 or 0. The getter takes any number above 0 as true.
    writeNumber(Store::MAIN, keys::INITIALIZE_PLAY, on);
}
bool GameDM::getInitPlay() const {
    return readNumber(Store::MAIN, keys::INITIALIZE_PLAY) > 0;
}
void GameDM::setStageNum(int stage) {
    writeNumber(Store::MAIN, keys::PLAY_STAGE_NUM, stage);
}
int GameDM::getStageNum() const {
    return clampToInt(readNumber(Store::MAIN, keys::PLAY_STAGE_NUM));
}
void GameDM::setAreaNum(int area) {
    writeNumber(Store::MAIN, keys::PLAY_AREA_NUM, area);
}
int GameDM::getAreaNum() const {
    return clampToInt(readNumber(Store::MAIN, keys::PLAY_AREA_NUM));
}
void GameDM::setStageGuide(bool on) {
    writeNumber(Store::MAIN, keys::STAGE_GUIDE, on);
}
bool GameDM::getStageGuide() const {
    return readNumber(Store::MAIN, keys::STAGE_GUIDE) > 0;
}
void GameDM::setGuideCount(int count) {
    writeNumber(Store::MAIN, keys::GUIDE_COUNT, count);
}
// Readers of int values narrow through clampToInt, because readNumber gives a long long that may
// be larger than int.
int GameDM::getGuideCount() const {
    return clampToInt(readNumber(Store::MAIN, keys::GUIDE_COUNT));
}
void GameDM::setShowManualBit(int mask) {
    writeNumber(Store::MAIN, keys::SHOW_MANUAL, mask);
}
int GameDM::getShowManualBit() const {
    return clampToInt(readNumber(Store::MAIN, keys::SHOW_MANUAL));
}
void GameDM::setTreasureGuideCount(int count) {
    writeNumber(Store::MAIN, keys::TR_GUIDE_COUNT, count);
}
int GameDM::getTreasureGuideCount() const {
    return clampToInt(readNumber(Store::MAIN, keys::TR_GUIDE_COUNT));
}
void GameDM::setVibeOn(bool on) {
    writeNumber(Store::MAIN, keys::VIBE_ON_OFF, on);
}
bool GameDM::isVibeOn() const {
    return readNumber(Store::MAIN, keys::VIBE_ON_OFF) > 0;
}
void GameDM::setBGMMute(bool mute) {
    writeNumber(Store::MAIN, keys::BGM_MUTE, mute);
}
bool GameDM::isBGMMute() const {
    return readNumber(Store::MAIN, keys::BGM_MUTE) > 0;
}
void GameDM::setSEMute(bool mute) {
    writeNumber(Store::MAIN, keys::SE_MUTE, mute);
}
bool GameDM::isSEMute() const {
    return readNumber(Store::MAIN, keys::SE_MUTE) > 0;
}
void GameDM::setVoiceMute(bool mute) {
    writeNumber(Store::MAIN, keys::VOICE_MUTE, mute);
}
bool GameDM::isVoiceMute() const {
    return readNumber(Store::MAIN, keys::VOICE_MUTE) > 0;
}
void GameDM::setCureItemCount(int count) {
    writeNumber(Store::MAIN, keys::CURE_ITEM_COUNT, count);
}
int GameDM::getCureItemCount() const {
    return clampToInt(readNumber(Store::MAIN, keys::CURE_ITEM_COUNT));
}
// Grades count from 1 but are stored from 0: grade 3 is written as 2, and the default 0 reads as
// grade 1. The subtraction is done in long long so that the smallest int cannot overflow.
void GameDM::setMimikakiNo(int grade) {
    writeNumber(Store::MAIN, keys::MIMIKAKI_NO, static_cast<long long>(grade) - 1);
}
int GameDM::getMimikakiNo() const {
    // Capped before 1 is added, so that the sum cannot overflow even for the largest long long. A
    // stored 2147483647 gives 2147483648, which clampToInt brings back to 2147483647.
    long long stored =
        std::min<long long>(readNumber(Store::MAIN, keys::MIMIKAKI_NO), std::numeric_limits<int>::max());
    return clampToInt(stored + 1);
}
void GameDM::setReviewStatus(int status) {
    writeNumber(Store::MAIN, keys::REVIEW_STATUS, status);
}
int GameDM::getReviewStatus() const {
    return clampToInt(readNumber(Store::MAIN, keys::REVIEW_STATUS));
}

int GameDM::getStageClear(int stage) const {
    if (!stageInRange(stage, "getStageClear")) {
        return 0;
    }
    return clampToInt(readElement(Store::MAIN, keys::STAGE_CLEAR, stage - 1));
}
// `value` is stored as given; the limit MAX_STAGE_CLEAR is applied when the file is next loaded. A
// stage out of range changes nothing and leaves a log line.
void GameDM::setStageClear(int stage, int value) {
    if (stageInRange(stage, "setStageClear")) {
        writeElement(Store::MAIN, keys::STAGE_CLEAR, stage - 1, Value(value), "setStageClear");
    }
}
ValueVector GameDM::getStageClear() const {
    return readList(Store::MAIN, keys::STAGE_CLEAR);
}
// Replaces the whole list. A wrong length is logged by storeList but does not stop the change.
void GameDM::setStageClear(ValueVector list) {
    storeList(Store::MAIN, keys::STAGE_CLEAR, std::move(list), "setStageClear");
}

bool GameDM::getStageUnlock(int stage) const {
    if (!stageInRange(stage, "getStageUnlock")) {
        return false;
    }
    return readElement(Store::MAIN, keys::STAGE_UNLOCK, stage - 1) > 0;
}
void GameDM::setStageUnlock(int stage, bool on) {
    if (stageInRange(stage, "setStageUnlock")) {
        writeElement(Store::MAIN, keys::STAGE_UNLOCK, stage - 1, Value(on), "setStageUnlock");
    }
}
ValueVector GameDM::getStageUnlock() const {
    return readList(Store::MAIN, keys::STAGE_UNLOCK);
}
void GameDM::setStageUnlock(ValueVector list) {
    storeList(Store::MAIN, keys::STAGE_UNLOCK, std::move(list), "setStageUnlock");
}

bool GameDM::isShowManual(int bit) const {
    if (!bitInRange(bit, "isShowManual")) {
        return false;
    }
    return checkBitFlag(getShowManualBit(), bit);
}
void GameDM::setShowManual(int bit, bool on) {
    if (bitInRange(bit, "setShowManual")) {
        // Reads the whole mask, changes one bit and writes it back, so the other flags stay. With
        // mask 1, switching bit 2 on gives 5.
        setShowManualBit(setBitFlag(getShowManualBit(), bit, on));
    }
}

// Game data -------------------------------------------------------------------------------------

void GameDM::setTime(int seconds) {
    writeNumber(Store::GAME, keys::KUSO_TIME, seconds);
}
int GameDM::getTime() const {
    return clampToInt(readNumber(Store::GAME, keys::KUSO_TIME));
}
void GameDM::setMimiPain(int pain) {
    writeNumber(Store::GAME, keys::MIMI_PAIN, pain);
}
int GameDM::getMimiPain() const {
    return clampToInt(readNumber(Store::GAME, keys::MIMI_PAIN));
}
void GameDM::setCureTime(int seconds) {
    writeNumber(Store::GAME, keys::CURE_TIME, seconds);
}
int GameDM::getCureTime() const {
    return clampToInt(readNumber(Store::GAME, keys::CURE_TIME));
}
void GameDM::setTotalKusoAll(long long milligrams) {
    writeNumber(Store::GAME, keys::TOTAL_KUSO_ALL, milligrams);
}
long long GameDM::getTotalKusoAll() const {
    // Not narrowed to int, unlike the other single numbers: the total over all stages is kept as a
    // long long.
    return readNumber(Store::GAME, keys::TOTAL_KUSO_ALL);
}
void GameDM::setBestKuso(int milligrams) {
    writeNumber(Store::GAME, keys::BEST_KUSO, milligrams);
}
int GameDM::getBestKuso() const {
    return clampToInt(readNumber(Store::GAME, keys::BEST_KUSO));
}
void GameDM::setTitleCallCount(int count) {
    writeNumber(Store::GAME, keys::TITLE_CALL_COUNT, count);
}
int GameDM::getTitleCallCount() const {
    return clampToInt(readNumber(Store::GAME, keys::TITLE_CALL_COUNT));
}

long long GameDM::getTotalKusoStage(int stage) const {
    if (!stageInRange(stage, "getTotalKusoStage")) {
        return 0;
    }
    return readElement(Store::GAME, keys::TOTAL_KUSO_STAGE, stage - 1);
}
void GameDM::setTotalKusoStage(int stage, long long milligrams) {
    if (stageInRange(stage, "setTotalKusoStage")) {
        // Kept as decimal text like this list's default elements, so the long long value is stored
        // in full.
        writeElement(Store::GAME, keys::TOTAL_KUSO_STAGE, stage - 1, Value(decimal(milligrams)),
                     "setTotalKusoStage");
    }
}
ValueVector GameDM::getTotalKusoStage() const {
    return readList(Store::GAME, keys::TOTAL_KUSO_STAGE);
}
void GameDM::setTotalKusoStage(ValueVector list) {
    storeList(Store::GAME, keys::TOTAL_KUSO_STAGE, std::move(list), "setTotalKusoStage");
}

int GameDM::getItemUnlock(int stage) const {
    if (!stageInRange(stage, "getItemUnlock")) {
        return 0;
    }
    return clampToInt(readElement(Store::GAME, keys::ITEM_UNLOCK, stage - 1));
}
void GameDM::setItemUnlock(int stage, int value) {
    if (stageInRange(stage, "setItemUnlock")) {
        writeElement(Store::GAME, keys::ITEM_UNLOCK, stage - 1, Value(value), "setItemUnlock");
    }
}
ValueVector GameDM::getItemUnlock() const {
    return readList(Store::GAME, keys::ITEM_UNLOCK);
}
void GameDM::setItemUnlock(ValueVector list) {
    storeList(Store::GAME, keys::ITEM_UNLOCK, std::move(list), "setItemUnlock");
}

bool GameDM::isItemGet(int stage, int area, int bit) const {
    // Each stage and area has one mask, in which a bit stands for one piece. A stage, area or bit
    // out of range reads as not found.
    return readMaskBit(Store::GAME, keys::ITEM_GET, stage, area, bit, "isItemGet");
}
void GameDM::setItemGet(int stage, int area, int bit, bool on) {
    writeMaskBit(Store::GAME, keys::ITEM_GET, stage, area, bit, on, "setItemGet");
}
ValueVector GameDM::getItemGet() const {
    return readList(Store::GAME, keys::ITEM_GET);
}
void GameDM::setItemGet(ValueVector list) {
    storeList(Store::GAME, keys::ITEM_GET, std::move(list), "setItemGet");
}

bool GameDM::isMimigeGet(int stage, int area, int bit) const {
    return readMaskBit(Store::GAME, keys::MIMIGE_GET, stage, area, bit, "isMimigeGet");
}
void GameDM::setMimigeGet(int stage, int area, int bit, bool on) {
    // The element may still be the default false; it is then read as 0 and an integer mask takes
    // its place.
    writeMaskBit(Store::GAME, keys::MIMIGE_GET, stage, area, bit, on, "setMimigeGet");
}
ValueVector GameDM::getMimigeGet() const {
    return readList(Store::GAME, keys::MIMIGE_GET);
}
void GameDM::setMimigeGet(ValueVector list) {
    storeList(Store::GAME, keys::MIMIGE_GET, std::move(list), "setMimigeGet");
}

// Bit masks -------------------------------------------------------------------------------------

bool GameDM::checkBitFlag(int value, int bit) {
    // Shifting by a negative count or by the width of the type or more is undefined, so the bit is
    // tested before the mask is made.
    if (bit < 0 || bit > keys::LAST_BIT) {
        return false;
    }
    int mask = 1 << bit;
    return (value & mask) == mask;
}

int GameDM::setBitFlag(int value, int bit, bool on) {
    // A bit out of range gives mask 0, with which both results below equal `value`. Otherwise
    // value 5 with bit 1 on gives 7, and value 7 with bit 0 off gives 6.
    int mask = (bit < 0 || bit > keys::LAST_BIT) ? 0 : 1 << bit;
    return on ? (value | mask) : (value & ~mask);
}

// Defaults --------------------------------------------------------------------------------------

void GameDM::initDBVersion() {
    initKey(Store::MAIN, keys::DB_VERSION);
}
void GameDM::initInitPlay() {
    initKey(Store::MAIN, keys::INITIALIZE_PLAY);
}
void GameDM::initStageNum() {
    initKey(Store::MAIN, keys::PLAY_STAGE_NUM);
}
void GameDM::initAreaNum() {
    initKey(Store::MAIN, keys::PLAY_AREA_NUM);
}
void GameDM::initStageClear() {
    initKey(Store::MAIN, keys::STAGE_CLEAR);
}
void GameDM::initStageUnlock() {
    initKey(Store::MAIN, keys::STAGE_UNLOCK);
}
void GameDM::initStageGuide() {
    initKey(Store::MAIN, keys::STAGE_GUIDE);
}
void GameDM::initGuideCount() {
    initKey(Store::MAIN, keys::GUIDE_COUNT);
}
void GameDM::initShowManual() {
    initKey(Store::MAIN, keys::SHOW_MANUAL);
}
void GameDM::initTreasureGuideCount() {
    initKey(Store::MAIN, keys::TR_GUIDE_COUNT);
}
void GameDM::initVibeOn() {
    initKey(Store::MAIN, keys::VIBE_ON_OFF);
}
void GameDM::initBGMMute() {
    initKey(Store::MAIN, keys::BGM_MUTE);
}
void GameDM::initSEMute() {
    initKey(Store::MAIN, keys::SE_MUTE);
}
void GameDM::initVoiceMute() {
    initKey(Store::MAIN, keys::VOICE_MUTE);
}
void GameDM::initCureItemCount() {
    initKey(Store::MAIN, keys::CURE_ITEM_COUNT);
}
void GameDM::initMimikakiNo() {
    initKey(Store::MAIN, keys::MIMIKAKI_NO);
}
void GameDM::initReviewStatus() {
    initKey(Store::MAIN, keys::REVIEW_STATUS);
}
void GameDM::initTime() {
    initKey(Store::GAME, keys::KUSO_TIME);
}
void GameDM::initMimiPain() {
    initKey(Store::GAME, keys::MIMI_PAIN);
}
void GameDM::initCureTime() {
    initKey(Store::GAME, keys::CURE_TIME);
}
void GameDM::initTotalKusoAll() {
    initKey(Store::GAME, keys::TOTAL_KUSO_ALL);
}
void GameDM::initTotalKusoStage() {
    initKey(Store::GAME, keys::TOTAL_KUSO_STAGE);
}
void GameDM::initBestKuso() {
    initKey(Store::GAME, keys::BEST_KUSO);
}
void GameDM::initItemGet() {
    initKey(Store::GAME, keys::ITEM_GET);
}
void GameDM::initMimigeGet() {
    initKey(Store::GAME, keys::MIMIGE_GET);
}
void GameDM::initItemUnlock() {
    initKey(Store::GAME, keys::ITEM_UNLOCK);
}
void GameDM::initTitleCallCount() {
    initKey(Store::GAME, keys::TITLE_CALL_COUNT);
}

// Overwrites the keys of the layout one by one and does not empty the dictionary, so keys the
// layout does not know stay in it.
void GameDM::setInitMainData() {
    for (const KeyLayout& layout : mainLayout()) {
        mainData_[layout.key] = defaultValue(layout);
    }
}

void GameDM::setInitGameData() {
    for (const KeyLayout& layout : gameLayout()) {
        gameData_[layout.key] = defaultValue(layout);
    }
}

// Both dictionaries get their defaults first, because resetFile writes whatever they hold at that
// moment.
void GameDM::setInitDataAll() {
    setInitMainData();
    setInitGameData();
    resetFile(Store::MAIN);
    resetFile(Store::GAME);
}

// No main data at all (neither the file nor its backup): a new player as far as the main file goes.
// The game file keeps whatever progress it holds; it is written only when there is none on disk.
void GameDM::startMainDataOver() {
    setInitMainData();
    resetFile(Store::MAIN);
    // Gives the progress found on disk, completed to the layout, or plain defaults when nothing
    // could be read.
    loadGameData();
    if (!SaveFile::exists(savePath(keys::GAME_FILE))) {
        saveGameData();
    }
}

void GameDM::initKey(Store store, const char* key) {
    // Adds the key if it is missing. The key must have a layout row, since the result of
    // findLayout is used at once.
    data(store)[key] = defaultValue(*findLayout(key));
}

// Files -----------------------------------------------------------------------------------------

bool GameDM::save(const ValueMap& data, const std::string& name) {
    std::string path = savePath(name);
    return logSaveOutcome(SaveFile::write(data, path), path);
}

void GameDM::resetFile(Store store) {
    std::string path = savePath(store == Store::MAIN ? keys::MAIN_FILE : keys::GAME_FILE);
    // The on-disk copy follows only after success, so that after a failed reset saveChangedData
    // can still see the difference and write.
    if (logSaveOutcome(SaveFile::reset(data(store), path), path)) {
        (store == Store::MAIN ? mainOnDisk_ : gameOnDisk_) = data(store);
    }
}

ValueMap GameDM::load(const std::string& name) {
    return SaveFile::read(savePath(name));
}

void GameDM::saveMainData() {
    // Writes without asking whether anything changed. After a failure mainOnDisk_ keeps the last
    // known contents of the file.
    if (save(mainData_, keys::MAIN_FILE)) {
        mainOnDisk_ = mainData_;
    }
}
// Does the same as saveMainData, which compares nothing before writing either.
void GameDM::saveMainDataForce() {
    saveMainData();
}
void GameDM::saveGameData() {
    if (save(gameData_, keys::GAME_FILE)) {
        gameOnDisk_ = gameData_;
    }
}
void GameDM::saveGameDataForce() {
    saveGameData();
}

void GameDM::saveDataAll() {
    saveMainDataForce();
    saveGameDataForce();
}

// A write that failed left the file stale, so the next call tries it again.
void GameDM::saveChangedData() {
    // Compares whole dictionaries by value: a setting changed and then changed back before this
    // call causes no write.
    if (mainData_ != mainOnDisk_) {
        saveMainData();
    }
    if (gameData_ != gameOnDisk_) {
        saveGameData();
    }
}

bool GameDM::loadMainData() {
    mainData_ = load(keys::MAIN_FILE);
    // The copy is taken before completeLoaded repairs anything, so a repair counts as a change and
    // the next saveChangedData writes it to the file.
    mainOnDisk_ = mainData_;
    // Must be asked before completeLoaded, which fills an empty dictionary with defaults;
    // afterwards a new player would look like a returning one.
    bool found = !mainData_.empty();
    // For a new player each key is missing, so passing `found` keeps a log line per key from being
    // written.
    completeLoaded(Store::MAIN, keys::MAIN_FILE, found);
    return found;
}

void GameDM::loadGameData() {
    gameData_ = load(keys::GAME_FILE);
    gameOnDisk_ = gameData_;
    // Missing keys are logged here even when there was no game file at all.
    completeLoaded(Store::GAME, keys::GAME_FILE, true);
}

void GameDM::loadDataAll() {
    loadMainData();
    loadGameData();
}

// Brings a loaded dictionary to the current layout without losing anything it holds: missing or
// unreadable keys get their defaults, numbers of the wrong type become decimal strings, short lists
// are filled up. Keys the layout does not know stay as they are.
void GameDM::completeLoaded(Store store, const std::string& name, bool logRepairs) {
    ValueMap& map = data(store);
    for (const KeyLayout& layout : store == Store::MAIN ? mainLayout() : gameLayout()) {
        auto found = map.find(layout.key);
        if (found == map.end()) {
            if (logRepairs) {
                mk::log("Data Load:[Default]:%s %s", name.c_str(), layout.key);
            }
            map[layout.key] = defaultValue(layout);
            // `found` is the end iterator here and must not be used, so the loop goes on before
            // the value is looked at.
            continue;
        }
        // A reference into the dictionary: the assignments below repair the value in place.
        Value& value = found->second;
        if (layout.kind == Kind::NUMBER) {
            long long number = 0;
            if (!numberIn(value, number)) {
                mk::log("Data Load:[Default]:%s %s is no number", name.c_str(), layout.key);
                value = defaultValue(layout);
            } else if (long long inRange = std::clamp(number, layout.low, layout.high); inRange != number) {
                // A number out of range is put right here whatever its type, since the result is
                // written as text anyway. BGM_MUTE, range 0 to 1, turns a stored 7 into the text
                // 1.
                mk::log("Data Load:[Range]:%s %s %lld read as %lld", name.c_str(), layout.key, number,
                        inRange);
                value = Value(decimal(inRange));
            } else if (value.getType() != Value::Type::STRING) {
                // An in-range number of another type keeps its value: a boolean true for BGM_MUTE
                // becomes the text 1.
                mk::log("Data Load:[Type]:%s %s read as %lld", name.c_str(), layout.key, number);
                value = Value(decimal(number));
            }
            continue;
        }
        if (value.getType() != Value::Type::VECTOR) {
            mk::log("Data Load:[Default]:%s %s is no list", name.c_str(), layout.key);
            value = defaultValue(layout);
            continue;
        }
        ValueVector& list = value.asValueVector();
        // A list that is too short gets default elements at its end: 3 elements where 7 belong are
        // followed by 4 more. One that is too long is logged but not cut, so its extra elements
        // are kept and also go through the range check below.
        if (list.size() != static_cast<size_t>(layout.count)) {
            logWrongCount(layout.key, list.size(), layout.count);
            if (list.size() < static_cast<size_t>(layout.count)) {
                list.resize(static_cast<size_t>(layout.count), defaultElement(layout.kind));
            }
        }
        for (Value& element : list) {
            bringIntoRange(element, layout, name);
        }
    }
}

// Scalars and lists -----------------------------------------------------------------------------

long long GameDM::readNumber(Store store, const char* key) const {
    // For keys of kind NUMBER. A key that is missing or holds no number reads as its layout
    // default, so GUIDE_COUNT gives 3 even before anything is loaded.
    const ValueMap& map = data(store);
    auto found = map.find(key);
    long long number = 0;
    if (found != map.end() && numberIn(found->second, number)) {
        return number;
    }
    return QxUtil::stoll(findLayout(key)->defaultText);
}

void GameDM::writeNumber(Store store, const char* key, long long value) {
    // The layout's range is not applied here. A value outside it is read back as written until the
    // file is loaded again.
    data(store)[key] = Value(decimal(value));
}

ValueVector GameDM::readList(Store store, const char* key) const {
    const ValueMap& map = data(store);
    auto found = map.find(key);
    // The type is tested before the value is taken as a list; a missing key or another type gives
    // the default list at full length. The caller gets a copy either way, so changes to it count
    // only once they are stored.
    if (found == map.end() || found->second.getType() != Value::Type::VECTOR) {
        return defaultValue(*findLayout(key)).asValueVector();
    }
    return found->second.asValueVector();
}

void GameDM::storeList(Store store, const char* key, ValueVector list, const char* operation) {
    int expected = findLayout(key)->count;
    // A list of the wrong length is logged but still stored. If it is saved too short, the next
    // load fills it up.
    if (list.size() != static_cast<size_t>(expected)) {
        logWrongCount(operation, list.size(), expected);
    }
    data(store)[key] = Value(std::move(list));
}

long long GameDM::readElement(Store store, const char* key, int index) const {
    // Every element's default reads as 0, so a missing list needs no copy of its default.
    const ValueMap& map = data(store);
    auto found = map.find(key);
    if (found == map.end()) {
        return 0;
    }
    const ValueVector& list = found->second.asValueVector();
    long long number = 0;
    // The size is tested before the element is touched. An index past the end, or an element that
    // holds no number, reads as 0.
    if (static_cast<size_t>(index) < list.size() && numberIn(list[static_cast<size_t>(index)], number)) {
        return number;
    }
    return 0;
}

void GameDM::writeElement(Store store, const char* key, int index, Value element, const char* operation) {
    const KeyLayout& layout = *findLayout(key);
    // Works on a copy of the whole list. If the key is missing or holds no list, the copy is the
    // full default list, so the other elements start at their defaults.
    ValueVector list = readList(store, key);
    // A list cut short by hand is made whole rather than left unable to hold this element.
    if (list.size() < static_cast<size_t>(layout.count)) {
        list.resize(static_cast<size_t>(layout.count), defaultElement(layout.kind));
    }
    // `index` must be below layout.count, the length made certain above. The callers see to this
    // by testing stage and area first.
    list[static_cast<size_t>(index)] = std::move(element);
    storeList(store, key, std::move(list), operation);
}

bool GameDM::readMaskBit(Store store, const char* key, int stage, int area, int bit,
                         const char* operation) const {
    // The tests stop at the first number out of range, so a wrong call leaves one log line, naming
    // that number.
    if (!stageInRange(stage, operation) || !areaInRange(area, operation) || !bitInRange(bit, operation)) {
        return false;
    }
    return checkBitFlag(clampToInt(readElement(store, key, stageAreaIndex(stage, area))), bit);
}

void GameDM::writeMaskBit(Store store, const char* key, int stage, int area, int bit, bool on,
                          const char* operation) {
    if (!stageInRange(stage, operation) || !areaInRange(area, operation) || !bitInRange(bit, operation)) {
        return;
    }
    // For stage 2 area 1 this is element 2. If it holds 4 and bit 0 is switched on, 5 is written
    // back and bit 2 stays set.
    int index = stageAreaIndex(stage, area);
    int mask = setBitFlag(clampToInt(readElement(store, key, index)), bit, on);
    writeElement(store, key, index, Value(mask), operation);
}

// Run time --------------------------------------------------------------------------------------

void GameDM::setCharaShow(bool show) {
    // Held in a member outside both dictionaries, so it is neither saved nor loaded.
    charaShow_ = show;
}
bool GameDM::isCharaShow() const {
    return charaShow_;
}

// Bundle tables ---------------------------------------------------------------------------------

ValueMap GameDM::LoadBundlePlist(const std::string& name) {
    // Tables are looked up by FileUtils under their file name, while saves use the writable path
    // directly. The extension is added here, so callers pass the bare name.
    std::string path = mk::FileUtils::getInstance().fullPathForFilename(name + ".plist");
    if (path.empty()) {
        mk::log("GameDM: no table %s.plist", name.c_str());
        return {};
    }
    // Reads the file anew at each call; init keeps its three results in members to avoid that.
    return mk::PropertyList::readFile(path).root;
}

ValueVector GameDM::wordsByStageArea(const char* key, int stage, int area) const {
    // These lists are nested by stage, then by area: stage 3 area 2 takes element 2, then element
    // 1 inside it. A missing level is logged by tableElement and gives an empty list.
    const Value* byStage = tableElement(tableList(wordsTable_, key), stage - 1, key);
    if (!byStage) {
        return {};
    }
    const Value* byArea = tableElement(byStage->asValueVector(), area - 1, key);
    return byArea ? byArea->asValueVector() : ValueVector();
}

ValueVector GameDM::wordsByHair(const char* key, int stage, int area, int hair) const {
    // The flat index would turn stage 1 area 3 into element 2, which belongs to stage 2 area 1,
    // and tableElement could not notice. wordsByStageArea needs no such test because it looks up
    // each level by itself.
    if (!areaInRange(area, key)) {
        return {};
    }
    const Value* byStageArea = tableElement(tableList(wordsTable_, key), stageAreaIndex(stage, area), key);
    if (!byStageArea) {
        return {};
    }
    // `hair` counts from 0 and is the index as it stands, unlike stage and area.
    const Value* byHair = tableElement(byStageArea->asValueVector(), hair, key);
    return byHair ? byHair->asValueVector() : ValueVector();
}

std::vector<std::string> GameDM::entriesOf(const char* key, const char* field, int stage, int area) const {
    if (!areaInRange(area, key)) {
        return {};
    }
    const Value* entries = tableElement(tableList(itemTable_, key), stageAreaIndex(stage, area), key);
    if (!entries) {
        return {};
    }
    std::vector<std::string> result;
    for (const Value& entry : entries->asValueVector()) {
        const ValueMap& fields = entry.asValueMap();
        auto found = fields.find(field);
        // An entry without the field adds an empty text instead of being left out, so that
        // position n means the same entry in the list of names and in the list of texts.
        result.push_back(found == fields.end() ? std::string() : found->second.asString());
    }
    return result;
}

// The overloads without stage and area take the current ones from the main data, so their result
// follows setStageNum and setAreaNum.
ValueVector GameDM::getPlistStandByWords() const {
    return getPlistStandByWords(getStageNum(), getAreaNum());
}
ValueVector GameDM::getPlistStandByWords(int stage, int area) const {
    return wordsByStageArea("wordsStandby", stage, area);
}
ValueVector GameDM::getPlistNormalWords() const {
    return getPlistNormalWords(getStageNum(), getAreaNum());
}
ValueVector GameDM::getPlistNormalWords(int stage, int area) const {
    return wordsByStageArea("wordsNormal", stage, area);
}
ValueVector GameDM::getPlistHappyWords() const {
    return getPlistHappyWords(getStageNum(), getAreaNum());
}
ValueVector GameDM::getPlistHappyWords(int stage, int area) const {
    return wordsByStageArea("wordsHappy", stage, area);
}
ValueVector GameDM::getPlistButtomWords() const {
    return getPlistButtomWords(getStageNum(), getAreaNum());
}
ValueVector GameDM::getPlistButtomWords(int stage, int area) const {
    return wordsByStageArea("wordsButtom", stage, area);
}
ValueVector GameDM::getPlistFailWords() const {
    return getPlistFailWords(getStageNum(), getAreaNum());
}
ValueVector GameDM::getPlistFailWords(int stage, int area) const {
    return wordsByStageArea("wordsFail", stage, area);
}
ValueVector GameDM::getPlistPainWords() const {
    return getPlistPainWords(getStageNum(), getAreaNum());
}
ValueVector GameDM::getPlistPainWords(int stage, int area) const {
    return wordsByStageArea("wordsPain", stage, area);
}
ValueVector GameDM::getPlistCryWords() const {
    return getPlistCryWords(getStageNum(), getAreaNum());
}
// Crying lines have one level less: the stage's element is already the list of lines. The area is
// accepted so that the call looks like the other word getters, and is not used.
ValueVector GameDM::getPlistCryWords(int stage, int /*area*/) const {
    const Value* byStage = tableElement(tableList(wordsTable_, "wordsCry"), stage - 1, "wordsCry");
    return byStage ? byStage->asValueVector() : ValueVector();
}
ValueVector GameDM::getPlistPassingWords() const {
    return getPlistPassingWords(getStageNum(), getAreaNum());
}
ValueVector GameDM::getPlistPassingWords(int stage, int area) const {
    return wordsByStageArea("wordsPassing", stage, area);
}
ValueVector GameDM::getPlistMimigeWords(int hair) const {
    return getPlistMimigeWords(getStageNum(), getAreaNum(), hair);
}
// The third level is the hair: the result is the list of lines for that one hair of the stage and
// area.
ValueVector GameDM::getPlistMimigeWords(int stage, int area, int hair) const {
    return wordsByHair("wordsMimige", stage, area, hair);
}
ValueVector GameDM::getPlistMimigeGetWord(int hair) const {
    return getPlistMimigeGetWord(getStageNum(), getAreaNum(), hair);
}
ValueVector GameDM::getPlistMimigeGetWord(int stage, int area, int hair) const {
    return wordsByHair("wordsMimigeget", stage, area, hair);
}

std::vector<std::string> GameDM::getPlistItemNames() const {
    return getPlistItemNames(getStageNum(), getAreaNum());
}
std::vector<std::string> GameDM::getPlistItemNames(int stage, int area) const {
    // Pieces and hairs are laid out alike, so entriesOf serves both; the key picks the table list
    // and the field picks name or text.
    return entriesOf("Items", "name", stage, area);
}
std::vector<std::string> GameDM::getPlistItemTexts() const {
    return getPlistItemTexts(getStageNum(), getAreaNum());
}
std::vector<std::string> GameDM::getPlistItemTexts(int stage, int area) const {
    return entriesOf("Items", "text", stage, area);
}
std::vector<std::string> GameDM::getPlistMimigeNames() const {
    return getPlistMimigeNames(getStageNum(), getAreaNum());
}
std::vector<std::string> GameDM::getPlistMimigeNames(int stage, int area) const {
    return entriesOf("Mimiges", "name", stage, area);
}
std::vector<std::string> GameDM::getPlistMimigeTexts() const {
    return getPlistMimigeTexts(getStageNum(), getAreaNum());
}
std::vector<std::string> GameDM::getPlistMimigeTexts(int stage, int area) const {
    return entriesOf("Mimiges", "text", stage, area);
}

std::vector<std::string> GameDM::getPlistStageName() const {
    // The result counts from 0: the name of stage 1 is its first element. The overload for one
    // stage subtracts 1 itself.
    return texts(tableList(itemTable_, "Stage"));
}
std::string GameDM::getPlistStageName(int stage) const {
    const Value* name = tableElement(tableList(itemTable_, "Stage"), stage - 1, "Stage");
    return name ? name->asString() : std::string();
}

std::string GameDM::getPlistShopItemNames(int group, int index) const {
    // `group` and `index` both count from 0 and are used unchanged. A missing group, item or name
    // gives an empty text; the first two are also logged.
    const Value* items = tableElement(tableList(itemTable_, "ShopItem"), group, "ShopItem");
    if (!items) {
        return {};
    }
    const Value* item = tableElement(items->asValueVector(), index, "ShopItem");
    if (!item) {
        return {};
    }
    const ValueMap& fields = item->asValueMap();
    auto name = fields.find("name");
    return name == fields.end() ? std::string() : name->second.asString();
}

std::vector<std::string> GameDM::getPlistCreditText() const {
    // The credits are read at each call and not kept in a member. tableList gives a reference into
    // this local map, so the map must live until `texts` has copied the strings.
    ValueMap credits = LoadBundlePlist("db_credit");
    return texts(tableList(credits, "credit"));
}
