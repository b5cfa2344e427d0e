// Opens a real window, draws a small scene through the SDL renderer backend, reads the window back
// and checks its pixels, then plays an effect on the real sound device and checks that the device
// received sound. Run under a virtual display with SDL's disk audio driver (see run_probe.sh).
//
//     render_window_probe CONTENT_DIR OUTPUT_DIR EFFECT_FILE
//
// Exit status 0 when every check passes, 1 otherwise (each failure printed).

#include "mk/audio/AudioEngine.h"
#include "mk/base/LogCapture.h"
#include "mk/caches/Texture2D.h"
#include "mk/director/Director.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/ClippingRectangleNode.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "mk/render/SdlRenderer.h"
#include "mk/ui/Label.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 1136;

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) {
        ++failures;
    }
}

struct Pixel {
    int r, g, b;
};

Pixel pixelAt(SDL_Surface* rgba, float designX, float designY) {
    // The window is the frame's size, so a design unit is a pixel; rows run down.
    int x = int(designX), y = HEIGHT - 1 - int(designY);
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Pixel{p[0], p[1], p[2]};
}

bool isRed(Pixel p) {
    return p.r > 200 && p.g < 50 && p.b < 50;
}

bool isBlack(Pixel p) {
    return p.r < 30 && p.g < 30 && p.b < 30;
}

mk::Texture2D* solidTexture(int size, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    return mk::Texture2D::createWithSurface(surface);
}

// A 100x100 red square turned 45 degrees about (250, 350), clipped to 200..300 x 300..400; the label
// "耳かき" in green around (320, 800); a half-transparent blue band along the bottom.
mk::Label* buildScene(mk::Scene* scene) {
    auto* clip = mk::ClippingRectangleNode::create(mk::Rect(0, 0, 100, 100));
    clip->setPosition(200, 300);
    scene->addChild(clip);
    auto* sprite = mk::Sprite::createWithTexture(solidTexture(100, 255, 0, 0));
    sprite->setPosition(50, 50);
    sprite->setRotation(45);
    clip->addChild(sprite);
    scene->addChild(mk::LayerColor::create(mk::Color4B{0, 0, 255, 128}, WIDTH, 100));
    auto* label = mk::Label::createWithSystemFont("耳かき", "Helvetica", 96);
    label->setTextColor(mk::Color4B{0, 255, 0, 255});
    label->setPosition(320, 800);
    scene->addChild(label);
    return label;
}

void checkScreenshot(const std::string& path, const mk::Label* label) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    check(loaded != nullptr, "screenshot readable: " + path);
    if (!loaded) {
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    check(rgba->w == WIDTH && rgba->h == HEIGHT,
          "screenshot is the frame's size (" + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) + ")");
    if (rgba->w == WIDTH && rgba->h == HEIGHT) {
        check(isRed(pixelAt(rgba, 250, 350)), "sprite centre is red");
        check(isRed(pixelAt(rgba, 210, 350)), "sprite inside the clip is red");
        check(isBlack(pixelAt(rgba, 205, 305)), "clip corner outside the turned square is black");
        check(isBlack(pixelAt(rgba, 190, 350)), "turned square left of the clip is cut off");
        check(isBlack(pixelAt(rgba, 250, 410)), "turned square above the clip is cut off");
        Pixel band = pixelAt(rgba, 320, 50);
        check(band.r < 10 && band.g < 10 && band.b > 110 && band.b < 145,
              "half-transparent band blends to dark blue (b=" + std::to_string(band.b) + ")");

        mk::Rect box = label->getBoundingBox();
        int green = 0, area = 0, stray = 0;
        for (float y = box.getMinY() + 1; y < box.getMaxY() - 1; y += 1) {
            for (float x = box.getMinX() + 1; x < box.getMaxX() - 1; x += 1) {
                Pixel p = pixelAt(rgba, x, y);
                green += p.g > 128 && p.r < 100 && p.b < 100;
                ++area;
            }
        }
        for (float x = 0; x < WIDTH; x += 4) {
            stray += !isBlack(pixelAt(rgba, x, box.getMaxY() + 20)) +
                     !isBlack(pixelAt(rgba, x, box.getMinY() - 20));
        }
        check(box.size.width > 200 && box.size.height > 60, "label has the size of three large glyphs (" +
                                                                std::to_string(int(box.size.width)) + "x" +
                                                                std::to_string(int(box.size.height)) + ")");
        check(area > 0 && green > area / 20 && green < area * 9 / 10, "label glyphs drawn in green (" +
                                                                          std::to_string(green) + " of " +
                                                                          std::to_string(area) + " pixels)");
        check(stray == 0, "nothing drawn above or below the label");
    }
    SDL_FreeSurface(rgba);
}

