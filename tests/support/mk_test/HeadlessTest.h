#pragma once

// A test that runs the real scene graph headless on the virtual clock.
//
//     class TitleTest : public mk_test::HeadlessTest {};
//     TEST_F(TitleTest, TapStartsTheGame) {
//         runScene(makeTitleScene());
//         runSeconds(2.0);
//         tap(320, 568);
//         EXPECT_TRUE(logContains("[[[[[メイン画面に遷移]]]]]]"));
//     }
//
// Every test starts from a reset director (no scenes, timers, actions, listeners or cached textures),
// a fresh empty writable folder, a content search path of the test's own folder (written with
// `writeContent` / `writeImage`) in front of the built content folder, a fixed wall clock, the log
// captured, the simulated sound device (`audio()`: what was played), the recording host bridge
// (`hostCalls()`), the scripted page loader (`pages()`), and a 640x1136 frame with the 640x1136
// show-all design resolution.

#include "mk/audio/AudioEngine.h"
#include "mk/audio/SimulatedAudioBackend.h"
#include "mk/base/LogCapture.h"
#include "mk/base/WallClock.h"
#include "mk/director/Director.h"
#include "mk/events/Touch.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/Scene.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/PageLoader.h"
#include "mk_test/RecordingHostBridge.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#ifndef MIMI_CONTENT_DIR
#define MIMI_CONTENT_DIR ""
#endif

namespace mk_test {

class HeadlessTest : public ::testing::Test {
protected:
    /// One frame of the fixed step.
    static constexpr float FRAME = 1.0f / 60.0f;
    /// The wall clock's value at the start of every test.
    static constexpr std::int64_t START_EPOCH = 1700000000;

    void SetUp() override {
        mk::Director* director = mk::Director::getInstance();
        director->reset();
        director->setFrameSize(640, 1136);
        director->setDesignResolutionSize(640, 1136, mk::ResolutionPolicy::SHOW_ALL);

        char pattern[] = "/tmp/mimi_test_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        ASSERT_NE(made, nullptr) << "cannot make a temporary folder";
        root_ = made;
        std::filesystem::create_directories(contentDir());
        mk::FileUtils::getInstance().setWritablePath(root_ + "/writable/");
        mk::FileUtils::getInstance().setSearchPaths({contentDir(), std::string(MIMI_CONTENT_DIR) + "/"});
        mk::WallClock::set(START_EPOCH);
        audio_ = &mk::AudioEngine::getInstance().useSimulatedDevice();
        auto host = std::make_unique<mk::RecordingHostBridge>();
        host_ = host.get();
        mk::HostBridge::set(std::move(host));
        pages_ = &mk::PageLoader::useFake();
    }

    void TearDown() override {
        mk::Director::getInstance()->reset();
        mk::AudioEngine::getInstance().useSimulatedDevice();
        mk::HostBridge::set(std::make_unique<mk::RecordingHostBridge>());
        mk::PageLoader::set(nullptr);
        mk::WallClock::useSystemClock();
        if (!root_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root_, ignored);
        }
    }

    // Folders and files -------------------------------------------------------------------------

    /// The test's own content folder (first on the search path), ending in '/'.
    std::string contentDir() const { return root_ + "/content/"; }
    /// The writable folder, ending in '/'.
    std::string writableDir() const { return mk::FileUtils::getInstance().getWritablePath(); }

    /// Writes a content file (a name relative to the test's content folder) and returns its full path.
    std::string writeContent(const std::string& name, const std::string& text) {
        std::string path = contentDir() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    /// Writes a PNG of `width` x `height` pixels in one colour into the test's content folder.
    std::string writeImage(const std::string& name, int width, int height, std::uint32_t rgba = 0xffffffffu) {
        std::string path = contentDir() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(surface, nullptr);
        if (surface) {
            SDL_FillRect(surface, nullptr,
                         SDL_MapRGBA(surface->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff,
                                     rgba & 0xff));
            EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
            SDL_FreeSurface(surface);
        }
        return path;
    }

    // Services ----------------------------------------------------------------------------------

    /// The simulated sound device: every play, stop, pause and resume, and the files played.
    mk::SimulatedAudioBackend& audio() { return *audio_; }
    /// The page loader every web view of the test uses: answers only what the test scripts.
    mk::FakePageLoader& pages() { return *pages_; }
    /// The host bridge in use: every call the game made to the host, in order.
    mk::RecordingHostBridge& hostCalls() { return *host_; }

    // Time and input ----------------------------------------------------------------------------

    /// Runs `scene` as the first scene and one frame, so it has entered.
    mk::Scene* runScene(mk::Scene* scene) {
        mk::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

    /// Runs a new scene holding `layer` and one frame, so the layer has entered (its entry transition
    /// counts as finished).
    template <class T> T* enter(T* layer) {
        EXPECT_NE(layer, nullptr);
        auto* scene = mk::Scene::create();
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }

    /// Runs `n` frames of 1/60 s.
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            mk::Director::getInstance()->mainLoop(FRAME);
        }
    }

