#pragma once

#include "mk/base/Value.h"

#include <string>

/// One save file on disk, kept safe from torn writes, from damage and from things put in its place.
///
/// Beside the file lives its last good version ("<path>.bak"). Writing first copies the current
/// file there when it reads cleanly, then replaces the file atomically. When the file cannot be
/// used (it does not parse, it is missing while a backup or a damaged copy exists, or what stands
/// at its path is not a regular file: a folder, a named pipe, a link of any kind, which is never
/// read or followed), the backup takes its place: first the backup is written over the path
/// atomically, and only what was there is kept aside as "<path>.damaged" (for a later look, never
/// deleted). So at every instant the file or its backup can be read, and a damaged save costs the
/// player at most one save's worth of progress instead of everything. Without a readable backup,
/// the newest damaged copy that is a regular file and reads cleanly after all (a read that failed
/// once sets a good file aside too) is restored the same way.
///
/// A copy kept aside is never replaced: when "<path>.damaged" (or "<path>.reset") stands already,
/// the next one is "<path>.damaged.2", then ".3" and so on, up to a hundred copies of each kind.
///
/// Only a file that is missing with its backup and every damaged copy (or whose copies none can
/// be read) reads as a new player.
class SaveFile {
public:
    SaveFile() = delete;

    /// The file's dictionary, recovered from the backup or a damaged copy when the file cannot be
    /// used; an empty one when none of them can be read. A backup that is there but cannot be read
    /// is then kept as "<path>.reset", out of reach of the saves that follow.
    static mk::ValueMap read(const std::string& path);
    /// Keeps the current file as the backup when it reads cleanly (sets it aside when it does not),
    /// then writes `root` atomically.
    /// False when the write failed; the file on disk is then the previous one.
    static bool write(const mk::ValueMap& root, const std::string& path);
    /// Writes `root` as a fresh start. A readable file it replaces is kept as "<path>.reset", which no
    /// later save overwrites; when there is none, the backup is moved there. A reset never costs the
    /// progress it replaces.
    static bool reset(const mk::ValueMap& root, const std::string& path);
    /// Whether anything at all stands at `path` (links are not followed).
    static bool exists(const std::string& path);
};
