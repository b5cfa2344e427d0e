/*
 * Small path helpers: withSlash() leaves an empty path empty, so joining a name to it stays
 * relative, and isFolder() follows symbolic links.
 */
#include "mk/files/FilePath.h"

#include <sys/stat.h>

namespace mk {

std::string FilePath::withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

bool FilePath::isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool FilePath::isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace mk
