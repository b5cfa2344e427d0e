#include "HeadlessPlatform.h"

#include "DesktopHostBridge.h"
#include "HeadlessRun.h"

#include "app/AppSettings.h"
#include "mk/files/FileSystem.h"
#include "mk/files/FileUtils.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/PageLoader.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

HeadlessPlatform::HeadlessPlatform(HostOptions options) : DesktopPlatform(std::move(options)) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::unique_ptr<mk::HostBridge> HeadlessPlatform::createHostBridge() {
    return std::make_unique<DesktopHostBridge>(DesktopHostBridge::Mode::HEADLESS);
}

int HeadlessPlatform::pumpFrames() {
    answerPagesOffline();
    return HeadlessRun::run(options());
}

void HeadlessPlatform::answerPagesOffline() {
    mk::FakePageLoader& pages = mk::PageLoader::useFake();
    AppSettings settings = AppSettings::load();
    std::string address = settings.infoPageAddress();
    if (address.rfind("file://", 0) != 0) {
        return;
    }
    const std::string path = mk::FileUtils::getInstance().fullPathForFilename(settings.infoPageUrl);
    if (path.empty()) {
        return;
    }
    std::string page;
    if (mk::FileSystem::current().readFile(path, page, mk::PageLoader::MAX_PAGE_BYTES)) {
        pages.answer(address, page);
    } else if (errno == EFBIG) {
        pages.fail(address, 0.0f,
                   "page larger than " + std::to_string(mk::PageLoader::MAX_PAGE_BYTES) + " bytes");
    }
}
