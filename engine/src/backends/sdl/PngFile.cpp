#include "PngFile.h"

#include "mk/files/PropertyList.h"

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

// SDL_image does not report a failed write or close of a file (a full disk leaves an empty file and
// says nothing), so the picture is encoded into memory and written by us, every step checked.
std::size_t appendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 positionInString(SDL_RWops* stream, Sint64 offset, int whence) {
    auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
    return offset == 0 && whence != RW_SEEK_SET ? Sint64(bytes->size()) : -1;
}

int closeStringStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

bool encodePng(SDL_Surface* rgba, std::string& bytes, std::string& error) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    stream->hidden.unknown.data1 = &bytes;
    stream->write = appendToString;
    stream->seek = positionInString;
    stream->close = closeStringStream;
    bool encoded = IMG_SavePNG_RW(rgba, stream, 1) == 0;
    if (!encoded) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
    }
    return encoded;
}

} // namespace

bool writePng(SDL_Surface* picture, PictureAlpha alpha, const std::string& path, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    fixAlpha(rgba, alpha);
    std::string bytes;
    bool written = encodePng(rgba, bytes, error);
    SDL_FreeSurface(rgba);
    if (written && !PropertyList::writeBytesAtomically(bytes, path)) {
        error = "cannot write " + path;
        written = false;
    }
    return written;
}

} // namespace mk