    /// Runs round(seconds × 60) frames.
    void runSeconds(double seconds) { runFrames(static_cast<int>(std::lround(seconds * 60.0))); }

    /// Finger down at (x, y), one frame, finger up, one frame (design units).
    void tap(float x, float y) {
        post(mk::TouchPhase::BEGAN, x, y);
        runFrames(1);
        post(mk::TouchPhase::ENDED, x, y);
        runFrames(1);
    }

    /// The centre of `node` in design coordinates.
    static mk::Vec2 centreOf(const mk::Node* node) {
        const mk::Size& size = node->getContentSize();
        return node->convertToWorldSpace(mk::Vec2(size.width / 2, size.height / 2));
    }

    /// A tap on the centre of `node` where it is drawn.
    void tapOn(const mk::Node* node) {
        mk::Vec2 at = centreOf(node);
        tap(at.x, at.y);
    }

    /// Finger down at the start; then max(1, round(seconds × 60)) frames, each with a move along the
    /// line (the first in the frame of the down, the last exactly at the end); then up and one frame.
    void drag(float x1, float y1, float x2, float y2, double seconds) {
        int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
        mk::Vec2 from(x1, y1), to(x2, y2);
        post(mk::TouchPhase::BEGAN, x1, y1);
        for (int i = 1; i <= frames; ++i) {
            mk::Vec2 point = i == frames ? to : from.lerp(to, float(i) / float(frames));
            post(mk::TouchPhase::MOVED, point.x, point.y);
            runFrames(1);
        }
        post(mk::TouchPhase::ENDED, x2, y2);
        runFrames(1);
    }

    /// Queues one touch phase for the next frame without running it.
    void post(mk::TouchPhase phase, float x, float y) {
        mk::Director::getInstance()->postTouch(phase, mk::Vec2(x, y));
    }

    /// A press and release of the back key, and one frame.
    void backKey() {
        mk::Director::getInstance()->postBackKey();
        runFrames(1);
    }

    // The log -----------------------------------------------------------------------------------

    /// The messages logged since the test began, oldest first.
    std::vector<std::string> logLines() const { return log_.messages(); }
    /// Whether any message contains `text`.
    bool logContains(const std::string& text) const { return log_.contains(text); }
    /// How many messages contain `text`.
    std::size_t logCount(const std::string& text) const { return log_.count(text); }
    /// The index of the first message containing `text` at or after `from`, or -1.
    long logIndexOf(const std::string& text, std::size_t from = 0) const {
        auto lines = logLines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                return long(i);
            }
        }
        return -1;
    }
    /// Whether messages containing these texts were logged in this order (others may come between).
    ::testing::AssertionResult logInOrder(std::initializer_list<std::string> texts) const {
        std::size_t from = 0;
        for (const std::string& text : texts) {
            long at = logIndexOf(text, from);
            if (at < 0) {
                return ::testing::AssertionFailure() << "not logged (in order): \"" << text << "\"";
            }
            from = std::size_t(at) + 1;
        }
        return ::testing::AssertionSuccess();
    }
    /// Forgets what was logged so far.
    void clearLog() { log_.clear(); }

private:
    mk::LogCapture log_;
    std::string root_;
    mk::SimulatedAudioBackend* audio_ = nullptr;
    mk::FakePageLoader* pages_ = nullptr;
    mk::RecordingHostBridge* host_ = nullptr;
};

} // namespace mk_test
