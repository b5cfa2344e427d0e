/*
 * Runs the game inside a browser page, where the browser calls for each frame. pumpFrames installs
 * the file system and page loader, opens the canvas, launches the game and registers runFrame;
 * each step then handles waiting events, runs one frame and checks whether the game is ending.
 * pageHidden and pageShown move the game to the background and back, and end uses pageHidden for
 * the last save.
 */
#include "WebPlatform.h"

#include "WebHostBridge.h"
#include "WebPageLoader.h"

#include "mk/base/Log.h"
#include "mk/files/FileSystem.h"

#include <cstdio>
#include <emscripten.h>
#include <utility>

extern "C" void mimi_game_ended(); // bridge.js

WebPlatform::WebPlatform(HostOptions options) : options_(std::move(options)) {}

std::string WebPlatform::writablePath() const {
    return WebFileSystem::SAVES_FOLDER;
}

std::vector<std::string> WebPlatform::contentFolders() const {
    return {"/Resources/"};
}

mk::Size WebPlatform::frameSize() const {
    return mk::Size(static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight));
}

std::unique_ptr<mk::HostBridge> WebPlatform::createHostBridge() {
    return std::make_unique<WebHostBridge>();
}

std::optional<std::int64_t> WebPlatform::wallClockStart() const {
    return options_.clockEpoch;
}

int WebPlatform::pumpFrames() {
    // Installed before launch, so files the game touches while starting already go through it.
    mk::FileSystem::install(&fileSystem_);
    mk::PageLoader::set(std::make_unique<WebPageLoader>());
    std::string error;
    if (!openCanvas(error)) {
        std::fprintf(stderr, "mimi: %s\n", error.c_str());
        return 1;
    }
    if (!mk::Platform::launch()) {
        mk::logTagged(mk::Log::Priority::ERROR, "web", "the game refused to start");
        return 1;
    }
    pace_.start();
    // A rate of 0 follows the browser's animation frames, and the final 1 makes the call leave
    // pumpFrames without returning, so the status below is not reached. This object must outlive
    // the loop, which holds a pointer to it.
    emscripten_set_main_loop_arg(&WebPlatform::runFrame, this, 0, 1);
    return 0;
}

void WebPlatform::pageHidden() {
    // A page already in the background is not saved again, but the finger is cancelled either way.
    finger_.cancel();
    if (inBackground()) {
        return;
    }
    enterBackground();
    // Copied out after the game has gone to the background, so what it saves on the way is
    // included.
    WebFileSystem::persist();
}

void WebPlatform::pageShown() {
    enterForeground();
    WebHostBridge::postingMayHaveClosed();
}

bool WebPlatform::openCanvas(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    // The page gives the canvas its CSS size; a resizable high-DPI window follows that size at the
    // device's pixel ratio.
    if (!canvas_.create(SDL_WINDOWPOS_UNDEFINED, 360, 640, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) {
        error = std::string("cannot open the canvas: ") + SDL_GetError();
        return false;
    }
    if (!canvas_.createRenderer(SDL_RENDERER_ACCELERATED)) {
        // The error is logged before the second attempt can replace it.
        mk::log("web: no WebGL (%s); drawing with the software renderer", SDL_GetError());
        if (!canvas_.createRenderer(SDL_RENDERER_SOFTWARE)) {
            error = std::string("cannot draw in the canvas: ") + SDL_GetError();
            return false;
        }
    }
    canvas_.startDrawing();
    return true;
}

void WebPlatform::runFrame(void* self) {
    static_cast<WebPlatform*>(self)->step();
}

void WebPlatform::step() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
    mk::Platform::frame(pace_.beginFrame());
    if (mk::Platform::isEnding()) {
        end();
    }
}

void WebPlatform::end() {
    // No further frames are asked for; the game then goes to the background to save, and the page
    // is told last.
    emscripten_cancel_main_loop();
    pageHidden();
    mk::log("web: the game ended");
    mimi_game_ended();
}

void WebPlatform::handle(const SDL_Event& event) {
    if (finger_.handle(event)) {
        return;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        if (!event.key.repeat && event.key.keysym.sym == SDLK_ESCAPE) {
            mk::Platform::backKey();
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // A new canvas size needs a redraw as much as an uncovered canvas does.
            canvas_.sceneRenderer()->invalidate();
        }
        break;
    default:
        break;
    }
}
