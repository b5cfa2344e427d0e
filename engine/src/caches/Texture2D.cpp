#include "mk/caches/Texture2D.h"

#include "mk/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace mk {

namespace {
std::atomic<unsigned long long> nextTextureId{1};

// How far the colour spreads into the clear area: scaling by up to a factor of two samples no further.
constexpr int BLEED_PASSES = 2;

// Filtering a scaled picture mixes its edge pixels with the fully transparent ones beside them, and
// those keep whatever colour the file gave them (black, mostly): a dark rim shows along every edge,
// and a seam wherever two layers meet. Giving each clear pixel near a visible one the mean colour of
// its visible neighbours, alpha left at 0, makes the mix the edge's own colour.
void bleedEdgeColours(SDL_Surface* rgba) {
    const int w = rgba->w;
    const int h = rgba->h;
    auto* pixels = static_cast<std::uint8_t*>(rgba->pixels);
    auto at = [&](int x, int y) { return pixels + y * rgba->pitch + x * 4; };
    std::vector<std::uint8_t> coloured(std::size_t(w) * h);
    std::size_t clear = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = at(0, y);
        for (int x = 0; x < w; ++x) {
            coloured[std::size_t(y) * w + x] = row[x * 4 + 3] > 0;
            clear += row[x * 4 + 3] == 0;
        }
    }
    if (clear == 0) {
        return;
    }
    // Which pixels have a coloured pixel among their 3 x 3 neighbours: the rows' spread, then the
    // columns', so that only the few clear pixels at an edge look at their neighbours one by one.
    std::vector<std::uint8_t> across(coloured.size());
    std::vector<std::uint8_t> near(coloured.size());
    for (int pass = 0; pass < BLEED_PASSES; ++pass) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* in = &coloured[std::size_t(y) * w];
            std::uint8_t* out = &across[std::size_t(y) * w];
            for (int x = 0; x < w; ++x) {
                out[x] = in[x] | (x > 0 ? in[x - 1] : 0) | (x + 1 < w ? in[x + 1] : 0);
            }
        }
        for (int y = 0; y < h; ++y) {
            std::uint8_t* out = &near[std::size_t(y) * w];
            const std::uint8_t* mid = &across[std::size_t(y) * w];
            const std::uint8_t* above = y > 0 ? mid - w : nullptr;
            const std::uint8_t* below = y + 1 < h ? mid + w : nullptr;
            for (int x = 0; x < w; ++x) {
                out[x] = mid[x] | (above ? above[x] : 0) | (below ? below[x] : 0);
            }
        }
        std::vector<std::uint8_t> next = coloured;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::size_t index = std::size_t(y) * w + x;
                if (coloured[index] || !near[index]) {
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
                next[index] = 1;
            }
        }
        coloured.swap(next);
    }
}
// The decoder believes the size a file claims: a few hundred bytes that say 100000 x 100000 would
// have it ask for 40 GB. The largest sheet the game ships is under 2700 pixels a side.
constexpr std::uint32_t MAX_PICTURE_SIDE = 8192;

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Pictures are PNG files, whose size stands in the fixed header before any pixel data; a file
// whose size cannot be read there is not decoded at all.
bool sizeAllowsDecoding(const std::string& path, std::string& reason) {
    unsigned char header[24] = {};
    std::size_t got = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        got = std::fread(header, 1, sizeof header, file);
        std::fclose(file);
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < sizeof header || std::memcmp(header, signature, sizeof signature) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        reason = "not a PNG picture";
        return false;
    }
    std::uint32_t width = bigEndian32(header + 16);
    std::uint32_t height = bigEndian32(header + 20);
    if (width == 0 || height == 0 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
        reason = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                 std::to_string(MAX_PICTURE_SIDE) + " a side";
        return false;
    }
    return true;
}
bool isEveryPixelOpaque(const SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    std::string refused;
    if (!sizeAllowsDecoding(fullPath, refused)) {
        logTagged(Log::Priority::WARN, "engine", "image not readable: %s (%s)", fullPath.c_str(),
                  refused.c_str());
        return nullptr;
    }
    SDL_Surface* decoded = IMG_Load(fullPath.c_str());
    if (!decoded) {
        logTagged(Log::Priority::WARN, "engine", "image not readable: %s (%s)", fullPath.c_str(),
                  IMG_GetError());
        return nullptr;
    }
    Texture2D* texture = createWithSurface(decoded);
    if (texture) {
        texture->path_ = fullPath;
        texture->opaque_ = isEveryPixelOpaque(texture->surface_);
        if (!texture->opaque_) {
            bleedEdgeColours(texture->surface_);
        }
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
