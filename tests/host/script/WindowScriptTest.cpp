/*
 * Runs a small animated game in a window on SDL's dummy drivers, by a script or by the window's
 * own loop, and checks the pictures and application calls that result. The game counts its updates
 * and can push a click or a quit into SDL's queue at a chosen one, which lets a test act on the
 * window in mid-run. Its touches go into the same list as the recorded application calls, so one
 * comparison covers both and their order. Tests set those triggers and open the window before
 * starting a run.
 */
#include "HeadlessRun.h"
#include "WindowLoop.h"
#include "WindowPlatform.h"

#include "mk/actions/MoveBy.h"
#include "mk/audio/AudioEngine.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "mk_test/RecordingApplication.h"
#include "mk_test/SdlEvents.h"
#include "sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFrameWidth = 64;
constexpr int kFrameHeight = 96;

// A green screen with a red 20 x 20 square that moves right by one design unit a frame, so every
// frame differs from the one before; it can close the window or click into it after some frames.
class MovingSquare : public mk_test::RecordingApplication {
public:
    bool applicationDidFinishLaunching() override {
        // The base version must still be called: the tests expect a "launch" entry that nothing in
        // this class adds.
        RecordingApplication::applicationDidFinishLaunching();
        mk::Director* director = mk::Director::getInstance();
        // The design size equals the frame size, so one design unit is one pixel and script taps
        // and picture columns need no scaling.
        director->setDesignResolutionSize(kFrameWidth, kFrameHeight, mk::ResolutionPolicy::SHOW_ALL);
        mk::Scene* scene = mk::Scene::create();
        scene->addChild(mk::LayerColor::create(mk::Color4B{0, 255, 0, 255}, kFrameWidth, kFrameHeight));
        auto* square = mk::LayerColor::create(mk::Color4B{255, 0, 0, 255}, 20, 20);
        square->setPosition(0, 40);
        // 60 units in one second is one unit for each step of 1/60 second.
        square->runAction(mk::MoveBy::create(1.0f, mk::Vec2(60, 0)));
        scene->addChild(square);
        auto* touches = mk::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](mk::Touch*, mk::Event*) {
            calls.push_back("touch");
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        scene->schedule(
            [this](float) {
                // Counted before the comparisons, so the first update is number 1 and a trigger
                // left at 0 never matches. Testing for equality makes each trigger fire once.
                ++updates;
                if (updates == clickAfterFrames)
                    pushMouseClick();
                if (updates == closeAfterFrames) {
                    SDL_Event quit = mk_test::SdlEvents::bare(SDL_QUIT);
                    SDL_PushEvent(&quit);
                }
            },
            0.0f, "watch");
        director->runWithScene(scene);
        return true;
    }
    // Presses and releases at 32,48, the same point that the script taps, so a click that got
    // through would show up as a second "touch".
    static void pushMouseClick() {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event click = mk_test::SdlEvents::mouseButton(type, kFrameWidth / 2, kFrameHeight / 2);
            SDL_PushEvent(&click);
        }
    }

    int updates = 0;
    int clickAfterFrames = 0;
    int closeAfterFrames = 0;
};

struct Rgb {
    int r, g, b;
};

// SDL's dummy video driver draws windows into memory, so a scripted window run works without a display.
class WindowScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when it starts its video and audio, so they are set before a
        // test opens a window. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        director = mk::Director::getInstance();
        director->reset();
        director->setFrameSize(kFrameWidth, kFrameHeight);
        // The process id keeps test processes running at the same time from sharing files.
        const std::string stem = ::testing::TempDir() + "window_script_" + std::to_string(getpid());
        scriptPath = stem + ".script";
        shotPath = stem + ".png";
    }
    void TearDown() override {
        std::remove(scriptPath.c_str());
        std::remove(shotPath.c_str());
        // The audio engine is a singleton that outlives the test, so the device is put back here
        // for whatever runs next.
        mk::AudioEngine::getInstance().useSimulatedDevice();
        director->reset();
    }

    int runScript(WindowLoop& window, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the run reads it.
        std::ofstream(scriptPath) << text;
        HostOptions options;
        options.scriptPath = scriptPath;
        return HeadlessRun::run(options, &window);
    }

    std::uint64_t presentedFrames() const {
        // With no renderer, or one of another type, the cast gives null and the count reads as 0,
        // so a test expecting frames fails instead of crashing.
        auto* renderer = dynamic_cast<mk::SdlRenderer*>(director->getRenderer());
        return renderer ? renderer->getPresentedFrameCount() : 0;
    }

    mk::Director* director = nullptr;
    MovingSquare app;
    WindowPlatform platform{HostOptions{}};
    std::string scriptPath;
    std::string shotPath;
};

