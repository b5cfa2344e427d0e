/*
 * Measures label text and draws it into pictures with SDL_ttf. Each request looks its font up in
 * the font cache, so a missing font shows up as a null handle that every caller checks. To draw, a
 * transparent RGBA picture is made, each run is rendered to a surface of its own and blended in at
 * its position, and the finished picture goes to SdlImage to become a texture.
 */
#include "backends/sdl/SdlTextRasterizer.h"

#include "backends/sdl/FontCache.h"
#include "backends/sdl/SdlImage.h"

#include "mk/base/Log.h"

#include <algorithm>
#include <cmath>

namespace mk {

namespace {

/// Lays `src` (RGBA32) over `dst` (RGBA32) with its top-left corner at (x, y), straight alpha: blending
/// onto a transparent picture must not darken the glyph edges as SDL's blit would.
void blendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    // Only the overlap of the two pictures is visited: a run at x = -3 starts at column 0 of the
    // target and reads its own column 3. Without overlap the loops do not run.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
    for (int row = y0; row < y1; ++row) {
        auto* d = static_cast<Uint8*>(dst->pixels) + std::size_t(row) * std::size_t(dst->pitch) +
                  std::size_t(x0) * 4;
        auto* s = static_cast<const Uint8*>(src->pixels) + std::size_t(row - y) * std::size_t(src->pitch) +
                  std::size_t(x0 - x) * 4;
        for (int col = x0; col < x1; ++col, d += 4, s += 4) {
            // For a half-opaque white pixel over a transparent one, sa is about 0.5 and da is 0,
            // so outA is 0.5 and the colour is 255 * 0.5 / 0.5 = 255: the edge keeps its full
            // colour.
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            float outA = sa + da * (1.0f - sa);
            // Both pixels are transparent, and the division by outA below would be by zero.
            if (outA <= 0.0f) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                d[c] = Uint8(std::lround((s[c] * sa + d[c] * da * (1.0f - sa)) / outA));
            }
            d[3] = Uint8(std::lround(outA * 255.0f));
        }
    }
}

/// Renders one run and lays it over `target`.
void drawRun(SDL_Surface* target, TTF_Font* font, const TextRasterizer::Run& run) {
    if (!font || run.text.empty()) {
        return;
    }
    const Color4B& color = run.color;
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (!glyphs) {
        return;
    }
    // blendOver reads the bytes as R, G, B, A, and SDL_ttf's blended glyphs come in another
    // channel order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (rgba) {
        blendOver(target, rgba, run.x, run.y);
        SDL_FreeSurface(rgba);
    }
}

} // namespace

TTF_Font* SdlTextRasterizer::open(const Font& font) {
    return FontCache::getInstance().getFont(font.path, font.face, font.size, font.outline, font.embolden);
}

bool SdlTextRasterizer::hasFont(const Font& font) {
    return open(font) != nullptr;
}

int SdlTextRasterizer::lineSkip(const Font& font) {
    TTF_Font* opened = open(font);
    return opened ? TTF_FontLineSkip(opened) : 0;
}

Size SdlTextRasterizer::measure(const Font& font, const std::string& text) {
    int width = 0, height = 0;
    TTF_Font* opened = open(font);
    // The default size stands for a font that cannot be opened, for empty text and for a failed
    // measurement alike.
    if (!opened || text.empty() || TTF_SizeUTF8(opened, text.c_str(), &width, &height) != 0) {
        return Size();
    }
    return Size(float(width), float(height));
}

Texture2D* SdlTextRasterizer::draw(int width, int height, const std::vector<Run>& runs) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logTagged(Log::Priority::ERROR, "engine", "label picture cannot be made: %s", SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    // List order is stacking order: a later run covers an earlier one where they overlap. A run
    // that cannot be rendered is left out and the others are still drawn.
    for (const Run& run : runs) {
        drawRun(surface, open(run.font), run);
    }
    return SdlImage::createTexture(surface);
}

} // namespace mk
