#include "PngFile.h"

#include "mk/files/PropertyList.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace mk {

namespace {

// How far the colour spreads into the clear area: scaling by up to a factor of two samples no further.
constexpr int BLEED_PASSES = 2;

// Filtering a scaled picture mixes its edge pixels with the fully transparent ones beside them, and
// those keep whatever colour the file gave them (black, mostly): a dark rim shows along every edge,
// and a seam wherever two layers meet. Giving each clear pixel near a visible one the mean colour of
// its visible neighbours, alpha left at 0, makes the mix the edge's own colour.
// The masks below hold one byte per pixel, 0 or 1, and are worked eight bytes at a time.
constexpr std::uint64_t ONES = 0x0101010101010101ull;

std::uint64_t eightAt(const std::uint8_t* p) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

void putEight(std::uint8_t* p, std::uint64_t bytes) {
    std::memcpy(p, &bytes, sizeof bytes);
}

void bleedEdgeColours(SDL_Surface* rgba) {
    const int w = rgba->w;
    const int h = rgba->h;
    const std::size_t size = std::size_t(w) * std::size_t(h);
    auto* pixels = static_cast<std::uint8_t*>(rgba->pixels);
    auto at = [&](int x, int y) { return pixels + y * rgba->pitch + x * 4; };
    // Each mask is written whole before it is read, so none is cleared first: for a big sheet that
    // would cost as much as the spreading.
    std::unique_ptr<std::uint8_t[]> coloured(new std::uint8_t[size]);
    std::size_t clear = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = at(0, y);
        std::uint8_t* out = &coloured[std::size_t(y) * w];
        for (int x = 0; x < w; ++x) {
            out[x] = row[x * 4 + 3] > 0;
            clear += row[x * 4 + 3] == 0;
        }
    }
    if (clear == 0) {
        return;
    }
    // Which clear pixels have a coloured one among their 3 x 3 neighbours: the rows' spread, then the
    // columns', in loops without a test per pixel, so that only the few clear pixels at an edge look
    // at their neighbours one by one. Those coloured in a pass give their colour only in the next.
    std::unique_ptr<std::uint8_t[]> across(new std::uint8_t[size]);
    std::unique_ptr<std::uint8_t[]> edge(new std::uint8_t[size]);
    std::vector<std::uint8_t> rowHasEdge(static_cast<std::size_t>(h));
    for (int pass = 0; pass < BLEED_PASSES; ++pass) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* in = &coloured[std::size_t(y) * w];
            std::uint8_t* out = &across[std::size_t(y) * w];
            if (w == 1) {
                out[0] = in[0];
                continue;
            }
            out[0] = in[0] | in[1];
            int x = 1;
            for (; x + 9 <= w; x += 8) {
                putEight(out + x, eightAt(in + x - 1) | eightAt(in + x) | eightAt(in + x + 1));
            }
            for (; x + 1 < w; ++x) {
                out[x] = in[x - 1] | in[x] | in[x + 1];
            }
            out[w - 1] = in[w - 2] | in[w - 1];
        }
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* mid = &across[std::size_t(y) * w];
            const std::uint8_t* above = y > 0 ? mid - w : mid;
            const std::uint8_t* below = y + 1 < h ? mid + w : mid;
            const std::uint8_t* own = &coloured[std::size_t(y) * w];
            std::uint8_t* out = &edge[std::size_t(y) * w];
            std::uint64_t any = 0;
            int x = 0;
            for (; x + 8 <= w; x += 8) {
                std::uint64_t near =
                    (eightAt(mid + x) | eightAt(above + x) | eightAt(below + x)) & (eightAt(own + x) ^ ONES);
                putEight(out + x, near);
                any |= near;
            }
            for (; x < w; ++x) {
                out[x] = (mid[x] | above[x] | below[x]) & (own[x] ^ 1);
                any |= out[x];
            }
            rowHasEdge[std::size_t(y)] = any != 0;
        }
        for (int y = 0; y < h; ++y) {
            if (!rowHasEdge[std::size_t(y)]) {
                continue;
            }
            const std::uint8_t* edges = &edge[std::size_t(y) * w];
            for (int x = 0; x < w; ++x) {
                if (x + 8 <= w && eightAt(edges + x) == 0) {
                    x += 7;
                    continue;
                }
                if (!edges[x]) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                        if (coloured[std::size_t(ny) * w + nx]) {
                            const std::uint8_t* n = at(nx, ny);
                            sum[0] += n[0];
                            sum[1] += n[1];
                            sum[2] += n[2];
                            ++count;
                        }
                    }
                }
                std::uint8_t* p = at(x, y);
                for (int k = 0; k < 3; ++k) {
                    p[k] = std::uint8_t(sum[k] / count);
                }
            }
        }
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            putEight(&coloured[i], eightAt(&coloured[i]) | eightAt(&edge[i]));
        }
        for (; i < size; ++i) {
            coloured[i] |= edge[i];
        }
    }
}

bool isEveryPixelOpaque(const SDL_Surface* rgba) {
    // Two pixels at a time, their two alpha bytes picked out whatever the machine's byte order.
    static const std::uint8_t alphaBytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    static const std::uint64_t ALPHAS = eightAt(alphaBytes);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        int x = 0;
        for (; x + 2 <= rgba->w; x += 2) {
            if ((eightAt(row + x * 4) & ALPHAS) != ALPHAS) {
                return false;
            }
        }
        if (x < rgba->w && row[x * 4 + 3] != 255) {
            return false;
        }
    }
    return true;
}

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

SDL_Surface* readPicture(const std::string& bytes, bool& opaque, std::string& error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = "not convertible to RGBA";
        return nullptr;
    }
    opaque = isEveryPixelOpaque(rgba);
    if (!opaque) {
        bleedEdgeColours(rgba);
    }
    return rgba;
}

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
