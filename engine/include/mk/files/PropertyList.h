#pragma once

#include "mk/base/Value.h"

#include <string>

namespace mk {

/// Reading and writing XML property lists whose root is a dictionary.
///
/// The reader treats its input as untrusted: files above a size bound, nesting deeper than a bound,
/// entities beyond XML's five, a root that is not a dictionary or any XML error give a log line and
/// `ok == false`; a readable file holding an empty dictionary gives `ok == true` and an empty map,
/// so callers can tell "damaged" from "empty". Writing is atomic: the old file stays whole until
/// the new one is complete on disk.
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
    /// The XML text of a dictionary: standard header and DOCTYPE, entity escaping.
    static std::string toXml(const ValueMap& root);
    /// Writes `root` to `path` atomically (temporary file, flush, fsync, rename, fsync of the folder).
    /// False, with a log line, when any step fails; the previous file is then untouched.
    static bool writeFile(const ValueMap& root, const std::string& path);
};

} // namespace mk
