#include "PngFile.h"

#include "mk/files/PropertyList.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mk {

namespace {

// How far the colour spreads into the clear area: scaling by up to a factor of two samples no further.
constexpr int BLEED_PASSES = 2;

// Filtering a scaled picture mixes its edge pixels with the fully transparent ones beside them, and
// those keep whatever colour the file gave them (black, mostly): a dark rim shows along every edge,
// and a seam wherever two layers meet. Giving each clear pixel near a visible one the mean colour of
// its visible neighbours, alpha left at 0, makes the mix the edge's own colour.
// The masks below hold one bit per pixel, 64 pixels to a word, each row starting on a new word: a
// pass over a whole mask then costs a few operations per 64 pixels, and only the clear pixels at an
// edge are looked at one by one.
using Bits = std::uint64_t;

std::uint64_t eightAt(const std::uint8_t* p) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// The alpha bytes of two RGBA pixels read as one word, whatever the machine's byte order.
std::uint64_t alphasOfTwo() {
    static const std::uint8_t alphaBytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    return eightAt(alphaBytes);
}

Bits visibleBits(const std::uint8_t* pixels, int count) {
    Bits bits = 0;
    for (int i = 0; i < count; ++i) {
        bits |= Bits(pixels[i * 4 + 3] > 0) << i;
    }
    return bits;
}

// The mask word of `count` pixels (at most 64). Most of a picture is runs of pixels that are all
// opaque or all clear, told apart sixteen at a time by two tests on their eight words.
Bits visibleWord(const std::uint8_t* pixels, int count, std::uint64_t alphas) {
    Bits bits = 0;
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const std::uint8_t* p = pixels + i * 4;
        const std::uint64_t a = eightAt(p), b = eightAt(p + 8), c = eightAt(p + 16), d = eightAt(p + 24);
        const std::uint64_t e = eightAt(p + 32), f = eightAt(p + 40), g = eightAt(p + 48),
                            h = eightAt(p + 56);
        const std::uint64_t all = a & b & c & d & e & f & g & h;
        const std::uint64_t any = a | b | c | d | e | f | g | h;
        if ((all & alphas) == alphas) {
            bits |= Bits(0xffff) << i;
        } else if ((any & alphas) != 0) {
            bits |= visibleBits(p, 16) << i;
        }
    }
    if (i < count) {
        bits |= visibleBits(pixels + i * 4, count - i) << i;
    }
    return bits;
}

// Which pixels show at all (alpha above 0).
std::vector<Bits> visibleMask(const SDL_Surface* rgba, int words) {
    const std::uint64_t alphas = alphasOfTwo();
    std::vector<Bits> mask(std::size_t(rgba->h) * std::size_t(words));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int k = 0; k < words; ++k) {
            mask[std::size_t(y) * words + k] =
                visibleWord(row + k * 64 * 4, std::min(64, rgba->w - k * 64), alphas);
        }
    }
    return mask;
}

// Word `k` of a mask row moved one pixel right: bit i tells about pixel i - 1.
Bits fromLeft(const Bits* row, int k) {
    return (row[k] << 1) | (k > 0 ? row[k - 1] >> 63 : 0);
}

// Word `k` of a mask row moved one pixel left: bit i tells about pixel i + 1.
Bits fromRight(const Bits* row, int k, int words) {
    return (row[k] >> 1) | (k + 1 < words ? row[k + 1] << 63 : 0);
}

// Each pixel of `in` with its left and right neighbours; `tail` keeps the bits past the row's end clear.
void spreadAcross(const Bits* in, Bits* out, int words, Bits tail) {
    for (int k = 0; k < words; ++k) {
        out[k] = fromLeft(in, k) | in[k] | fromRight(in, k, words);
    }
    out[words - 1] &= tail;
}

