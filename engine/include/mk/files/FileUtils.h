#pragma once

#include <string>
#include <vector>

namespace mk {

/// Where files are: the content folder(s) read-only, the writable folder for saves.
///
/// Content names are relative ("tex_title.plist", "se/tap.mp3"); `fullPathForFilename` finds them
/// along the search path, first match wins. The writable folder is created when it is set.
class FileUtils {
public:
    static FileUtils& getInstance();

    /// Folders searched for content, in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    /// The full path of a content file, or an empty string when no folder holds it. Absolute paths pass
    /// through if they exist.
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

    /// The writable folder a desktop run uses: `$XDG_DATA_HOME/mimi/`, or `~/.local/share/mimi/` when
    /// the variable is unset, empty or relative.
    static std::string defaultDesktopWritablePath();

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace mk
