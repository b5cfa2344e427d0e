#pragma once

#include <SDL.h>
#include <string>

namespace mk {

/// A content file as an SDL_RWops, for the SDL libraries' *_RW loaders: read through the engine's
/// file lookup a piece at a time as the loader asks, so a large font or a piece of music is never
/// held whole. Closing the stream closes the file.
class ContentStream {
public:
    /// The file at `fullPath`; null (with SDL's error set to the reason) when it cannot be read.
    static SDL_RWops* open(const std::string& fullPath);
};

} // namespace mk
