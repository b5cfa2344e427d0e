#include "backends/sdl/ContentStream.h"

#include "mk/files/FileUtils.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace mk {

namespace {

// Sound and font files stay well inside this; a bound keeps a stray huge file from taking all memory.
constexpr std::size_t MAX_CONTENT_BYTES = 256u * 1024u * 1024u;

struct Bytes {
    std::string data;
    std::size_t position = 0;
};

Bytes& bytesOf(SDL_RWops* stream) {
    return *static_cast<Bytes*>(stream->hidden.unknown.data1);
}

Sint64 sizeOf(SDL_RWops* stream) {
    return Sint64(bytesOf(stream).data.size());
}

Sint64 seekTo(SDL_RWops* stream, Sint64 offset, int whence) {
    Bytes& bytes = bytesOf(stream);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(bytes.position) : sizeOf(stream);
    bytes.position = std::size_t(std::clamp<Sint64>(base + offset, 0, sizeOf(stream)));
    return Sint64(bytes.position);
}

std::size_t readFrom(SDL_RWops* stream, void* to, std::size_t size, std::size_t count) {
    Bytes& bytes = bytesOf(stream);
    if (size == 0 || count == 0) {
        return 0;
    }
    std::size_t whole = std::min(count, (bytes.data.size() - bytes.position) / size);
    std::memcpy(to, bytes.data.data() + bytes.position, whole * size);
    bytes.position += whole * size;
    return whole;
}

std::size_t refuseWrite(SDL_RWops*, const void*, std::size_t, std::size_t) {
    SDL_SetError("content is read-only");
    return 0;
}

int closeStream(SDL_RWops* stream) {
    delete &bytesOf(stream);
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

SDL_RWops* ContentStream::open(const std::string& fullPath) {
    auto bytes = std::make_unique<Bytes>();
    std::string error;
    if (!FileUtils::getInstance().readFile(fullPath, bytes->data, MAX_CONTENT_BYTES, error)) {
        SDL_SetError("%s: %s", fullPath.c_str(), error.c_str());
        return nullptr;
    }
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->size = sizeOf;
    stream->seek = seekTo;
    stream->read = readFrom;
    stream->write = refuseWrite;
    stream->close = closeStream;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = bytes.release();
    return stream;
}

} // namespace mk
