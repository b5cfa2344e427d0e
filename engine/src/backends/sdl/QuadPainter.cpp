#include "QuadPainter.h"

#include "SdlImage.h"

#include "mk/director/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mk {

namespace {

bool sameRun(const DrawQuad& a, const DrawQuad& b) {
    return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

// Whether the texture lies a quarter turned against the screen: a sheet's frame stored turned, or a
// sprite turned by a quarter.
bool showsTurnedTexture(const DrawQuad& quad) {
    Vec2 onScreen = quad.vertices[1].position - quad.vertices[0].position;
    Vec2 inTexture = quad.vertices[1].texCoord - quad.vertices[0].texCoord;
    return (std::fabs(onScreen.y) > std::fabs(onScreen.x)) !=
           (std::fabs(inTexture.y) > std::fabs(inTexture.x));
}

// Whether the quad stands upright on the screen, its sides along the pixel rows and columns.
bool isUpright(const SDL_FPoint (&corners)[4]) {
    return corners[0].y == corners[1].y && corners[0].x == corners[2].x && corners[3].y == corners[2].y &&
           corners[3].x == corners[1].x;
}

// SDL's software renderer keeps a corner's texel times the triangle's doubled area (counted in half
// pixels) in a 32-bit int, which overflows for a big picture turned or rotated on the screen
// (a 1320-texel picture at 1:1 does) and shifts that triangle's picture. Such a quad is cut into
// n x n pieces small enough to stay clear of the limit, with half of it to spare.
// A quad that would need more than MAX_PIECES_PER_SIDE is dozens of screens across (the largest
// sheet needs 8 at 1:1), and one whose corners are not finite lies nowhere: either gets 0 pieces and
// is left out, rather than drawn wrong or cut into millions of pieces in one frame.
constexpr int MAX_PIECES_PER_SIDE = 64;

int piecesPerSide(const SDL_FPoint (&corners)[4], SDL_Texture* texture) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    double area = std::fabs(double(corners[1].x - corners[0].x) * (corners[2].y - corners[0].y) -
                            double(corners[1].y - corners[0].y) * (corners[2].x - corners[0].x));
    double product = 4.0 * area * double(std::max(width, height));
    constexpr double SAFE = double(std::numeric_limits<int>::max()) / 2;
    if (!std::isfinite(product)) {
        return 0;
    }
    if (product <= SAFE) {
        return 1;
    }
    double pieces = std::ceil(std::sqrt(product / SAFE));
    return pieces <= MAX_PIECES_PER_SIDE ? int(pieces) : 0;
}

// The piece (column, row) of a quad cut into n x n, positions and texture coordinates interpolated.
DrawQuad pieceOf(const DrawQuad& quad, int column, int row, int n) {
    auto at = [&quad](float u, float v) {
        auto mix = [u, v](const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
            return a * ((1 - u) * (1 - v)) + b * (u * (1 - v)) + c * ((1 - u) * v) + d * (u * v);
        };
        const auto& q = quad.vertices;
        return QuadVertex{mix(q[0].position, q[1].position, q[2].position, q[3].position),
                          mix(q[0].texCoord, q[1].texCoord, q[2].texCoord, q[3].texCoord)};
    };
    float u0 = float(column) / n, u1 = float(column + 1) / n;
    float v0 = float(row) / n, v1 = float(row + 1) / n;
    DrawQuad piece = quad;
    piece.vertices = {at(u0, v0), at(u1, v0), at(u0, v1), at(u1, v1)};
    return piece;
}

// SDL's software renderer draws two triangles that make an upright rectangle as one plain copy of
// the texture rectangle, which loses a quarter turn of the texture; it only pairs triangles of one
// call, so such quads go one triangle per call there.
bool pairsTrianglesIntoCopies(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

} // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer)
    : renderer_(renderer), software_(pairsTrianglesIntoCopies(renderer)) {}

std::size_t QuadPainter::uploadedTextureCount() const {
    return SdlImage::uploadCountOn(renderer_);
}

void QuadPainter::clear(const Color4B& color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void QuadPainter::paint(const DrawList& list, const FrameMapping& mapping) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const std::vector<DrawQuad>& quads = list.getQuads();
    std::size_t start = 0;
    while (start < quads.size()) {
        std::size_t end = start + 1;
        while (end < quads.size() && sameRun(quads[start], quads[end])) {
            ++end;
        }
        paintRun(quads.data() + start, quads.data() + end, mapping);
        start = end;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void QuadPainter::paintRun(const DrawQuad* first, const DrawQuad* end, const FrameMapping& mapping) {
    SDL_Rect clip = first->clipped ? mapping.toPixels(first->clip) : mapping.viewport;
    // SDL takes an empty clip rectangle as no clip at all, so an empty clip draws nothing here.
    if (clip.w <= 0 || clip.h <= 0) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (first->texture) {
        texture = SdlImage::uploadOf(first->texture.get(), renderer_);
        if (!texture) {
            return;
        }
    }
    if (texture) {
        // An opaque picture on fully opaque nodes covers what lies below: a plain copy, no blending.
        bool covers = first->texture->isOpaque() &&
                      std::all_of(first, end, [](const DrawQuad& quad) { return quad.color.a == 255; });
        SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    vertices_.clear();
    indices_.clear();
    for (const DrawQuad* quad = first; quad != end; ++quad) {
        paintQuad(*quad, texture, mapping);
    }
    flush(texture);
}

void QuadPainter::paintQuad(const DrawQuad& quad, SDL_Texture* texture, const FrameMapping& mapping) {
    if (!texture || !software_) {
        addQuad(quad, mapping);
        return;
    }
    bool turned = showsTurnedTexture(quad);
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = mapping.toPixels(quad.vertices[i].position);
    }
    // An upright quad of an upright texture becomes a plain copy, which has no such limit.
    int n = turned || !isUpright(corners) ? piecesPerSide(corners, texture) : 1;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            DrawQuad piece = n == 1 ? quad : pieceOf(quad, column, row, n);
            if (turned) {
                paintTurned(piece, texture, mapping);
            } else {
                addQuad(piece, mapping);
            }
        }
    }
}

void QuadPainter::flush(SDL_Texture* texture) {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void QuadPainter::paintTurned(const DrawQuad& quad, SDL_Texture* texture, const FrameMapping& mapping) {
    // What came before is drawn first, to keep the order.
    flush(texture);
    addQuad(quad, mapping);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), 4, indices_.data(), 3);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), 4, indices_.data() + 3, 3);
    vertices_.clear();
    indices_.clear();
}

void QuadPainter::addQuad(const DrawQuad& quad, const FrameMapping& mapping) {
    int base = int(vertices_.size());
    SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    for (const QuadVertex& corner : quad.vertices) {
        vertices_.push_back(SDL_Vertex{mapping.toPixels(corner.position), color,
                                       SDL_FPoint{corner.texCoord.x, corner.texCoord.y}});
    }
    // Corners come bottom left, bottom right, top left, top right.
    for (int index : {0, 1, 2, 2, 1, 3}) {
        indices_.push_back(base + index);
    }
}

} // namespace mk
