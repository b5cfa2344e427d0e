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
#include "mk/base/AutoreleasePool.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrame.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/files/PropertyList.h"
#include "mk/host/HostBridge.h"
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
const int FRAME_WIDTH = 640;
const int FRAME_HEIGHT = 1136;

// The game as `mimi --headless` starts it, on a fresh data folder, drawing into a software picture.
class PlayedGame : public bench::HeadlessGame {
public:
    PlayedGame() {
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, FRAME_WIDTH, FRAME_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        target_ = SDL_CreateSoftwareRenderer(picture_);
        renderer_ = mk::SdlRenderer::createOnTarget(target_);
        mk::Director::getInstance()->setRenderer(renderer_.get());
    }

    ~PlayedGame() override {
        mk::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(picture_);
    }

    /// Loads, closes the information page and goes to the main scene, or to the pull-out after it.
    void reach(bool pullOut) {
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
        InitScene::sharedInstance()->gts()->toMainScene();
        loop().runFrames(240);
        expect(TO_MAIN);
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
    /// One frame: update and draw, drawn even where it equals the last one.
    void frame() {
        renderer_->invalidate();
        loop().runFrame();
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

    SDL_Surface* picture_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<mk::SdlRenderer> renderer_;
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

void BM_PlayFrame(benchmark::State& state) {
    PlayedGame game;
    game.reach(state.range(0) == 1);
    RawQuads raw;
    mk::DrawList list;
    using Clock = std::chrono::steady_clock;
    Clock::duration sceneTime{}, rawTime{};
    std::size_t quads = 0;
    // Under `valgrind --tool=callgrind --collect-atstart=no`, MIMI_COLLECT=scene or raw counts the
    // instructions of that half alone.
    const std::string collect = std::getenv("MIMI_COLLECT") ? std::getenv("MIMI_COLLECT") : "";
    for (auto _ : state) {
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
}

// Peak memory -----------------------------------------------------------------------------------

std::uint64_t decodedBytes(const mk::Texture2D* texture) {
    return std::uint64_t(texture->getPixelsWide()) * std::uint64_t(texture->getPixelsHigh()) * 4;
}

// Every texture the texture cache holds under a content picture's name, and every texture behind a
// frame of a content sheet that the frame cache holds, each counted once.
std::uint64_t decodedTextureBytes(std::size_t& textures) {
    std::set<const mk::Texture2D*> held;
    mk::TextureCache* cache = mk::Director::getInstance()->getTextureCache();
    mk::SpriteFrameCache& frames = mk::SpriteFrameCache::getInstance();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CONTENT)) {
        std::string name = std::filesystem::relative(entry.path(), CONTENT).string();
        std::string extension = entry.path().extension().string();
        if (extension == ".png" || extension == ".jpg") {
            if (const mk::Texture2D* texture = cache->getTextureForKey(name)) {
                held.insert(texture);
            }
        } else if (extension == ".plist") {
            mk::PropertyList::ReadResult sheet = mk::PropertyList::readFile(entry.path().string());
            auto listed = sheet.root.find("frames");
            if (!sheet.ok || listed == sheet.root.end()) {
                continue;
            }
            for (const auto& [frameName, value] : listed->second.asValueMap()) {
                if (frames.hasDecodedSpriteFrame(frameName)) {
                    held.insert(frames.getSpriteFrameByName(frameName)->getTexture());
                }
            }
        }
    }
    std::uint64_t bytes = 0;
    for (const mk::Texture2D* texture : held) {
        bytes += decodedBytes(texture);
    }
    textures = held.size();
    return bytes;
}

double peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return 1024.0 * double(usage.ru_maxrss);
}

double currentResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return 1024.0 * std::atof(line.c_str() + 6);
        }
    }
    return 0;
}

void BM_PeakMemory(benchmark::State& state) {
    const int frames = int(state.range(0));
    std::uint64_t mainBytes = 0, pullOutBytes = 0;
    std::size_t mainTextures = 0, pullOutTextures = 0;
    for (auto _ : state) {
        PlayedGame game;
        game.reach(false);
        for (int i = 0; i < frames; ++i) {
            game.frame();
        }
        mainBytes = decodedTextureBytes(mainTextures);
        game.toPullOut();
        for (int i = 0; i < frames; ++i) {
            game.frame();
        }
        pullOutBytes = decodedTextureBytes(pullOutTextures);
        state.counters["missing_content"] = double(game.missingContentLines());
        state.counters["rss_MB"] = currentResidentBytes() / 1e6;
    }
    const double peak = peakResidentBytes();
    const double textures = double(std::max(mainBytes, pullOutBytes));
    state.counters["peak_rss_MB"] = peak / 1e6;
    state.counters["main_textures"] = double(mainTextures);
    state.counters["main_texture_MB"] = double(mainBytes) / 1e6;
    state.counters["pull_out_textures"] = double(pullOutTextures);
    state.counters["pull_out_texture_MB"] = double(pullOutBytes) / 1e6;
    state.counters["peak_to_textures"] = peak / textures;
}
// Registered first so that its peak is that of play, not of the benchmarks after it.
BENCHMARK(BM_PeakMemory)->ArgName("frames")->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);
// 0 the main scene, 1 the pull-out.
// A fixed count, short of the pull-out's end: every frame is one of the course in play.
BENCHMARK(BM_PlayFrame)->ArgName("pull_out")->Arg(0)->Arg(1)->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
