#pragma once

#include <SDL.h>
#include <string>

namespace mk {

/// A content file as an SDL_RWops, for the SDL libraries' *_RW loaders: its bytes are read through
/// the engine's content reader and owned by the stream, so closing it frees them.
class ContentStream {
public:
    /// The content file at `fullPath`; null (with SDL's error set to the reason) when it cannot be read.
    static SDL_RWops* open(const std::string& fullPath);
};

} // namespace mk
