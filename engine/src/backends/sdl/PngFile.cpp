#include "PngFile.h"

#include <SDL_image.h>
#include <cstdint>

namespace mk {

namespace {

void fixAlpha(SDL_Surface* rgba, PictureAlpha alpha) {
    for (int y = 0; y < rgba->h; ++y) {
        auto* pixel = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, pixel += 4) {
            unsigned a = pixel[3];
            if (alpha == PictureAlpha::OPAQUE) {
                pixel[3] = 255;
            } else if (a < 255) {
                for (int c = 0; c < 3; ++c) {
                    unsigned value = a == 0 ? 0 : (pixel[c] * 255u + a / 2) / a;
                    pixel[c] = std::uint8_t(value > 255 ? 255 : value);
                }
            }
        }
    }
}

} // namespace

bool writePng(SDL_Surface* picture, PictureAlpha alpha, const std::string& path, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    fixAlpha(rgba, alpha);
    bool written = IMG_SavePNG(rgba, path.c_str()) == 0;
    if (!written) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
    }
    SDL_FreeSurface(rgba);
    return written;
}

} // namespace mk
