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

/// Decodes the bytes of a picture file into RGBA32 rows, top row first; null with a reason in
/// `error`. `opaque` tells whether every pixel is fully opaque; when not, fully transparent pixels
/// next to visible ones take their colour (alpha left at 0), so that filtering a scaled picture
/// mixes in its edge's own colour rather than a dark rim.
SDL_Surface* readPicture(const std::string& bytes, bool& opaque, std::string& error);

/// Writes `picture` to `path` as a PNG with alpha. False with a reason in `error` when the file
/// cannot be written.
bool writePng(SDL_Surface* picture, PictureAlpha alpha, const std::string& path, std::string& error);

} // namespace mk
