#include "TextureUploads.h"

#include "SdlImage.h"

#include "mk/base/Log.h"

namespace mk {

TextureUploads::~TextureUploads() {
    for (auto& entry : uploads_) {
        if (entry.second.copy) {
            SDL_DestroyTexture(entry.second.copy);
        }
    }
}

SDL_Texture* TextureUploads::get(Texture2D* texture) {
    auto found = uploads_.find(texture->getUniqueId());
    if (found != uploads_.end()) {
        return found->second.copy;
    }
    // A refused upload is remembered too, so the log gets one line and not one per frame.
    SDL_Texture* copy = upload(texture);
    uploads_.emplace(texture->getUniqueId(), Upload{texture, copy});
    return copy;
}

SDL_Texture* TextureUploads::upload(Texture2D* texture) const {
    // In the renderer's own pixel format, so that drawing never converts a pixel.
    SDL_RendererInfo info;
    SDL_Surface* pixels = SdlImage::surfaceOf(texture);
    SDL_Surface* converted = nullptr;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0 &&
        info.texture_formats[0] != pixels->format->format) {
        converted = SDL_ConvertSurfaceFormat(pixels, info.texture_formats[0], 0);
    }
    SDL_Texture* copy = SDL_CreateTextureFromSurface(renderer_, converted ? converted : pixels);
    SDL_FreeSurface(converted);
    if (!copy) {
        logTagged(Log::Priority::WARN, "engine", "texture not drawable (%dx%d %s): %s",
                  texture->getPixelsWide(), texture->getPixelsHigh(), texture->getPath().c_str(),
                  SDL_GetError());
        return nullptr;
    }
    // The pictures carry straight (not premultiplied) alpha.
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    return copy;
}

void TextureUploads::dropUnused() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.texture->getReferenceCount() == 1) {
            if (it->second.copy) {
                SDL_DestroyTexture(it->second.copy);
            }
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace mk
