#include "DesktopPlatform.h"

#include "mk/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

// A relative value would move with the current folder, so it counts as unset.
std::string absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return isAbsolute(value) ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = absoluteFromEnvironment("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry && isAbsolute(entry->pw_dir)) {
            home = entry->pw_dir;
        }
    }
    return home;
}

} // namespace

DesktopPlatform::DesktopPlatform(HostOptions options) : options_(std::move(options)) {}

std::string DesktopPlatform::writablePath() const {
    return options_.dataDir.empty() ? defaultWritablePath() : withSlash(options_.dataDir);
}

std::vector<std::string> DesktopPlatform::contentFolders() const {
    const std::string resources = resourcesFolder(options_);
    if (!isFolder(resources)) {
        std::fprintf(stderr, "mimi: content folder '%s' not found\n", resources.c_str());
    }
    return {resources};
}

mk::Size DesktopPlatform::frameSize() const {
    return mk::Size(static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight));
}

std::optional<std::int64_t> DesktopPlatform::wallClockStart() const {
    return options_.clockEpoch;
}

std::string DesktopPlatform::defaultWritablePath() {
    std::string dataHome = absoluteFromEnvironment("XDG_DATA_HOME");
    if (dataHome.empty()) {
        std::string home = homeFolder();
        if (home.empty()) {
            mk::log("DesktopPlatform: no home folder is known; saves go to the current folder");
            return "./mimi/";
        }
        dataHome = withSlash(home) + ".local/share";
    }
    return withSlash(dataHome) + "mimi/";
}

std::string DesktopPlatform::resourcesFolder(const HostOptions& options) {
    if (!options.resourcesDir.empty()) {
        return withSlash(options.resourcesDir);
    }
    return executableFolder() + "Resources/";
}

std::string DesktopPlatform::executableFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}