void checkSound(const std::string& effect, const std::string& diskFile, mk::LogCapture& log) {
    mk::AudioEngine& audio = mk::AudioEngine::getInstance();
    audio.useDefaultDevice();
    check(!log.contains("sounds are simulated"), "the real sound device opened");
    int id = audio.play(effect);
    check(id >= 0, "effect plays (id " + std::to_string(id) + ")");
    Uint32 until = SDL_GetTicks() + 1500;
    while (SDL_GetTicks() < until) {
        mk::Director::getInstance()->mainLoop(1.0f / 60);
        SDL_Delay(16);
    }
    // Closing the device flushes what the disk driver recorded.
    audio.useSimulatedDevice();
    std::ifstream in(diskFile, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t loud = 0;
    for (char byte : bytes) {
        loud += byte != 0;
    }
    check(bytes.size() > 10000, "the device recorded audio (" + std::to_string(bytes.size()) + " bytes)");
    check(loud > bytes.size() / 20,
          "the recorded audio is not silence (" + std::to_string(loud) + " non-zero bytes)");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR OUTPUT_DIR EFFECT_FILE\n", argv[0]);
        return 2;
    }
    const std::string contentDir = std::string(argv[1]) + "/";
    const std::string outputDir = std::string(argv[2]) + "/";
    const char* diskFile = std::getenv("SDL_DISKAUDIOFILE");
    mk::LogCapture log;

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("FAILED: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("render window probe", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, WIDTH, HEIGHT, 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!sdl) {
        std::printf("FAILED: no window renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    std::printf("window renderer: %s\n", info.name);
    SDL_RenderSetLogicalSize(sdl, WIDTH, HEIGHT);

    mk::Director* director = mk::Director::getInstance();
    director->setFrameSize(WIDTH, HEIGHT);
    director->setDesignResolutionSize(WIDTH, HEIGHT, mk::ResolutionPolicy::SHOW_ALL);
    mk::FileUtils::getInstance().setSearchPaths({contentDir});
    mk::FileUtils::getInstance().setWritablePath(outputDir);
    auto renderer = mk::SdlRenderer::createOnTarget(sdl);
    director->setRenderer(renderer.get());

    mk::Scene* scene = mk::Scene::create();
    mk::Label* label = buildScene(scene);
    director->runWithScene(scene);
    for (int frame = 0; frame < 10; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        director->mainLoop(1.0f / 60);
        SDL_Delay(16);
    }
    check(renderer->getPresentedFrameCount() >= 1, "the window presented the scene");
    check(renderer->getPresentedFrameCount() < 5, "the idle scene was not presented every frame");

    std::string shot = outputDir + "window.png";
    std::string error;
    check(renderer->saveScreenshot(shot, error), "screenshot through the window's renderer " + error);
    checkScreenshot(shot, label);

    if (diskFile) {
        checkSound(argv[3], diskFile, log);
    } else {
        check(false, "SDL_DISKAUDIOFILE is set");
    }

    director->setRenderer(nullptr);
    renderer.reset();
    director->reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("%d check(s) failed\n", failures);
    return failures == 0 ? 0 : 1;
}
