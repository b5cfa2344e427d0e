#pragma once

#include <string>

namespace mk {

/// What the engine and the desktop host ask of a path on the local disk.
class FilePath {
public:
    /// `path` ending in '/', so that a name can follow it; an empty path stays empty (the current
    /// folder, or Android's assets, where names stand bare).
    static std::string withSlash(std::string path);
    /// Whether `path` starts at the root rather than at the current folder.
    static bool isAbsolute(const std::string& path);
    /// Whether `path` names an existing folder (a link to one counts).
    static bool isFolder(const std::string& path);
};

} // namespace mk
