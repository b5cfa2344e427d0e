#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace mk {

class ContentReader;
class FileStream;

/// Where files are: the content folder(s) read-only, the writable folder for saves.
///
/// Content names are relative ("tex_title.plist", "se/tap.mp3"); `fullPathForFilename` finds them
/// along the search path, first match wins, asking the content reader. Content is read through
/// the content reader (the platform's), files of the writable folder straight from the disk. The
/// writable folder is created when it is set.
class FileUtils {
public:
    static FileUtils& getInstance();

    /// Reads content through `reader` from now on (borrowed: it must outlive its use); null puts
    /// back the engine's own reader (SDL_RWops).
    void setContentReader(ContentReader* reader);
    ContentReader& getContentReader() const;

    /// Folders searched for content, in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    /// The full path of a content file, or an empty string when no folder holds it. Absolute paths pass
    /// through if they name a regular file.
    std::string fullPathForFilename(const std::string& filename) const;
    /// Whether a content name (or an absolute path) names an existing file.
    bool isFileExist(const std::string& filename) const;

    /// The writable folder, absolute and ending in '/'. A relative path is taken against the current
    /// folder when it is set. Setting it creates the folder (and its parents) when missing.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    /// Removes a file; false when it did not exist or could not be removed.
    bool removeFile(const std::string& path);
    /// Reads a whole file (a full path or a content name); false when it cannot be read.
    bool readBytes(const std::string& path, std::string& out) const;
    /// Reads a whole file of at most `maxBytes` found at `fullPath`: content (a path along the search
    /// path) through the content reader, anything else (the writable folder's saves) from the disk
    /// through `FileSystem`. False with the reason in `error` when it cannot be read.
    bool readFile(const std::string& fullPath, std::string& out, std::size_t maxBytes,
                  std::string& error) const;
    /// Opens the file at `fullPath` for reading a piece at a time, from where `readFile` would read it;
    /// null, with the reason in `error`, as `readFile` fails.
    std::unique_ptr<FileStream> openFile(const std::string& fullPath, std::size_t maxBytes,
                                         std::string& error) const;
    /// Whether `fullPath` lies along the search path, outside the writable folder. A search folder
    /// of "" holds every relative path (Android's assets are named so).
    bool isContentPath(const std::string& fullPath) const;

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    ContentReader* contentReader_ = nullptr;
};

} // namespace mk
