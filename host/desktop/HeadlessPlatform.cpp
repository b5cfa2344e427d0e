/*
 * Runs a script with SDL's dummy drivers, a bridge that only logs, and pages answered offline
 * before the first frame.
 */
#include "HeadlessPlatform.h"

#include "DesktopHostBridge.h"
#include "HeadlessRun.h"
#include "OfflinePages.h"

#include <cstdlib>
#include <utility>

HeadlessPlatform::HeadlessPlatform(HostOptions options) : DesktopPlatform(std::move(options)) {
    // The 1 overwrites a driver already named in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::unique_ptr<mk::HostBridge> HeadlessPlatform::createHostBridge() {
    return std::make_unique<DesktopHostBridge>(DesktopHostBridge::Mode::HEADLESS);
}

int HeadlessPlatform::pumpFrames() {
    OfflinePages::answer();
    return HeadlessRun::run(options());
}
