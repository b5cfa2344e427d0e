// Opens a real window, draws a small scene through the SDL renderer backend, reads the window back
// and checks its pixels. It covers what the game's own run in a window (mimi_in_window.py) does not
// reach: a clipping rectangle cutting a turned sprite under the window's logical size, blending of a
// half-transparent layer, and an idle scene not presented again. Run under a virtual display (see
// run_probe.sh).
//
//     render_window_probe OUTPUT_DIR
//
// Exit status 0 when every check passes, 1 otherwise (each failure printed).

#include "mk/caches/Texture2D.h"
#include "mk/director/Director.h"
#include "mk/nodes/ClippingRectangleNode.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "sdl/SdlRenderer.h"

#include "sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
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
    return mk::SdlImage::createTexture(surface);
}

// A 100x100 red square turned 45 degrees about (250, 350), clipped to 200..300 x 300..400; a
// half-transparent blue band along the bottom.
void buildScene(mk::Scene* scene) {
    auto* clip = mk::ClippingRectangleNode::create(mk::Rect(0, 0, 100, 100));
    clip->setPosition(200, 300);
    scene->addChild(clip);
    auto* sprite = mk::Sprite::createWithTexture(solidTexture(100, 255, 0, 0));
    sprite->setPosition(50, 50);
    sprite->setRotation(45);
    clip->addChild(sprite);
    scene->addChild(mk::LayerColor::create(mk::Color4B{0, 0, 255, 128}, WIDTH, 100));
}

void checkScreenshot(const std::string& path) {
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
    }
    SDL_FreeSurface(rgba);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string outputDir = std::string(argv[1]) + "/";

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
    auto renderer = mk::SdlRenderer::createOnTarget(sdl);
    director->setRenderer(renderer.get());

    mk::Scene* scene = mk::Scene::create();
    buildScene(scene);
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
    checkScreenshot(shot);

    director->setRenderer(nullptr);
    renderer.reset();
    director->reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("%d check(s) failed\n", failures);
    return failures == 0 ? 0 : 1;
}
