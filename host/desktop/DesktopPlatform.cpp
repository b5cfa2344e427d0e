/*
 * Answers the engine's questions about folders, frame size and clock start from the command line's
 * options. A folder option that is set wins; otherwise the writable folder comes from the user's
 * environment and the content folder from where the executable lies. The chosen folder ends in
 * '/', so a file name can be appended directly. Nothing is cached: each call works its answer out
 * again.
 */
#include "DesktopPlatform.h"

#include "mk/base/Log.h"
#include "mk/files/FilePath.h"

#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace {

// A relative value would move with the current folder, so it counts as unset.
std::string absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && mk::FilePath::isAbsolute(value) ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = absoluteFromEnvironment("HOME");
    if (home.empty()) {
        // Without a usable HOME the user database decides. Its entry lives in storage that a later
        // lookup may overwrite, so the path is copied at once.
        if (const passwd* entry = ::getpwuid(::getuid());
            entry && entry->pw_dir && mk::FilePath::isAbsolute(entry->pw_dir)) {
            home = entry->pw_dir;
        }
    }
    return home;
}

} // namespace

DesktopPlatform::DesktopPlatform(HostOptions options) : options_(std::move(options)) {}

std::string DesktopPlatform::writablePath() const {
    return options_.dataDir.empty() ? defaultWritablePath() : mk::FilePath::withSlash(options_.dataDir);
}

std::vector<std::string> DesktopPlatform::contentFolders() const {
    const std::string resources = resourcesFolder(options_);
    if (!mk::FilePath::isFolder(resources)) {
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
        dataHome = mk::FilePath::withSlash(home) + ".local/share";
    }
    return mk::FilePath::withSlash(dataHome) + "mimi/";
}

std::string DesktopPlatform::resourcesFolder(const HostOptions& options) {
    if (!options.resourcesDir.empty()) {
        return mk::FilePath::withSlash(options.resourcesDir);
    }
    // An unreadable executable path leaves just "Resources/", relative to the current folder.
    return executableFolder() + "Resources/";
}

std::string DesktopPlatform::executableFolder() {
    char buffer[PATH_MAX];
    // readlink returns a length and writes no terminating zero, so the string below is built from
    // that length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer, static_cast<std::size_t>(length));
    // "/opt/mimi/mimi" gives "/opt/mimi/": the + 1 keeps the slash.
    return path.substr(0, path.rfind('/') + 1);
}
