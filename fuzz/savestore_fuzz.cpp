// Starts the save store on arbitrary save files. Besides not crashing, the store must keep what it
// read: after a save, a store started on the written files reads every value the same. And every
// file it writes must be XML that another reader accepts: expat, which Python's plistlib uses.
//
// The input is up to four files separated by NUL bytes (which XML never contains): the main file,
// the game file and their backups; a missing or empty part means no such file.
#include "data/GameDM.h"
#include "data/SaveKeys.h"
#include "mk/base/AutoreleasePool.h"
#include "mk/base/RefPtr.h"
#include "mk/files/FileUtils.h"

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The folder is made once per process, at the first call, which also points the engine's writable
// path into it; so this must run before a store is started, as the clearing loop of each run
// ensures.
const std::string& folder() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mimi-savestore-fuzz-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data());
        mk::FileUtils::getInstance().setWritablePath(made + "/");
        // Nothing here creates this subfolder, so a search in it finds no content files.
        mk::FileUtils::getInstance().setSearchPaths({made + "/no-tables/"});
        return made + "/";
    }();
    return path;
}

// Flattens what the store's getters return into one list in a fixed order, so that two stores
// compare with a single ==. A getter left out here goes unchecked.
std::vector<long long> everyValue(const GameDM& store) {
    std::vector<long long> values = {
        store.getDBVersion(),      store.getInitPlay(),
        store.getStageNum(),       store.getAreaNum(),
        store.getStageGuide(),     store.getGuideCount(),
        store.getShowManualBit(),  store.getTreasureGuideCount(),
        store.isVibeOn(),          store.isBGMMute(),
        store.isSEMute(),          store.isVoiceMute(),
        store.getCureItemCount(),  store.getMimikakiNo(),
        store.getReviewStatus(),   store.getTime(),
        store.getMimiPain(),       store.getCureTime(),
        store.getTotalKusoAll(),   store.getBestKuso(),
        store.getTitleCallCount(),
    };
    // Stages and areas count from 1, bits from 0 up to and including LAST_BIT.
    for (int stage = 1; stage <= SaveKeys::STAGE_COUNT; ++stage) {
        values.push_back(store.getStageClear(stage));
        values.push_back(store.getStageUnlock(stage));
        values.push_back(store.getTotalKusoStage(stage));
        values.push_back(store.getItemUnlock(stage));
        for (int area = 1; area <= SaveKeys::AREA_COUNT; ++area) {
            for (int bit = 0; bit <= SaveKeys::LAST_BIT; ++bit) {
                values.push_back(store.isItemGet(stage, area, bit));
                values.push_back(store.isMimigeGet(stage, area, bit));
            }
        }
    }
    // Of the whole lists only the lengths are compared, which shows a list that grew or shrank
    // even where the reads above agree.
    for (const mk::ValueVector& list :
         {store.getStageClear(), store.getStageUnlock(), store.getTotalKusoStage(), store.getItemUnlock(),
          store.getItemGet(), store.getMimigeGet()}) {
        values.push_back(static_cast<long long>(list.size()));
    }
    return values;
}

// The final 1 tells expat that no more input follows, so a cut-off document is an error. A file
// that cannot be read gives no bytes and is refused as well.
bool expatAccepts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    XML_Parser parser = XML_ParserCreate(nullptr);
    bool accepted = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return accepted;
}

// The RefPtr takes its reference before the pool is cleared; in the other order an autoreleased
// store would be gone before it is returned.
mk::RefPtr<GameDM> startStore() {
    mk::RefPtr<GameDM> store(GameDM::create());
    mk::AutoreleasePool::getInstance().clear();
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Files left by the previous input would otherwise be read by this one's store.
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        std::filesystem::remove_all(entry.path());
    }
    const std::string main = SaveKeys::MAIN_FILE;
    const std::string game = SaveKeys::GAME_FILE;
    const std::string names[] = {main, game, main + SaveKeys::BACKUP_SUFFIX, game + SaveKeys::BACKUP_SUFFIX};
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (const std::string& name : names) {
        // After the last part start is size + 1, while start == size still means an empty part
        // after a trailing NUL. For "A", NUL, NUL, "B" the main file gets A, the game file is
        // skipped, the main backup gets B, and start becomes 5, past the size of 4.
        if (start > input.size()) {
            break;
        }
        std::size_t end = input.find('\0', start);
        std::string part = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) {
            std::ofstream(folder() + name, std::ios::binary) << part;
        }
        start = end == std::string::npos ? input.size() + 1 : end + 1;
    }

    // The values are taken before saving, and the block lets go of the first store before the
    // second one starts.
    std::vector<long long> before;
    {
        mk::RefPtr<GameDM> store = startStore();
        before = everyValue(*store);
        store->saveDataAll();
    }
    for (const std::string& name : {main, game}) {
        if (!expatAccepts(folder() + name)) {
            std::abort();
        }
    }
    mk::RefPtr<GameDM> again = startStore();
    if (everyValue(*again) != before) {
        std::abort();
    }
    return 0;
}
