#pragma once

#include "mk/base/Value.h"

#include <string>

namespace mk {

/// Reading and writing XML property lists whose root is a dictionary.
///
/// The reader treats its input as untrusted: files above a size bound (16 MiB), nesting deeper than
/// a bound (64 levels, the root dictionary being the first), entities beyond XML's five, a root that
/// is not a dictionary or any XML error give a log line naming the file and the reason, and
/// `ok == false` with an empty map; a readable file holding an empty dictionary gives `ok == true`
/// and an empty map, so callers can tell "damaged" from "empty". A `<date>` is read as its text;
/// a `<data>` is left out (with one log line per file) rather than failing the whole file.
///
/// Writing is atomic: the old file stays whole until the new one is complete on disk. The steps go
/// through `FileSystem::current()`, so tests can make any of them fail. Values of type NONE are left
/// out (a property list has no such thing), with a log line.
class PropertyList {
public:
    struct ReadResult {
        bool ok = false;
        ValueMap root;
    };

    /// Reads a property list from a full path or a content name.
    static ReadResult readFile(const std::string& path);
    /// Reads a property list from bytes in memory.
    static ReadResult readString(const std::string& xml);
    /// The XML text of a dictionary: standard header and DOCTYPE, entity escaping. Empty, with a log
    /// line, when the values nest deeper than the reader would accept.
    static std::string toXml(const ValueMap& root);
    /// Writes `root` to `path` atomically (temporary file, write, fsync, rename, fsync of the folder).
    /// False, with a log line, when any step fails; the previous file is then untouched and the
    /// temporary file removed. Only a failed sync of the folder comes after the rename: the new file
    /// is then in place but may not survive a power cut, and the result is false all the same.
    /// A successful write also removes temporary files that a crash during an earlier write of the
    /// same file left beside it.
    static bool writeFile(const ValueMap& root, const std::string& path);
    /// Writes `bytes` to `path` with the same atomic steps as `writeFile`, whatever they hold: a save
    /// that no longer parses is kept that way for a later look.
    static bool writeBytesAtomically(const std::string& bytes, const std::string& path);
};

} // namespace mk
