/*
 * Collects textured quads and sorts them by global z. Clip rectangles form a stack: each one
 * pushed is cut down to the one below it, and a quad copies the top rectangle at the moment it is
 * added. A clip must therefore be pushed before the quads it limits, and finish() has to come
 * after the last quad, since it sorts only what is there.
 */
#include "mk/director/DrawList.h"

#include <algorithm>

namespace mk {

// The source node is left out, so equal-looking quads of different nodes compare equal; the clip
// rectangle counts only when both quads are clipped.
bool DrawQuad::operator==(const DrawQuad& o) const {
    return texture == o.texture && vertices == o.vertices && color == o.color && clipped == o.clipped &&
           (!clipped || clip == o.clip) && globalZ == o.globalZ;
}

void DrawList::addQuad(Texture2D* texture, const std::array<QuadVertex, 4>& vertices, const Color4B& color,
                       float globalZ, const Node* source) {
    DrawQuad quad;
    quad.source = source;
    quad.texture = texture;
    quad.vertices = vertices;
    quad.color = color;
    quad.globalZ = globalZ;
    if (!clips_.empty()) {
        quad.clipped = true;
        quad.clip = clips_.back();
    }
    quads_.push_back(std::move(quad));
}

void DrawList::pushClip(const Rect& worldRect) {
    Rect clip = worldRect;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float minX = std::max(outer.getMinX(), clip.getMinX());
        float minY = std::max(outer.getMinY(), clip.getMinY());
        float maxX = std::min(outer.getMaxX(), clip.getMaxX());
        float maxY = std::min(outer.getMaxY(), clip.getMaxY());
        // Rectangles that do not meet give a negative extent, held at zero: outer x 0..100 with
        // inner 150..200 gives minX 150, maxX 100 and width 0.
        clip = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
    clips_.push_back(clip);
}

void DrawList::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

void DrawList::finish() {
    // The sort must be stable: quads of equal global z keep the order in which they were added.
    std::stable_sort(quads_.begin(), quads_.end(),
                     [](const DrawQuad& a, const DrawQuad& b) { return a.globalZ < b.globalZ; });
}

void DrawList::clear() {
    quads_.clear();
    clips_.clear();
}

std::array<QuadVertex, 4> DrawList::makeVertices(const AffineTransform& transform, const Rect& localRect,
                                                 const std::array<Vec2, 4>& texCoords) {
    // The corners run min-min, max-min, min-max, max-max, and texCoords must come in that same
    // order.
    return {QuadVertex{transform.apply(Vec2(localRect.getMinX(), localRect.getMinY())), texCoords[0]},
            QuadVertex{transform.apply(Vec2(localRect.getMaxX(), localRect.getMinY())), texCoords[1]},
            QuadVertex{transform.apply(Vec2(localRect.getMinX(), localRect.getMaxY())), texCoords[2]},
            QuadVertex{transform.apply(Vec2(localRect.getMaxX(), localRect.getMaxY())), texCoords[3]}};
}

} // namespace mk
