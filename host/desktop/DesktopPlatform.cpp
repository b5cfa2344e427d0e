#include "HostEnvironment.h"

#include "app/AppSettings.h"
#include "mk/base/WallClock.h"
#include "mk/director/Director.h"
#include "mk/files/FileSystem.h"
#include "mk/files/FileUtils.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/PageLoader.h"

#include <cerrno>
#include <cstdio>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string HostEnvironment::executableFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

std::string HostEnvironment::resourcesFolder(const HostOptions& options) {
    if (!options.resourcesDir.empty()) {
        return withSlash(options.resourcesDir);
    }
    return executableFolder() + "Resources/";
}

bool HostEnvironment::prepare(const HostOptions& options, std::string& error) {
    if (options.clockEpoch) {
        mk::WallClock::set(*options.clockEpoch);
    } else {
        mk::WallClock::useSystemClock();
    }

    mk::FileUtils& files = mk::FileUtils::getInstance();
    const std::string dataDir =
        options.dataDir.empty() ? mk::FileUtils::defaultDesktopWritablePath() : withSlash(options.dataDir);
    files.setWritablePath(dataDir);
    if (!isFolder(dataDir)) {
        error = "cannot create the data folder '" + dataDir + "'";
        return false;
    }

    const std::string resources = resourcesFolder(options);
    if (!isFolder(resources)) {
        std::fprintf(stderr, "mimi: content folder '%s' not found\n", resources.c_str());
    }
    files.setSearchPaths({resources});

    mk::Director::getInstance()->setFrameSize(static_cast<float>(options.screenWidth),
                                              static_cast<float>(options.screenHeight));
    return true;
}

void HostEnvironment::choosePageLoader(bool headless) {
    if (!headless) {
        mk::PageLoader::useCurl();
        return;
    }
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
