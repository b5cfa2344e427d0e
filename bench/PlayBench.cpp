// The game in play against its floors, each pair measured in the same run:
//  - the main scene and the pull-out: a frame's update and draw into a software picture, against
//    drawing the very quads of that frame with bare SDL_RenderGeometry into a picture of its own;
//  - the process's peak resident size after playing both, against the decoded bytes of every
//    texture the caches hold.
#include "HeadlessGame.h"
#include "HeadlessLoop.h"

#include "app/AppDelegate.h"
#include "app/InitScene.h"
#include "app/TransScenes.h"
#include "data/GameDM.h"
#include "earclean/MainLayer.h"
#include "earclean/Mimikaki.h"
#include "mk/base/AutoreleasePool.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrame.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/files/PropertyList.h"
#include "mk/host/HostBridge.h"
#include "mk/nodes/Scene.h"
#include "mk/web/PageLoader.h"
#include "sdl/SdlImage.h"
#include "sdl/SdlRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using bench::CONTENT;

const char* const LOADED = "Load[87]";
// What the scene changes log.
const char* const TO_MAIN = "[[[[[メイン画面に遷移]]]]]]";
const char* const TO_PULL_OUT = "[[[[[引き抜き画面に遷移]]]]]]";
const int FRAME_WIDTH = bench::DrawnGame::FRAME_WIDTH;
const int FRAME_HEIGHT = bench::DrawnGame::FRAME_HEIGHT;

