// mimi in a browser page: the page (page.js) starts this once the content and the saves are in place.

#include "CommandLine.h"
#include "WebHostBridge.h"
#include "WebPlatform.h"

#include "app/AppDelegate.h"
#include "toolkit/QxRandom.h"

#include <cstdio>
#include <emscripten.h>
#include <string>
#include <vector>

namespace {

// Lives as long as the page: main returns into the browser's frame pump.
WebPlatform* platform = nullptr;

} // namespace

// What the page reports (page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void mimi_page_hidden() {
    if (platform) {
        platform->pageHidden();
    }
}

EMSCRIPTEN_KEEPALIVE void mimi_page_shown() {
    if (platform) {
        platform->pageShown();
    }
}

EMSCRIPTEN_KEEPALIVE void mimi_back_key() {
    mk::Platform::backKey();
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
    static WebPlatform web(options);
    if (!mk::Platform::install(web, error)) {
        std::fprintf(stderr, "mimi: %s\n", error.c_str());
        return 1;
    }
    if (options.seed) {
        QxRandom::setFixedSeed(*options.seed);
    }
    // The pump finds the game through mk::Application::getInstance().
    static AppDelegate app;
    platform = &web;
    return web.pumpFrames();
}
