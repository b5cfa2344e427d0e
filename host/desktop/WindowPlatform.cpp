/*
 * Opens the game's window and picks what drives the run: HeadlessRun when a script path is given,
 * the window's own real-time loop otherwise. The window is a local of pumpFrames, so it closes
 * when either returns.
 */
#include "WindowPlatform.h"

#include "DesktopHostBridge.h"
#include "HeadlessRun.h"
#include "WindowLoop.h"

#include "mk/web/PageLoader.h"

#include <cstdio>
#include <string>
#include <utility>

WindowPlatform::WindowPlatform(HostOptions options) : DesktopPlatform(std::move(options)) {}

std::unique_ptr<mk::HostBridge> WindowPlatform::createHostBridge() {
    return std::make_unique<DesktopHostBridge>(DesktopHostBridge::Mode::WINDOW);
}

int WindowPlatform::pumpFrames() {
    mk::PageLoader::useCurl();
    WindowLoop window(*this);
    std::string error;
    if (!window.open(error)) {
        std::fprintf(stderr, "mimi: %s\n", error.c_str());
        return 1;
    }
    if (!options().scriptPath.empty()) {
        return HeadlessRun::run(options(), &window);
    }
    return window.run();
}
