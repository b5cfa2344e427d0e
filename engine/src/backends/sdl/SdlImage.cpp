#include "backends/sdl/SdlImage.h"

#include "mk/base/Log.h"
#include "mk/caches/Texture2D.h"

namespace mk {

Texture2D* SdlImage::createTexture(SDL_Surface* surface, bool opaque) {
    if (!surface) {
        return nullptr;
    }
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            logTagged(Log::Priority::WARN, "engine", "image not convertible to RGBA: %s", SDL_GetError());
            return nullptr;
        }
    }
    int width = rgba->w, height = rgba->h;
    return Texture2D::createWithImage(std::unique_ptr<TextureImage>(new SdlImage(rgba)), width, height,
                                      opaque);
}

SDL_Surface* SdlImage::surfaceOf(const Texture2D* texture) {
    // Every texture of this build is made by this backend.
    return texture && texture->getImage() ? static_cast<const SdlImage*>(texture->getImage())->surface()
                                          : nullptr;
}

SdlImage::~SdlImage() {
    SDL_FreeSurface(surface_);
}

} // namespace mk
