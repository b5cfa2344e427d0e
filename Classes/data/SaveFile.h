#pragma once

#include "mk/base/Value.h"

#include <string>

/// One save file on disk, kept safe from torn writes and from damage.
///
/// Beside the file lives its last good version ("<path>.bak"). Writing first copies the current
/// file there when it reads cleanly, then replaces the file atomically. Reading a file that exists
/// but cannot be read sets it aside as "<path>.damaged" (for a later look, never deleted) and
/// restores the backup in its place, so a damaged save costs the player at most one save's worth
/// of progress instead of everything.
class SaveFile {
public:
    SaveFile() = delete;

    /// The file's dictionary; an empty one when neither the file nor, after damage, its backup can
    /// be read. A missing file reads as empty without looking at the backup.
    static mk::ValueMap read(const std::string& path);
    /// Keeps the current file as the backup when it reads cleanly (sets it aside when it does not),
    /// then writes `root` atomically.
    /// False when the write failed; the file on disk is then the previous one.
    static bool write(const mk::ValueMap& root, const std::string& path);
};
