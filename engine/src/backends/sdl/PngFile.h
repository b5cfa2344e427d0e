#pragma once

#include <SDL.h>
#include <string>

namespace mk {

/// What the alpha channel of a drawn picture means.
enum class PictureAlpha {
    /// The picture covers everything (a screen): alpha is written as fully opaque whatever it holds.
    OPAQUE,
    /// Colours are multiplied by their alpha, as blending onto a picture cleared to transparent leaves
    /// them; the file gets them back as plain colours.
    PREMULTIPLIED,
};

/// Writes `picture` to `path` as a PNG with alpha. False with a reason in `error` when the file
/// cannot be written.
bool writePng(SDL_Surface* picture, PictureAlpha alpha, const std::string& path, std::string& error);

} // namespace mk
