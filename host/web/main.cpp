// mimi in a browser page: the page (page.js) starts this once the content and the saves are in place.

#include "CommandLine.h"
#include "WebFileSystem.h"
#include "WebHostBridge.h"
#include "WebLoop.h"
#include "WebPageLoader.h"

#include "app/AppDelegate.h"
#include "mk/base/WallClock.h"
#include "mk/director/Director.h"
#include "mk/files/FileUtils.h"
#include "toolkit/QxRandom.h"

#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lives as long as the page: main returns into the browser's frame pump.
WebLoop* loop = nullptr;

void prepare(const HostOptions& options) {
    if (options.clockEpoch)
        mk::WallClock::set(*options.clockEpoch);
    else
        mk::WallClock::useSystemClock();
    if (options.seed)
        QxRandom::setFixedSeed(*options.seed);

    static WebFileSystem fileSystem;
    mk::FileSystem::install(&fileSystem);
    mk::FileUtils& files = mk::FileUtils::getInstance();
    files.setWritablePath(WebFileSystem::SAVES_FOLDER);
    files.setSearchPaths({"/Resources/"});
    mk::Director::getInstance()->setFrameSize(static_cast<float>(options.screenWidth),
                                              static_cast<float>(options.screenHeight));
    mk::PageLoader::set(std::make_unique<WebPageLoader>());
    mk::HostBridge::set(std::make_unique<WebHostBridge>());
}

} // namespace

// What the page reports (page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void mimi_page_hidden() {
    if (loop)
        loop->enterBackground();
}

EMSCRIPTEN_KEEPALIVE void mimi_page_shown() {
    if (loop)
        loop->enterForeground();
}

EMSCRIPTEN_KEEPALIVE void mimi_back_key() {
    mk::Director::getInstance()->postBackKey();
}

EMSCRIPTEN_KEEPALIVE void mimi_share_closed() {
    WebHostBridge::postingMayHaveClosed();
}
}

// The page passes only the flags a run may be reproduced with (--seed, --clock, --screen).
int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "mimi: %s\n", error.c_str());
        return 2;
    }
    prepare(options);
    // The loops find the game through mk::Application::getInstance().
    static AppDelegate app;
    static WebLoop web;
    if (!web.open(error)) {
        std::fprintf(stderr, "mimi: %s\n", error.c_str());
        return 1;
    }
    loop = &web;
    web.run();
    return 0;
}
