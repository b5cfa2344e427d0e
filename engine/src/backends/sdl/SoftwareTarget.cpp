/*
 * Pairs a memory surface with the software renderer that draws into it, creating both or neither
 * and tearing them down in dependency order.
 */
#include "backends/sdl/SoftwareTarget.h"

#include "backends/sdl/SdlImage.h"

namespace mk {

std::unique_ptr<SoftwareTarget> SoftwareTarget::create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
    if (!renderer) {
        error = SDL_GetError();
        // SDL_FreeSurface accepts null, so this serves both a failed surface and a failed
        // renderer.
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return std::unique_ptr<SoftwareTarget>(new SoftwareTarget(picture, renderer));
}

SoftwareTarget::~SoftwareTarget() {
    // Uploads go while their renderer still exists, and the renderer goes before the surface it
    // draws into.
    SdlImage::releaseUploadsOn(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(picture_);
}

} // namespace mk
