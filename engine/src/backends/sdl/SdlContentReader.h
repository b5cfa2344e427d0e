#pragma once

#include "mk/platform/ContentReader.h"

namespace mk {

/// Content read through SDL_RWops: the files of a folder on the desktop and in a browser's
/// packaged file system; on Android, SDL opens a relative path among the APK's assets, so the same
/// code reads the game's content there.
class SdlContentReader : public ContentReader {
public:
    bool exists(const std::string& path) const override;
    bool read(const std::string& path, std::string& out, std::size_t maxBytes,
              std::string& error) const override;
    /// Reads the file where it lies (on Android the asset must be stored uncompressed in the APK for
    /// reads at offsets to be cheap).
    std::unique_ptr<FileStream> open(const std::string& path, std::size_t maxBytes,
                                     std::string& error) const override;
};

} // namespace mk
