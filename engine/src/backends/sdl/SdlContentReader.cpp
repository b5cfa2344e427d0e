#include "backends/sdl/SdlContentReader.h"

#include <SDL.h>
#include <vector>

namespace mk {

namespace {

/// Reads what is left of `stream` into `out`, at most `maxBytes`, room made for `expected` bytes
/// first (growing as it reads would leave a large file's text up to twice its size). A folder opens
/// as a file on some systems and only fails here, with SDL's error set.
bool readAll(SDL_RWops* stream, std::string& out, std::size_t maxBytes, std::size_t expected,
             std::string& error) {
    std::string bytes;
    bytes.reserve(expected);
    std::vector<char> chunk(64 * 1024);
    SDL_ClearError();
    for (;;) {
        std::size_t count = SDL_RWread(stream, chunk.data(), 1, chunk.size());
        if (count == 0) {
            break;
        }
        if (bytes.size() + count > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        bytes.append(chunk.data(), count);
    }
    if (*SDL_GetError() != '\0') {
        error = SDL_GetError();
        return false;
    }
    out = std::move(bytes);
    return true;
}

} // namespace

bool SdlContentReader::exists(const std::string& path) const {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        return false;
    }
    char first = 0;
    SDL_ClearError();
    bool readable = SDL_RWread(stream, &first, 1, 1) == 1 || *SDL_GetError() == '\0';
    SDL_RWclose(stream);
    return readable;
}

bool SdlContentReader::read(const std::string& path, std::string& out, std::size_t maxBytes,
                            std::string& error) const {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        error = "no such file";
        return false;
    }
    Sint64 size = SDL_RWsize(stream);
    bool read = false;
    if (size >= 0 && static_cast<unsigned long long>(size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        read = readAll(stream, out, maxBytes, size > 0 ? std::size_t(size) : 0, error);
    }
    SDL_RWclose(stream);
    return read;
}

} // namespace mk
