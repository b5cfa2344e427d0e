/*
 * Finds and reads files from two sources: packaged content, through a ContentReader, and the disk,
 * through the current FileSystem. Relative names are resolved against the search paths in order,
 * and absolute ones are taken as they are. The reading methods then let isContentPath() pick the
 * source, so the search paths and the writable folder should be set before files are read.
 */
#include "mk/files/FileUtils.h"

#include "mk/base/Log.h"
#include "mk/files/FilePath.h"
#include "mk/files/FileStream.h"
#include "mk/files/FileSystem.h"
#include "mk/platform/ContentReader.h"

#include "backends/Backend.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace mk {

namespace {

// stat() follows symbolic links, so a link to a regular file counts as one; folders and pipes do
// not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Taken against the current folder once, when set: a relative folder would otherwise move with it,
// and a relative name would be looked up along the content search path.
std::string absoluteOf(const std::string& path) {
    if (path.empty() || FilePath::isAbsolute(path)) {
        return path;
    }
    std::vector<char> current(PATH_MAX);
    if (!::getcwd(current.data(), current.size())) {
        log("FileUtils: the current folder is unknown (%s); %s stays relative", std::strerror(errno),
            path.c_str());
        return path;
    }
    // One leading "./" is dropped: with the current folder "/home/game", "./saves" becomes
    // "/home/game/saves".
    std::string relative = path.compare(0, 2, "./") == 0 ? path.substr(2) : path;
    return FilePath::withSlash(current.data()) + relative;
}

// mkdir -p: creates each missing folder along the path.
bool createFolders(const std::string& path, std::string& failure) {
    // The search starts at 1 to pass over a leading slash. For "/a/b/" the prefixes are "/a",
    // "/a/b" and at last the whole path; a folder already there gives EEXIST, which is fine.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            failure = prefix + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // EEXIST is also reported when a plain file has the name, so the end result is checked.
    if (!FilePath::isFolder(path)) {
        failure = path + ": not a folder";
        return false;
    }
    return true;
}

/// Why the file layer just failed to read a file of at most `maxBytes`, from errno.
std::string failureOf(std::size_t maxBytes) {
    return errno == EFBIG ? "larger than " + std::to_string(maxBytes) + " bytes" : std::strerror(errno);
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setContentReader(ContentReader* reader) {
    contentReader_ = reader;
}

ContentReader& FileUtils::getContentReader() const {
    // Without a reader set, or after setting nullptr, the backend's own reader serves the content.
    return contentReader_ ? *contentReader_ : backend::contentReader();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) {
        // Each folder ends in a slash, so that plain joining works and prefix tests in
        // isContentPath() match whole folder names. An empty entry stays empty and stands for
        // relative paths without a prefix.
        searchPaths_.push_back(FilePath::withSlash(path));
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return std::string();
    }
    if (FilePath::isAbsolute(filename)) {
        // Absolute names are checked on the disk only and never tried against the search paths.
        return isRegularFile(filename) ? filename : std::string();
    }
    const ContentReader& content = getContentReader();
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + filename;
        // The first folder that has the file wins, so the order of the search paths is their
        // priority.
        if (content.exists(candidate)) {
            return candidate;
        }
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

void FileUtils::setWritablePath(const std::string& path) {
    // The path is kept even when creating the folder fails below; the failure is only logged, and
    // later writes there will report their own errors.
    writablePath_ = FilePath::withSlash(absoluteOf(path));
    if (writablePath_.empty()) {
        return;
    }
    std::string failure;
    if (!createFolders(writablePath_, failure)) {
        log("FileUtils: cannot create the writable folder %s (%s)", writablePath_.c_str(), failure.c_str());
    }
}

bool FileUtils::removeFile(const std::string& path) {
    if (FileSystem::current().remove(path)) {
        return true;
    }
    // A file that is already gone is not worth a log line, but the result is still false.
    if (errno != ENOENT) {
        log("FileUtils: cannot remove %s (%s)", path.c_str(), std::strerror(errno));
    }
    return false;
}

bool FileUtils::readBytes(const std::string& path, std::string& out) const {
    std::string fullPath = fullPathForFilename(path);
    if (fullPath.empty()) {
        return false;
    }
    std::string error;
    // No size limit applies here, and the reason for a failure is dropped; readFile() gives both.
    return readFile(fullPath, out, std::numeric_limits<std::size_t>::max(), error);
}

bool FileUtils::readFile(const std::string& fullPath, std::string& out, std::size_t maxBytes,
                         std::string& error) const {
    if (isContentPath(fullPath)) {
        return getContentReader().read(fullPath, out, maxBytes, error);
    }
    if (FileSystem::current().readFile(fullPath, out, maxBytes)) {
        return true;
    }
    // errno has to be read right here, before another call can change it.
    error = failureOf(maxBytes);
    return false;
}

std::unique_ptr<FileStream> FileUtils::openFile(const std::string& fullPath, std::size_t maxBytes,
                                                std::string& error) const {
    if (isContentPath(fullPath)) {
        return getContentReader().open(fullPath, maxBytes, error);
    }
    std::unique_ptr<FileStream> stream = FileSystem::current().openFile(fullPath, maxBytes);
    if (!stream) {
        error = failureOf(maxBytes);
    }
    return stream;
}

bool FileUtils::isContentPath(const std::string& fullPath) const {
    // The writable folder is tested first because it may lie inside a search path, and its files
    // must come from the disk. Its trailing slash keeps "/data/save/" from matching
    // "/data/saves/x".
    if (!writablePath_.empty() && fullPath.rfind(writablePath_, 0) == 0) {
        return false;
    }
    for (const std::string& folder : searchPaths_) {
        // An empty folder is a prefix of any string, so it has to be limited to relative paths.
        bool inFolder = folder.empty() ? !FilePath::isAbsolute(fullPath) : fullPath.rfind(folder, 0) == 0;
        if (inFolder) {
            return true;
        }
    }
    return false;
}

} // namespace mk