// The surface must already be in RGBA32, whose bytes lie in the order r, g, b, a on either byte
// order. Rows are stepped by pitch because they may be padded beyond four bytes a pixel.
Rgb pixelAt(SDL_Surface* rgba, int x, int y) {
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
}

TEST_F(WindowScriptTest, EveryFrameIsDrawnInTheWindowAndTheScreenshotReadsItBack) {
    WindowLoop window(platform);
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
    EXPECT_EQ(0, runScript(window, "frames 10\nscreenshot " + shotPath + "\n"));
    EXPECT_EQ((std::vector<std::string>{"launch", "background"}), app.calls);
    EXPECT_GE(presentedFrames(), 10u);

    SDL_Surface* loaded = IMG_Load(shotPath.c_str());
    ASSERT_NE(nullptr, loaded) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(kFrameWidth, rgba->w);
    ASSERT_EQ(kFrameHeight, rgba->h);
    // After ten fixed steps the square spans about x 10..30, y 40..60 (rows run down in the picture).
    const int row = kFrameHeight - 50;
    // The row is 96 - 50 = 46, halfway up the square. Columns 20 and 28 lie inside it; 28 would
    // still be green had the square moved less than about eight units.
    for (int x : {20, 28}) {
        const Rgb p = pixelAt(rgba, x, row);
        EXPECT_TRUE(p.r > 200 && p.g < 50) << "x " << x << ": " << p.r << "," << p.g << "," << p.b;
    }
    // Column 4 was red at the start and has been left behind; column 40 is not reached yet.
    for (int x : {4, 40}) {
        const Rgb p = pixelAt(rgba, x, row);
        EXPECT_TRUE(p.g > 200 && p.r < 50) << "x " << x << ": " << p.r << "," << p.g << "," << p.b;
    }
    SDL_FreeSurface(rgba);
}

TEST_F(WindowScriptTest, TheScriptIsTheOnlyInputAndClosingTheWindowEndsTheRunSaved) {
    // The click falls within the script's first three frames, before its tap. The quit at update 5
    // falls inside "frames 100", so the run must stop early, with fewer than ten frames in total,
    // and still return 0.
    app.clickAfterFrames = 2;
    app.closeAfterFrames = 5;
    WindowLoop window(platform);
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
    EXPECT_EQ(0, runScript(window, "frames 3\ntap 32 48\nframes 100\nthis line is never read\n"));
    // The script's tap is the one touch; the click pushed into the window is left out.
    EXPECT_EQ((std::vector<std::string>{"launch", "touch", "background"}), app.calls);
    EXPECT_TRUE(window.isClosing());
    EXPECT_LT(director->getTotalFrames(), 10u);
}

TEST_F(WindowScriptTest, AWindowClosedWhileUnfocusedSavesAgainOnTheWayOut) {
    app.closeAfterFrames = 3;
    WindowLoop window(platform);
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
    // Queued before the loop starts, so it is already waiting when run() begins. The first
    // "background" belongs to this loss of focus and the second to the close.
    SDL_Event focus = mk_test::SdlEvents::window(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&focus);
    EXPECT_EQ(0, window.run());
    EXPECT_EQ((std::vector<std::string>{"launch", "background", "background"}), app.calls);
}

TEST_F(WindowScriptTest, AScriptedWindowTakesOnlyClosingEvents) {
    for (const SDL_Event& event :
         {mk_test::SdlEvents::window(SDL_WINDOWEVENT_CLOSE), mk_test::SdlEvents::bare(SDL_QUIT)}) {
        WindowLoop window(platform);
        window.handleScripted(event);
        EXPECT_TRUE(window.isClosing());
    }
    // Out of a script, losing the focus would send the game to the background.
    WindowLoop window(platform);
    window.handleScripted(mk_test::SdlEvents::window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(window.isClosing());
    EXPECT_TRUE(app.calls.empty());
}

} // namespace