// Gives each clear pixel of word `k` of row `y` that `edges` names the mean colour of the coloured
// pixels among its 3 x 3 neighbours.
void colourEdges(SDL_Surface* rgba, const std::vector<Bits>& coloured, int words, int k, int y, Bits edges) {
    auto* pixels = static_cast<std::uint8_t*>(rgba->pixels);
    // For the rows above, at and below: whether the pixel left of, at and right of each bit is coloured.
    Bits near[3][3] = {};
    const std::uint8_t* rows[3] = {};
    for (int r = 0; r < 3; ++r) {
        const int ny = y - 1 + r;
        if (ny < 0 || ny >= rgba->h) {
            continue;
        }
        const Bits* row = &coloured[std::size_t(ny) * words];
        near[r][0] = fromLeft(row, k);
        near[r][1] = row[k];
        near[r][2] = fromRight(row, k, words);
        rows[r] = pixels + ny * rgba->pitch;
    }
    for (; edges != 0; edges &= edges - 1) {
        const int bit = __builtin_ctzll(edges);
        const int x = k * 64 + bit;
        int sum[3] = {0, 0, 0};
        int count = 0;
        auto take = [&](int r, int d) {
            if ((near[r][d] >> bit) & 1) {
                const std::uint8_t* n = rows[r] + (x - 1 + d) * 4;
                sum[0] += n[0];
                sum[1] += n[1];
                sum[2] += n[2];
                ++count;
            }
        };
        // The eight neighbours written out, free of loop counters; the pixel itself is clear.
        take(0, 0), take(0, 1), take(0, 2), take(1, 0), take(1, 2), take(2, 0), take(2, 1), take(2, 2);
        std::uint8_t* p = pixels + y * rgba->pitch + x * 4;
        for (int c = 0; c < 3; ++c) {
            p[c] = std::uint8_t(sum[c] / count);
        }
    }
}

void bleedEdgeColours(SDL_Surface* rgba) {
    const int w = rgba->w;
    const int h = rgba->h;
    const int words = (w + 63) / 64;
    const Bits tail = w % 64 == 0 ? ~Bits(0) : (Bits(1) << (w % 64)) - 1;
    std::vector<Bits> coloured = visibleMask(rgba, words);
    std::vector<Bits> across(coloured.size());
    std::vector<Bits> edge(coloured.size());
    // Which clear pixels have a coloured one among their 3 x 3 neighbours: the rows' spread, then the
    // columns'. Those coloured in a pass give their colour only in the next.
    for (int pass = 0; pass < BLEED_PASSES; ++pass) {
        for (int y = 0; y < h; ++y) {
            spreadAcross(&coloured[std::size_t(y) * words], &across[std::size_t(y) * words], words, tail);
        }
        Bits any = 0;
        for (int y = 0; y < h; ++y) {
            const Bits* mid = &across[std::size_t(y) * words];
            const Bits* above = y > 0 ? mid - words : mid;
            const Bits* below = y + 1 < h ? mid + words : mid;
            const Bits* own = &coloured[std::size_t(y) * words];
            Bits* out = &edge[std::size_t(y) * words];
            for (int k = 0; k < words; ++k) {
                out[k] = (mid[k] | above[k] | below[k]) & ~own[k];
                any |= out[k];
            }
        }
        if (any == 0) {
            return;
        }
        for (int y = 0; y < h; ++y) {
            const Bits* edges = &edge[std::size_t(y) * words];
            for (int k = 0; k < words; ++k) {
                if (edges[k] != 0) {
                    colourEdges(rgba, coloured, words, k, y, edges[k]);
                }
            }
        }
        for (std::size_t i = 0; i < coloured.size(); ++i) {
            coloured[i] |= edge[i];
        }
    }
}

bool isEveryPixelOpaque(const SDL_Surface* rgba) {
    // Two pixels at a time.
    const std::uint64_t alphas = alphasOfTwo();
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        int x = 0;
        for (; x + 2 <= rgba->w; x += 2) {
            if ((eightAt(row + x * 4) & alphas) != alphas) {
                return false;
            }
        }
        if (x < rgba->w && row[x * 4 + 3] != 255) {
            return false;
        }
    }
    return true;
}

// Whether a decoded picture can hold a pixel that is not fully opaque: without an alpha channel, a
// palette or a colour key it cannot, and its pixels need no scan.
bool mayBeTranslucent(SDL_Surface* decoded) {
    return decoded->format->Amask != 0 || decoded->format->palette != nullptr || SDL_HasColorKey(decoded);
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

// `decoded` as RGBA32 rows; a picture with an alpha channel mostly comes out of the decoder so, and
// is then taken as it is rather than copied. `decoded` is freed or returned.
SDL_Surface* toRgba(SDL_Surface* decoded) {
    if (decoded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(decoded)) {
        return decoded;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    return rgba;
}

} // namespace

SDL_Surface* readPicture(const std::string& bytes, bool& opaque, std::string& error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = source ? IMG_Load_RW(source, 1) : nullptr;
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    const bool mayBeClear = mayBeTranslucent(decoded);
    SDL_Surface* rgba = toRgba(decoded);
    if (!rgba) {
        error = "not convertible to RGBA";
        return nullptr;
    }
    opaque = !mayBeClear || isEveryPixelOpaque(rgba);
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
