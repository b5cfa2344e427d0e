#include "QuadPainter.h"

#include "mk/director/DrawList.h"

#include <cmath>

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

// SDL's software renderer draws two triangles that make an upright rectangle as one plain copy of
// the texture rectangle, which loses a quarter turn of the texture; it only pairs triangles of one
// call, so such quads go one triangle per call there.
bool pairsTrianglesIntoCopies(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

} // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer)
    : renderer_(renderer), splitTurnedQuads_(pairsTrianglesIntoCopies(renderer)), uploads_(renderer) {}

void QuadPainter::clear(const Color4B& color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void QuadPainter::paint(const DrawList& list, const FrameMapping& mapping) {
    // Textures the game let go of since the last frame are freed before new ones come in.
    uploads_.dropUnused();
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
        texture = uploads_.get(first->texture.get());
        if (!texture) {
            return;
        }
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    vertices_.clear();
    indices_.clear();
    for (const DrawQuad* quad = first; quad != end; ++quad) {
        if (texture && splitTurnedQuads_ && showsTurnedTexture(*quad)) {
            paintTurned(*quad, texture, mapping);
        } else {
            addQuad(*quad, mapping);
        }
    }
    flush(texture);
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
