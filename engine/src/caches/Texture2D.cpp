#include "mk/caches/Texture2D.h"

#include "mk/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <atomic>

namespace mk {

namespace {
std::atomic<unsigned long long> nextTextureId{1};
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    SDL_Surface* decoded = IMG_Load(fullPath.c_str());
    if (!decoded) {
        logTagged(Log::Priority::WARN, "engine", "image not readable: %s (%s)", fullPath.c_str(),
                  IMG_GetError());
        return nullptr;
    }
    Texture2D* texture = createWithSurface(decoded);
    if (texture) {
        texture->path_ = fullPath;
    }
    return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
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
    auto* texture = new Texture2D(rgba, std::string());
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D(SDL_Surface* rgbaSurface, std::string path)
    : surface_(rgbaSurface), width_(rgbaSurface->w), height_(rgbaSurface->h), path_(std::move(path)),
      uniqueId_(nextTextureId++) {}

Texture2D::~Texture2D() {
    SDL_FreeSurface(surface_);
}

} // namespace mk
