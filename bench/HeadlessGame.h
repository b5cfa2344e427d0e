#pragma once

// The game as `mimi --headless` starts it, on a fresh data folder, with its log kept: the set-up the
// game benchmarks share.

#include "HeadlessLoop.h"
#include "HeadlessPlatform.h"
#include "HostOptions.h"
#include "OfflinePages.h"
#include "mk/platform/Platform.h"

#include "app/AppDelegate.h"
#include "app/InitScene.h"
#include "mk/audio/AudioEngine.h"
#include "mk/base/AutoreleasePool.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/web/PageLoader.h"
#include "sdl/SdlRenderer.h"
#include "toolkit/QxRandom.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

inline const std::string CONTENT = std::string(MIMI_CONTENT_DIR) + "/";

/// A new empty folder under the system's temporary folder, ending in '/'.
inline std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mimi-bench-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data())) + "/";
}

class HeadlessGame {
public:
    HeadlessGame() : data_(freshFolder()), platform_(options(data_)) {
        mk::Director::getInstance()->reset();
        std::string error;
        if (!mk::Platform::install(platform_, error)) {
            std::fprintf(stderr, "bench: %s\n", error.c_str());
            std::abort();
        }
        QxRandom::setFixedSeed(SEED);
        OfflinePages::answer();
        mk::AudioEngine::getInstance().useSimulatedDevice();
        mk::Log::setSink([this](const mk::Log::Line& line) { lines_.push_back(line.message); });
        app_ = std::make_unique<AppDelegate>();
        mk::Platform::launch();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    virtual ~HeadlessGame() {
        mk::Director::getInstance()->reset();
        InitScene::destroyInstance();
        mk::AutoreleasePool::getInstance().clear();
        mk::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        app_.reset();
        mk::PageLoader::set(nullptr);
        mk::Log::setSink(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    /// Runs frames until `text` is logged (at most `limit` frames); false if it never came.
    bool runUntil(const std::string& text, int limit) {
        for (int i = 0; i < limit && !logged(text); ++i) {
            loop_.runFrame();
        }
        return logged(text);
    }
    void tap(float x, float y) {
        loop_.postTouch(mk::TouchPhase::BEGAN, {x, y});
        loop_.runFrame();
        loop_.postTouch(mk::TouchPhase::ENDED, {x, y});
        loop_.runFrame();
    }
    HeadlessLoop& loop() { return loop_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static constexpr std::uint32_t SEED = 7;

    static HostOptions options(const std::string& data) {
        HostOptions options;
        options.headless = true;
        options.dataDir = data;
        options.resourcesDir = CONTENT;
        options.seed = SEED;
        options.clockEpoch = 1767225600;
        return options;
    }

    std::string data_;
    HeadlessPlatform platform_;
    std::vector<std::string> lines_;
    std::unique_ptr<AppDelegate> app_;
    HeadlessLoop loop_;
};

/// The same game drawing every changed frame into a software picture of the frame size, as a window
/// would: pictures are decoded when they are first drawn.
class DrawnGame : public HeadlessGame {
public:
    static constexpr int FRAME_WIDTH = 640;
    static constexpr int FRAME_HEIGHT = 1136;

    DrawnGame() {
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, FRAME_WIDTH, FRAME_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        target_ = SDL_CreateSoftwareRenderer(picture_);
        renderer_ = mk::SdlRenderer::createOnTarget(target_);
        mk::Director::getInstance()->setRenderer(renderer_.get());
    }

    ~DrawnGame() override {
        mk::Director::getInstance()->setRenderer(nullptr);
        renderer_.reset();
        SDL_DestroyRenderer(target_);
        SDL_FreeSurface(picture_);
    }

    /// One frame: update and draw, drawn even where it equals the last one.
    void frame() {
        renderer_->invalidate();
        loop().runFrame();
    }

private:
    SDL_Surface* picture_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<mk::SdlRenderer> renderer_;
};

} // namespace bench
