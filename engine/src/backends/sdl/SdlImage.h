#pragma once

#include "mk/caches/TextureImage.h"

#include <SDL.h>

namespace mk {

class Texture2D;

/// The SDL backend's picture: an SDL surface of RGBA32 rows (SDL_PIXELFORMAT_RGBA32), top row first.
class SdlImage : public TextureImage {
public:
    /// A texture holding `surface` (any format, converted to RGBA32; taken over either way), marked
    /// `opaque` when it has no see-through pixel. Null when the surface is null or cannot be converted.
    static Texture2D* createTexture(SDL_Surface* surface, bool opaque = false);
    /// The RGBA32 surface of a texture made by this backend; null for a null texture or one without a
    /// picture.
    static SDL_Surface* surfaceOf(const Texture2D* texture);
    ~SdlImage() override;
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    SDL_Surface* surface() const { return surface_; }

private:
    explicit SdlImage(SDL_Surface* rgbaSurface) : surface_(rgbaSurface) {}

    SDL_Surface* surface_;
};

} // namespace mk
