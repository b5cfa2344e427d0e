#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace mk {

class FileStream;

/// Reads the content files shipped with the game: pictures, sheets, fonts, sounds, bundle tables
/// and settings. Content is read-only; saves never go through here.
///
/// A path is what `FileUtils::fullPathForFilename` returns: a search folder followed by the
/// content name. What a folder means is the host's: a folder on the desktop, nothing at all on
/// Android (the name is then a path among the APK's assets), a folder of a packaged file system in
/// a browser.
class ContentReader {
public:
    virtual ~ContentReader() = default;

    /// Whether `path` names a content file that can be read.
    virtual bool exists(const std::string& path) const = 0;
    /// Reads the whole file at `path` into `out`. False, with `out` untouched and the reason in
    /// `error` ("no such file", "larger than N bytes", the system's word), when it is missing,
    /// cannot be read or holds more than `maxBytes`.
    virtual bool read(const std::string& path, std::string& out, std::size_t maxBytes,
                      std::string& error) const = 0;
    /// Opens the file at `path` for reading a piece at a time; null, with the reason in `error`, as
    /// `read` fails. A reader that has only whole files gives their bytes from memory.
    virtual std::unique_ptr<FileStream> open(const std::string& path, std::size_t maxBytes,
                                             std::string& error) const;
};

} // namespace mk
