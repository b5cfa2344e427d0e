// The game's own costs against their floors, each pair measured in the same run:
//  - saving and loading both save files through the store, against pugixml parsing and printing the
//    same bytes, and the property-list layer at one and ten times a save's size;
//  - the loading chain from the first frame to the title, against reading and decoding its files;
//  - idle screens (the title, the ear-wax collection): the cost of a frame while nothing changes, with the
//  texture uploads, the
//    text rasterisations and the frames presented counted over the run.
#include "FramePace.h"
#include "HeadlessGame.h"
#include "HeadlessLoop.h"

#include "app/AppDelegate.h"
#include "app/InitScene.h"
#include "app/TitleLayer.h"
#include "app/TransScenes.h"
#include "data/GameDM.h"
#include "data/SaveKeys.h"
#include "mk/base/AutoreleasePool.h"
#include "mk/base/Log.h"
#include "mk/base/RefPtr.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/director/Renderer.h"
#include "mk/files/FileUtils.h"
#include "mk/files/PropertyList.h"
#include "mk/host/HostBridge.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "mk/web/PageLoader.h"
#include "sdl/SdlImage.h"
#include "sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using bench::CONTENT;
using bench::freshFolder;
using bench::HeadlessGame;

// The sheets the loading chain puts into the frame cache, in its order.
const char* const STARTUP_SHEETS[] = {"tex_pre001",        "tex_pre002",      "tex_stageicon",
                                      "tex_wdmsgbox001",   "tex_mimikakibou", "tex_stagetrain",
                                      "tex_stagetrainicon"};
const char* const TABLES[] = {"db_item", "db_words", "db_sanhan", "db_credit", "settings"};
const char* const TITLE_MUSIC = "bgm_title.mp3";
// The last line of the loading chain; the title follows once the information page is settled.
const char* const LOADED = "Load[87]";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeDurably(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    ::fsync(fileno(file));
    std::fclose(file);
    std::rename(temporary.c_str(), path.c_str());
}

double seconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Loading chain ------------------------------------------------------------------------------------

// Reading and decoding what the chain reads: the sheets' lists and pictures, the tables, the music.
void decodeLoadedFiles() {
    for (const char* sheet : STARTUP_SHEETS) {
        pugi::xml_document list;
        std::string bytes = readAll(CONTENT + sheet + ".plist");
        list.load_buffer(bytes.data(), bytes.size());
        SDL_Surface* picture = IMG_Load((CONTENT + sheet + ".png").c_str());
        benchmark::DoNotOptimize(picture);
        SDL_FreeSurface(picture);
    }
    for (const char* table : TABLES) {
        pugi::xml_document document;
        std::string bytes = readAll(CONTENT + table + ".plist");
        document.load_buffer(bytes.data(), bytes.size());
    }
    benchmark::DoNotOptimize(readAll(CONTENT + TITLE_MUSIC));
}

