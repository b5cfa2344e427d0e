/*
 * Lets SDL read content files through an SDL_RWops whose callbacks forward to a FileStream.
 * Opening hangs a Reading, the file with its current position, on the stream's hidden data, where
 * the callbacks find it. Closing the stream frees both, so the caller has to close it or pass it
 * to a library call that does.
 */
#include "backends/sdl/ContentStream.h"

#include "mk/files/FileStream.h"
#include "mk/files/FileUtils.h"

#include <algorithm>
#include <memory>

namespace mk {

namespace {

// Sound and font files stay well inside this; a bound keeps a stray huge file from being taken in.
constexpr std::size_t MAX_CONTENT_BYTES = 256u * 1024u * 1024u;

// position stays within 0 and the file's size; readFrom subtracts it from the size and would wrap
// around if it were larger.
struct Reading {
    std::unique_ptr<FileStream> file;
    std::size_t position = 0;
};

Reading& readingOf(SDL_RWops* stream) {
    return *static_cast<Reading*>(stream->hidden.unknown.data1);
}

Sint64 sizeOf(SDL_RWops* stream) {
    return Sint64(readingOf(stream).file->size());
}

Sint64 seekTo(SDL_RWops* stream, Sint64 offset, int whence) {
    Reading& reading = readingOf(stream);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? Sint64(reading.position)
                                          : sizeOf(stream);
    // A seek out of range lands on the nearest end instead of failing: 10 back from position 4
    // gives 0.
    reading.position = std::size_t(std::clamp<Sint64>(base + offset, 0, sizeOf(stream)));
    return Sint64(reading.position);
}

std::size_t readFrom(SDL_RWops* stream, void* to, std::size_t size, std::size_t count) {
    Reading& reading = readingOf(stream);
    // A size of 0 must not reach the division below.
    if (size == 0 || count == 0) {
        return 0;
    }
    // Only whole items are read: with 10 bytes left and a size of 4, two items are taken and 2
    // bytes stay unread.
    std::size_t whole = std::min(count, (reading.file->size() - reading.position) / size);
    std::size_t done = reading.file->read(reading.position, to, whole * size);
    reading.position += done;
    // The request was already cut to what the file's size allows, so fewer bytes mean a failed
    // read, not the end of the file.
    if (done < whole * size) {
        SDL_SetError("content file cut short");
    }
    return done / size;
}

std::size_t refuseWrite(SDL_RWops*, const void*, std::size_t, std::size_t) {
    SDL_SetError("content is read-only");
    return 0;
}

int closeStream(SDL_RWops* stream) {
    // The Reading goes first, as it is reached through the stream that SDL_FreeRW frees.
    delete &readingOf(stream);
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

SDL_RWops* ContentStream::open(const std::string& fullPath) {
    auto reading = std::make_unique<Reading>();
    std::string error;
    reading->file = FileUtils::getInstance().openFile(fullPath, MAX_CONTENT_BYTES, error);
    if (!reading->file) {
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
    // Ownership passes to the stream only here, so the failure returns above still free the
    // Reading; from now on closeStream does it.
    stream->hidden.unknown.data1 = reading.release();
    return stream;
}

} // namespace mk