// The game as `mimi --headless` starts it, on a fresh data folder, drawing into a software picture.
class PlayedGame : public bench::DrawnGame {
public:
    /// Loads, closes the information page and goes to the main scene (its manual open, or read before
    /// and the game in play), or to the pull-out after it.
    void reach(bool pullOut, bool mainInPlay = false) {
        for (int i = 0; i < 600 && !logged(LOADED); ++i) {
            loop().runFrame();
        }
        if (!logged(LOADED)) {
            std::fprintf(stderr, "bench: the loading chain never ended\n");
            std::abort();
        }
        loop().runFrames(180);
        tap(320, 220);
        loop().runFrames(300);
        if (mainInPlay) {
            InitScene::sharedInstance()->gdm()->setShowManual(0, true);
        }
        InitScene::sharedInstance()->gts()->toMainScene();
        loop().runFrames(240);
        expect(TO_MAIN);
        // The member introduces herself before the game starts.
        if (mainInPlay && !runUntil("StartGame", 1200)) {
            std::fprintf(stderr, "bench: the main game never started\n");
            std::abort();
        }
        if (pullOut) {
            // A player who has read the pull-out's tutorial: the course starts at once, in play.
            InitScene::sharedInstance()->gdm()->setShowManual(1, true);
            toPullOut();
        }
    }
    /// Goes from the main scene to the pull-out and lets its transition end.
    void toPullOut() {
        InitScene::sharedInstance()->gts()->toTreasureScene();
        loop().runFrames(240);
        expect(TO_PULL_OUT);
    }
    std::size_t missingContentLines() const {
        std::size_t count = 0;
        for (const std::string& line : lines()) {
            count += line.find("missing content") != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    void expect(const char* line) const {
        if (!logged(line)) {
            std::fprintf(stderr, "bench: never logged %s\n", line);
            std::abort();
        }
    }
};

// The floor: a frame's quads handed to SDL as they stand, one call per run of quads sharing a
// texture and a clip, into a software picture of the same size. Textures are uploaded once.
class RawQuads {
public:
    RawQuads() {
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, FRAME_WIDTH, FRAME_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        target_ = SDL_CreateSoftwareRenderer(picture_);
    }
    ~RawQuads() {
        for (auto& [id, texture] : uploads_) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(picture_);
    }

    void draw(const mk::DrawList& list) {
        SDL_RenderSetClipRect(target_, nullptr);
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        const std::vector<mk::DrawQuad>& quads = list.getQuads();
        for (std::size_t start = 0; start < quads.size();) {
            std::size_t end = start + 1;
            while (end < quads.size() && sameRun(quads[start], quads[end])) {
                ++end;
            }
            drawRun(quads.data() + start, quads.data() + end);
            start = end;
        }
        SDL_RenderPresent(target_);
    }

    // Each texture once, in the picture's own format (that of the frame), so no blit converts.
    void upload(const mk::DrawList& list) {
        for (const mk::DrawQuad& quad : list.getQuads()) {
            if (quad.texture && !uploads_.count(quad.texture->getUniqueId())) {
                SDL_Surface* same = SDL_ConvertSurfaceFormat(mk::SdlImage::surfaceOf(quad.texture.get()),
                                                             picture_->format->format, 0);
                uploads_[quad.texture->getUniqueId()] = SDL_CreateTextureFromSurface(target_, same);
                SDL_FreeSurface(same);
            }
        }
    }

private:
    static bool sameRun(const mk::DrawQuad& a, const mk::DrawQuad& b) {
        return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
    }

    static SDL_FPoint toPixels(const mk::Vec2& design) {
        mk::Vec2 frame = mk::Director::getInstance()->designToFrame(design);
        return SDL_FPoint{frame.x, frame.y};
    }

    void drawRun(const mk::DrawQuad* first, const mk::DrawQuad* end) {
        SDL_Texture* texture = first->texture ? uploads_[first->texture->getUniqueId()] : nullptr;
        if (texture) {
            // Blending an opaque picture at full opacity gives the copy's very pixels.
            bool copy = first->texture->isOpaque() &&
                        std::all_of(first, end, [](const mk::DrawQuad& quad) { return quad.color.a == 255; });
            SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        if (first->clipped) {
            SDL_FPoint topLeft = toPixels({first->clip.getMinX(), first->clip.getMaxY()});
            SDL_FPoint bottomRight = toPixels({first->clip.getMaxX(), first->clip.getMinY()});
            SDL_Rect clip{int(std::lround(topLeft.x)), int(std::lround(topLeft.y)),
                          int(std::lround(bottomRight.x - topLeft.x)),
                          int(std::lround(bottomRight.y - topLeft.y))};
            if (clip.w <= 0 || clip.h <= 0) {
                return;
            }
            SDL_RenderSetClipRect(target_, &clip);
        } else {
            SDL_RenderSetClipRect(target_, nullptr);
        }
        vertices_.clear();
        indices_.clear();
        for (const mk::DrawQuad* quad = first; quad != end; ++quad) {
            int base = int(vertices_.size());
            SDL_Color color{quad->color.r, quad->color.g, quad->color.b, quad->color.a};
            for (const mk::QuadVertex& corner : quad->vertices) {
                vertices_.push_back(SDL_Vertex{toPixels(corner.position), color,
                                               SDL_FPoint{corner.texCoord.x, corner.texCoord.y}});
            }
            for (int index : {0, 1, 2, 2, 1, 3}) {
                indices_.push_back(base + index);
            }
        }
        SDL_RenderGeometry(target_, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    }

    SDL_Surface* picture_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::map<unsigned long long, SDL_Texture*> uploads_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

double seconds(std::chrono::steady_clock::duration spent) {
    return std::chrono::duration<double>(spent).count();
}

// Frames in play --------------------------------------------------------------------------------

// A finger on the pick's fluffy end, 600 above its pivot, swept 12 degrees to either side and back
// every 48 frames, as a player feeling for the wax does; the depth stays, so nothing is hit.
class PickSweep {
public:
    PickSweep(PlayedGame& game, bool on) : game_(game) {
        mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
        auto* layer = on && scene && !scene->getChildren().empty()
                          ? dynamic_cast<MainLayer*>(scene->getChildren().front())
                          : nullptr;
        if (on && !(layer && layer->isPlaying())) {
            std::fprintf(stderr, "bench: the main game is not in play\n");
            std::abort();
        }
        pick_ = layer ? layer->getMimikaki() : nullptr;
        if (pick_) {
            pivot_ = pick_->getAnchorPos();
            game_.loop().postTouch(mk::TouchPhase::BEGAN, {pivot_.x, pivot_.y + RADIUS});
        }
    }
    /// Moves the finger on before the next frame.
    void next() {
        if (!pick_) {
            return;
        }
        float a = SWING * std::sin(2 * PI * float(++step_) / PERIOD);
        game_.loop().postTouch(mk::TouchPhase::MOVED,
                               {pivot_.x - RADIUS * std::sin(a), pivot_.y + RADIUS * std::cos(a)});
        widest_ = std::max(widest_, std::fabs(pick_->getAngle()));
    }
    /// The widest angle the pick was seen to take, in degrees.
    float widest() const { return widest_; }

private:
    static constexpr float PI = 3.14159265f;
    static constexpr float RADIUS = 600;
    static constexpr float SWING = 12 * PI / 180;
    static constexpr float PERIOD = 48;

    PlayedGame& game_;
    Mimikaki* pick_ = nullptr;
    mk::Vec2 pivot_;
    int step_ = 0;
    float widest_ = 0;
};

void BM_PlayFrame(benchmark::State& state) {
    const int scene = int(state.range(0));
    PlayedGame game;
    game.reach(scene == 1, scene == 2);
    PickSweep sweep(game, scene == 2);
    RawQuads raw;
    mk::DrawList list;
    using Clock = std::chrono::steady_clock;
    Clock::duration sceneTime{}, rawTime{};
    std::size_t quads = 0;
    // Under `valgrind --tool=callgrind --collect-atstart=no`, MIMI_COLLECT=scene or raw counts the
    // instructions of that half alone.
    const std::string collect = std::getenv("MIMI_COLLECT") ? std::getenv("MIMI_COLLECT") : "";
    for (auto _ : state) {
        sweep.next();
        auto start = Clock::now();
        if (collect == "scene") {
            CALLGRIND_TOGGLE_COLLECT;
        }
        game.frame();
        if (collect == "scene") {
            CALLGRIND_TOGGLE_COLLECT;
        }
        auto middle = Clock::now();
        // The list is built outside the timing: the floor is only the drawing of its quads.
        list.clear();
        mk::Director::getInstance()->buildDrawList(list);
        raw.upload(list);
        auto drawn = Clock::now();
        if (collect == "raw") {
            CALLGRIND_TOGGLE_COLLECT;
        }
        raw.draw(list);
        if (collect == "raw") {
            CALLGRIND_TOGGLE_COLLECT;
        }
        auto end = Clock::now();
        sceneTime += middle - start;
        rawTime += end - drawn;
        quads += list.getQuads().size();
    }
    double n = double(state.iterations());
    state.counters["scene_ms"] = 1000 * seconds(sceneTime) / n;
    state.counters["raw_ms"] = 1000 * seconds(rawTime) / n;
    state.counters["ratio"] = seconds(sceneTime) / seconds(rawTime);
    state.counters["quads"] = double(quads) / n;
    state.counters["missing_content"] = double(game.missingContentLines());
    state.counters["pull_out_over"] = game.logged("[ヒット！引き抜き失敗！]") ? 1 : 0;
    state.counters["pick_widest_degrees"] = sweep.widest();
}

// The long session --------------------------------------------------------------------------

double residentBytesNow() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return 1024.0 * std::atof(line.c_str() + 6);
        }
    }
    return 0;
}

// A screen of the session and the frames it stays for.
struct Visit {
    const char* name;
    void (*go)(TransScenes*);
    int frames;
};

// A player's round: a pull-out from the main game and its result, then every screen of the main
// menu and back to the main game after each.
const Visit ROUND[] = {
    {"main game", [](TransScenes* t) { t->toMainScene(); }, 300},
    {"pull-out", [](TransScenes* t) { t->toTreasureScene(); }, 300},
    {"result", [](TransScenes* t) { t->toSccessScene(1, 0); }, 240},
    {"main game", [](TransScenes* t) { t->toMainSceneFromTreasureScene(); }, 240},
    {"ear-wax collection", [](TransScenes* t) { t->toListItemScene(); }, 240},
    {"main game", [](TransScenes* t) { t->toMainScene(); }, 240},
    {"hair collection", [](TransScenes* t) { t->toListMimigeScene(); }, 240},
    {"main game", [](TransScenes* t) { t->toMainScene(); }, 240},
    {"rewards", [](TransScenes* t) { t->toRewardScene(); }, 240},
    {"main game", [](TransScenes* t) { t->toMainScene(); }, 240},
    {"settings", [](TransScenes* t) { t->toConfigScene(); }, 240},
};

// What the session measures after each frame.
struct SessionFigures {
    double peak = 0;
    double picturesAtPeak = 0;
    double doubledMost = 0;
    void sample() {
        double now = residentBytesNow();
        if (now > peak) {
            peak = now;
            picturesAtPeak = double(mk::SdlImage::residentBytes());
        }
        doubledMost = std::max(doubledMost, double(mk::SdlImage::doubledBytes()));
    }
};

// The game from its start through `rounds` rounds, every changed frame drawn into a software picture
// as in a window, against two floors: the process's resident size with an empty frame picture before
// the game starts, plus the decoded pictures held at the moment of the peak; and the distinct files
// the session decodes, against its decodes.
void BM_LongSession(benchmark::State& state) {
    const int rounds = int(state.range(0));
    SessionFigures figures;
    double floor = 0;
    std::size_t decodes = 0;
    std::set<std::string> files;
    std::size_t missing = 0;
    for (auto _ : state) {
        {
            SDL_Surface* empty =
                SDL_CreateRGBSurfaceWithFormat(0, FRAME_WIDTH, FRAME_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(empty);
            floor = residentBytesNow();
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(empty);
        }
        PlayedGame game;
        game.reach(false);
        for (int round = 0; round < rounds; ++round) {
            for (const Visit& visit : ROUND) {
                visit.go(InitScene::sharedInstance()->gts());
                for (int i = 0; i < visit.frames; ++i) {
                    game.loop().runFrame();
                    figures.sample();
                }
            }
        }
        const std::string decoded = "picture decoded: ";
        for (const std::string& line : game.lines()) {
            if (line.rfind(decoded, 0) == 0) {
                ++decodes;
                files.insert(line.substr(decoded.size()));
            }
        }
        missing = game.missingContentLines();
    }
    state.counters["floor_MB"] = floor / 1e6;
    state.counters["peak_MB"] = figures.peak / 1e6;
    state.counters["pictures_at_peak_MB"] = figures.picturesAtPeak / 1e6;
    state.counters["peak_ratio"] = (figures.peak - floor) / figures.picturesAtPeak;
    state.counters["doubled_MB"] = figures.doubledMost / 1e6;
    state.counters["decodes"] = double(decodes);
    state.counters["distinct_files"] = double(files.size());
    state.counters["decode_ratio"] = double(decodes) / double(files.size());
    state.counters["missing_content"] = double(missing);
}
// Registered first so that its peak is that of the session, not of the benchmarks after it.
BENCHMARK(BM_LongSession)->ArgName("rounds")->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
// 0 the main scene with its manual open, 1 the pull-out in play, 2 the main game in play with the
// pick swept. A fixed count, short of the pull-out's end: every frame is one of the course in play.
BENCHMARK(BM_PlayFrame)
    ->ArgName("scene")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