void BM_StartToTitle(benchmark::State& state) {
    double chain = 0;
    double floor = 0;
    for (auto _ : state) {
        chain += seconds([] {
            HeadlessGame game;
            if (!game.runUntil(LOADED, 600)) {
                std::fprintf(stderr, "bench: the loading chain never ended\n");
                std::abort();
            }
        });
        floor += seconds(decodeLoadedFiles);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["chain_ms"] = 1000 * chain / n;
    state.counters["floor_ms"] = 1000 * floor / n;
    state.counters["ratio"] = chain / floor;
}
BENCHMARK(BM_StartToTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

// The files behind every picture a visible node of `node` draws.
void collectShownPictures(mk::Node* node, std::set<std::string>& files) {
    if (!node->isVisible()) {
        return;
    }
    if (auto* sprite = dynamic_cast<mk::Sprite*>(node)) {
        if (sprite->getTexture() && !sprite->getTexture()->getPath().empty()) {
            files.insert(sprite->getTexture()->getPath());
        }
    }
    for (mk::Node* child : node->getChildren()) {
        collectShownPictures(child, files);
    }
}

// Decoding `files` as the texture cache does (read, decode, to RGBA unless it came out so), and what
// the save store reads.
void decodeShownFiles(const std::set<std::string>& files) {
    for (const std::string& file : files) {
        SDL_Surface* decoded = IMG_Load(file.c_str());
        SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32
                                ? decoded
                                : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        benchmark::DoNotOptimize(rgba);
        if (rgba != decoded) {
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(decoded);
    }
    for (const char* table : TABLES) {
        pugi::xml_document document;
        std::string bytes = readAll(CONTENT + table + ".plist");
        document.load_buffer(bytes.data(), bytes.size());
    }
}

// What a window's renderer does to a frame before its pixels are pushed: every picture it shows is
// decoded at its first draw. The pushing itself costs the same whatever the game does before it
// (bench_play measures it against its floor), so it is left out of both sides here.
class DecodingRenderer : public mk::Renderer {
public:
    bool wantsFrame() const override { return true; }
    void render(const mk::DrawList& list) override {
        for (const mk::DrawQuad& quad : list.getQuads()) {
            if (quad.texture) {
                quad.texture->decode();
            }
        }
    }
};

// Runs the game's frames until the title shows; false when it never comes.
bool runToTitle(HeadlessGame& game) {
    auto* title = InitScene::sharedInstance()->getChildByTag<TitleLayer>(10);
    for (int i = 0; i < 600 && !(title && title->isTitleShown()); ++i) {
        game.loop().runFrame();
    }
    return title && title->isTitleShown();
}

// From the first frame to the first frame that shows the title picture, against decoding only the
// pictures those frames show (and reading the tables the save store needs). Under
// `valgrind --tool=callgrind --collect-atstart=no`, MIMI_COLLECT=game or floor counts the
// instructions of that half alone.
void BM_StartToTitlePicture(benchmark::State& state) {
    const std::string collect = std::getenv("MIMI_COLLECT") ? std::getenv("MIMI_COLLECT") : "";
    double start = 0;
    double floor = 0;
    std::size_t decodes = 0;
    std::set<std::string> shown;
    for (auto _ : state) {
        start += seconds([&decodes, &collect] {
            if (collect == "game") {
                CALLGRIND_TOGGLE_COLLECT;
            }
            const std::size_t before = mk::SdlImage::fileDecodeCount();
            DecodingRenderer renderer;
            HeadlessGame game;
            mk::Director::getInstance()->setRenderer(&renderer);
            if (!runToTitle(game)) {
                std::fprintf(stderr, "bench: the title never came\n");
                std::abort();
            }
            decodes = mk::SdlImage::fileDecodeCount() - before;
            mk::Director::getInstance()->setRenderer(nullptr);
            if (collect == "game") {
                CALLGRIND_TOGGLE_COLLECT;
            }
        });
        // Run again outside the timing to list the files that the frames up to the title show: the
        // splash, then the title.
        {
            HeadlessGame game;
            auto* title = InitScene::sharedInstance()->getChildByTag<TitleLayer>(10);
            shown.clear();
            while (!title->isTitleShown()) {
                game.loop().runFrame();
                collectShownPictures(mk::Director::getInstance()->getRunningScene(), shown);
            }
        }
        floor += seconds([&shown, &collect] {
            if (collect == "floor") {
                CALLGRIND_TOGGLE_COLLECT;
            }
            decodeShownFiles(shown);
            if (collect == "floor") {
                CALLGRIND_TOGGLE_COLLECT;
            }
        });
    }
    double n = static_cast<double>(state.iterations());
    state.counters["start_ms"] = 1000 * start / n;
    state.counters["floor_ms"] = 1000 * floor / n;
    state.counters["ratio"] = start / floor;
    state.counters["decodes"] = static_cast<double>(decodes);
    state.counters["pictures_shown"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_StartToTitlePicture)->Unit(benchmark::kMillisecond)->Iterations(10);

// The time this thread ran: on a shared machine the wall clock also counts the time other
// processes had the core.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// Every frame from the title's first to the information page drawn over it (the start-up sheets'
// pictures, then the page made ready, then the popup's first frames), each timed on its own and
// paced to 60 frames a second as a window's are, so that work done beside the frames has the time a
// window would give it. A frame's worst is what a player would feel as a stall; the goal is one
// frame's 16.7 ms. `worst_at` is the frame after the title it came in.
void BM_FramesAfterTitle(benchmark::State& state) {
    constexpr double FRAME_MS = 1000.0 / 60.0;
    constexpr int FRAMES = 45;
    std::vector<double> worsts, worstCpus;
    int worstAt = 0;
    int overBudget = 0;
    for (auto _ : state) {
        DecodingRenderer renderer;
        HeadlessGame game;
        mk::Director::getInstance()->setRenderer(&renderer);
        if (!runToTitle(game)) {
            state.SkipWithError("the title never came");
            break;
        }
        double worst = 0, worstCpu = 0;
        for (int frame = 1; frame <= FRAMES; ++frame) {
            const Uint64 start = SDL_GetPerformanceCounter();
            const double cpuStart = threadCpuMilliseconds();
            game.loop().runFrame();
            const double cpu = threadCpuMilliseconds() - cpuStart;
            const double wall =
                1000.0 * double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            if (wall > worst) {
                worst = wall;
                worstAt = frame;
            }
            worstCpu = std::max(worstCpu, cpu);
            overBudget += wall > FRAME_MS ? 1 : 0;
            FramePace::waitForFrameEnd(start);
        }
        worsts.push_back(worst);
        worstCpus.push_back(worstCpu);
        mk::Director::getInstance()->setRenderer(nullptr);
    }
    if (worsts.empty()) {
        return;
    }
    std::sort(worsts.begin(), worsts.end());
    std::sort(worstCpus.begin(), worstCpus.end());
    state.counters["worst_frame_ms"] = worsts[worsts.size() / 2];
    state.counters["worst_frame_cpu_ms"] = worstCpus[worstCpus.size() / 2];
    state.counters["frames_of_budget"] = worsts[worsts.size() / 2] / FRAME_MS;
    state.counters["worst_at"] = worstAt;
    state.counters["frames_over_budget"] = double(overBudget) / double(worsts.size());
}
BENCHMARK(BM_FramesAfterTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

// Idle title -------------------------------------------------------------------------------------

void addLabels(mk::Node* node, std::vector<mk::Label*>& labels) {
    if (auto* label = dynamic_cast<mk::Label*>(node)) {
        labels.push_back(label);
    }
    for (mk::Node* child : node->getChildren()) {
        addLabels(child, labels);
    }
}

std::size_t labelCount(mk::Node* root) {
    std::vector<mk::Label*> labels;
    addLabels(root, labels);
    return labels.size();
}

unsigned renderCount(mk::Node* root) {
    std::vector<mk::Label*> labels;
    addLabels(root, labels);
    unsigned count = 0;
    for (mk::Label* label : labels) {
        count += label->getRenderCount();
    }
    return count;
}

void BM_IdleScreen(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(picture);
    HeadlessGame game;
    std::unique_ptr<mk::SdlRenderer> renderer = mk::SdlRenderer::createOnTarget(target);
    mk::Director::getInstance()->setRenderer(renderer.get());
    // The information page drops in by 4.0 s; closed, the train comes and holds: the title waits.
    game.runUntil(LOADED, 600);
    game.loop().runFrames(180);
    game.tap(320, 220);
    game.loop().runFrames(300);
    if (state.range(1) == 1) {
        // Browsing the ear-wax collection, without a new catch to show.
        InitScene::sharedInstance()->gts()->toListItemScene();
        game.loop().runFrames(180);
    }

    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    const std::uint64_t presentedBefore = renderer->getPresentedFrameCount();
    const std::size_t texturesBefore = renderer->getUploadedTextureCount();
    const unsigned rendersBefore = renderCount(scene);
    std::int64_t run = 0;
    double spent = 0;
    bool running = true;
    for (auto _ : state) {
        spent += seconds([&] { running = game.loop().runFrames(frames) && running; });
        run += frames;
    }
    state.counters["still_running"] = running ? 1 : 0;
    state.counters["presented_before"] = static_cast<double>(presentedBefore);
    state.counters["frames"] = static_cast<double>(run);
    state.counters["presented"] = static_cast<double>(renderer->getPresentedFrameCount() - presentedBefore);
    state.counters["textures_held_change"] =
        static_cast<double>(renderer->getUploadedTextureCount()) - static_cast<double>(texturesBefore);
    state.counters["text_renders"] = static_cast<double>(renderCount(scene) - rendersBefore);
    state.counters["labels"] = static_cast<double>(labelCount(scene));
    state.counters["us_per_frame"] = 1e6 * spent / static_cast<double>(run);
    mk::Director::getInstance()->setRenderer(nullptr);
    renderer.reset();
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(picture);
}
// Arguments: frames per iteration; 0 the title waiting for a tap, 1 the ear-wax collection.
BENCHMARK(BM_IdleScreen)->Args({600, 0})->Args({600, 1})->Unit(benchmark::kMillisecond);

// Saves --------------------------------------------------------------------------------------------

// A store with progress in every list, on its own folder without tables.
class SaveFolder {
public:
    SaveFolder() : folder_(freshFolder()) {
        mk::Log::setSink([](const mk::Log::Line&) {});
        mk::FileUtils::getInstance().setWritablePath(folder_);
        mk::FileUtils::getInstance().setSearchPaths({folder_ + "no-tables/"});
        mk::RefPtr<GameDM> store = start();
        for (int stage = 1; stage <= SaveKeys::STAGE_COUNT; ++stage) {
            store->setTotalKusoStage(stage, 123456789012LL * stage);
            store->setItemUnlock(stage, stage);
            store->setStageClear(stage, stage % 4);
            for (int area = 1; area <= SaveKeys::AREA_COUNT; ++area) {
                store->setItemGet(stage, area, stage % 6, true);
                store->setMimigeGet(stage, area, area, true);
            }
        }
        store->setMimiPain(55);
        store->saveDataAll();
    }
    ~SaveFolder() {
        mk::Log::setSink(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    static mk::RefPtr<GameDM> start() {
        mk::RefPtr<GameDM> store(GameDM::create());
        mk::AutoreleasePool::getInstance().clear();
        return store;
    }
    std::string path(const std::string& name) const { return folder_ + name; }

private:
    std::string folder_;
};

void BM_SaveStoreLoad(benchmark::State& state) {
    SaveFolder folder;
    const std::string bytes[] = {readAll(folder.path(SaveKeys::MAIN_FILE)),
                                 readAll(folder.path(SaveKeys::GAME_FILE))};
    double store = 0;
    double floor = 0;
    for (auto _ : state) {
        store += seconds([] { benchmark::DoNotOptimize(SaveFolder::start()); });
        floor += seconds([&] {
            for (const std::string& file : bytes) {
                pugi::xml_document document;
                benchmark::DoNotOptimize(document.load_buffer(file.data(), file.size()));
            }
        });
    }
    double n = static_cast<double>(state.iterations());
    state.counters["store_us"] = 1e6 * store / n;
    state.counters["pugixml_us"] = 1e6 * floor / n;
    state.counters["ratio"] = store / floor;
    state.counters["bytes"] = static_cast<double>(bytes[0].size() + bytes[1].size());
}
BENCHMARK(BM_SaveStoreLoad)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreSave(benchmark::State& state) {
    SaveFolder folder;
    mk::RefPtr<GameDM> store = SaveFolder::start();
    const std::string paths[] = {folder.path(SaveKeys::MAIN_FILE), folder.path(SaveKeys::GAME_FILE)};
    std::vector<pugi::xml_document> documents(2);
    for (int i = 0; i < 2; ++i) {
        documents[i].load_file(paths[i].c_str());
    }
    double saving = 0;
    double floor = 0;
    double durable = 0;
    int pain = 0;
    for (auto _ : state) {
        store->setMimiPain(pain++ % 100);
        saving += seconds([&] { store->saveDataAll(); });
        std::string printed[2];
        floor += seconds([&] {
            for (int i = 0; i < 2; ++i) {
                std::ostringstream out;
                documents[i].save(out);
                printed[i] = out.str();
            }
        });
        durable += seconds([&] {
            for (int i = 0; i < 2; ++i) {
                writeDurably(paths[i] + ".floor", printed[i]);
            }
        });
    }
    double n = static_cast<double>(state.iterations());
    state.counters["store_us"] = 1e6 * saving / n;
    state.counters["pugixml_us"] = 1e6 * floor / n;
    state.counters["pugixml_fsync_us"] = 1e6 * (floor + durable) / n;
    state.counters["ratio_to_fsynced"] = saving / (floor + durable);
}
BENCHMARK(BM_SaveStoreSave)->Unit(benchmark::kMicrosecond);

// The property-list layer the store reads and writes through, on a save-shaped dictionary `scale`
// times as large (every key repeated under a new name), against pugixml on the same bytes: the
// ratio holding at ten times the size shows no look-up grows with the file.
mk::ValueMap scaledSave(int scale) {
    SaveFolder folder;
    mk::ValueMap root = mk::PropertyList::readFile(folder.path(SaveKeys::GAME_FILE)).root;
    mk::ValueMap main = mk::PropertyList::readFile(folder.path(SaveKeys::MAIN_FILE)).root;
    root.insert(main.begin(), main.end());
    mk::ValueMap scaled;
    for (int copy = 0; copy < scale; ++copy) {
        for (const auto& [key, value] : root) {
            scaled[copy == 0 ? key : key + "_" + std::to_string(copy)] = value;
        }
    }
    return scaled;
}

void BM_PropertyListScaled(benchmark::State& state) {
    const mk::ValueMap root = scaledSave(static_cast<int>(state.range(0)));
    const std::string xml = mk::PropertyList::toXml(root);
    double read = 0;
    double write = 0;
    double parse = 0;
    double print = 0;
    pugi::xml_document document;
    document.load_buffer(xml.data(), xml.size());
    for (auto _ : state) {
        read += seconds([&] { benchmark::DoNotOptimize(mk::PropertyList::readString(xml)); });
        write += seconds([&] { benchmark::DoNotOptimize(mk::PropertyList::toXml(root)); });
        parse += seconds([&] {
            pugi::xml_document again;
            benchmark::DoNotOptimize(again.load_buffer(xml.data(), xml.size()));
        });
        print += seconds([&] {
            std::ostringstream out;
            document.save(out);
            benchmark::DoNotOptimize(out.str());
        });
    }
    double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = static_cast<double>(xml.size());
    state.counters["read_us"] = 1e6 * read / n;
    state.counters["parse_us"] = 1e6 * parse / n;
    state.counters["read_ratio"] = read / parse;
    state.counters["write_us"] = 1e6 * write / n;
    state.counters["print_us"] = 1e6 * print / n;
    state.counters["write_ratio"] = write / print;
}
BENCHMARK(BM_PropertyListScaled)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
