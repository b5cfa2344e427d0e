#include "backends/sdl/SdlContentReader.h"

#include "mk/files/FileStream.h"

#include <SDL.h>
#include <memory>

namespace mk {

namespace {

/// Reads what is left of `stream` into `out`, at most `maxBytes`, room made for `expected` bytes
/// first (growing as it reads would leave a large file's text up to twice its size). A folder opens
/// as a file on some systems and only fails here, with SDL's error set.
bool readAll(SDL_RWops* stream, std::string& out, std::size_t maxBytes, std::size_t expected,
             std::string& error) {
    std::string bytes;
    bytes.reserve(expected);
    // Not cleared first: zeroing it would cost more than reading a small file.
    const std::size_t chunkBytes = 64 * 1024;
    std::unique_ptr<char[]> chunk(new char[chunkBytes]);
    SDL_ClearError();
    for (;;) {
        std::size_t count = SDL_RWread(stream, chunk.get(), 1, chunkBytes);
        if (count == 0) {
            break;
        }
        if (bytes.size() + count > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        bytes.append(chunk.get(), count);
    }
    if (*SDL_GetError() != '\0') {
        error = SDL_GetError();
        return false;
    }
    out = std::move(bytes);
    return true;
}

/// A file read through SDL_RWops at offsets; it seeks only when a read does not follow the last.
class RWopsStream : public FileStream {
public:
    RWopsStream(SDL_RWops* stream, std::size_t size) : stream_(stream), size_(size) {}
    ~RWopsStream() override { SDL_RWclose(stream_); }
    RWopsStream(const RWopsStream&) = delete;
    RWopsStream& operator=(const RWopsStream&) = delete;

    std::size_t size() const override { return size_; }
    std::size_t read(std::size_t offset, void* to, std::size_t count) override {
        if (offset != position_ && SDL_RWseek(stream_, Sint64(offset), RW_SEEK_SET) != Sint64(offset)) {
            position_ = NOWHERE;
            return 0;
        }
        std::size_t done = SDL_RWread(stream_, to, 1, count);
        position_ = offset + done;
        return done;
    }

private:
    static constexpr std::size_t NOWHERE = ~std::size_t(0);
    SDL_RWops* stream_;
    std::size_t size_;
    std::size_t position_ = 0;
};

/// Whether the first byte of `stream` reads (or it is empty): a folder opens as a file on some
/// systems and fails only when read. Leaves the stream at its start.
bool firstByteReads(SDL_RWops* stream) {
    char first = 0;
    SDL_ClearError();
    bool readable = SDL_RWread(stream, &first, 1, 1) == 1 || *SDL_GetError() == '\0';
    return readable && SDL_RWseek(stream, 0, RW_SEEK_SET) == 0;
}

} // namespace

bool SdlContentReader::exists(const std::string& path) const {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        return false;
    }
    bool readable = firstByteReads(stream);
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

std::unique_ptr<FileStream> SdlContentReader::open(const std::string& path, std::size_t maxBytes,
                                                   std::string& error) const {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        error = "no such file";
        return nullptr;
    }
    Sint64 size = SDL_RWsize(stream);
    if (size < 0 || !firstByteReads(stream)) {
        error = *SDL_GetError() != '\0' ? SDL_GetError() : "not a file";
    } else if (static_cast<unsigned long long>(size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        return std::make_unique<RWopsStream>(stream, std::size_t(size));
    }
    SDL_RWclose(stream);
    return nullptr;
}

} // namespace mk
