#pragma once

#include "mk/base/AffineTransform.h"
#include "mk/base/Color.h"
#include "mk/base/Rect.h"
#include "mk/base/RefPtr.h"
#include "mk/base/Vec2.h"
#include "mk/caches/Texture2D.h"

#include <array>
#include <vector>

namespace mk {

class Node;

/// One corner of a quad: where it lands in world space (design units) and which texture point it shows
/// (0..1 across the texture, origin top left, v down).
struct QuadVertex {
    Vec2 position;
    Vec2 texCoord;
    bool operator==(const QuadVertex& o) const { return position == o.position && texCoord == o.texCoord; }
};

/// One textured (or, without a texture, solid) quad, ready to draw.
struct DrawQuad {
    /// Null for a solid quad in `color`.
    RefPtr<Texture2D> texture;
    /// Bottom left, bottom right, top left, top right of the picture (two triangles: 0 1 2 and 2 1 3).
    std::array<QuadVertex, 4> vertices;
    /// Tint and opacity, multiplied with the texture's pixels.
    Color4B color;
    /// Whether only the part inside `clip` (world space) is drawn.
    bool clipped = false;
    Rect clip;
    /// The global z of the node that made the quad.
    float globalZ = 0.0f;
    /// The node that made the quad, for checks of what covers what; not part of the picture, so not
    /// compared.
    const Node* source = nullptr;

    bool operator==(const DrawQuad& o) const;
};

/// The picture of a scene as quads in drawing order, made by visiting the scene.
///
/// Nodes add quads while the visit carries the current clipping rectangle; `finish` moves quads of a
/// higher global z after the others, keeping the order within each level. Two lists that compare
/// equal draw the same picture, so a backend can skip presenting an unchanged frame.
class DrawList {
public:
    /// Adds a quad made by `source`, clipped to the current clip, if any.
    void addQuad(Texture2D* texture, const std::array<QuadVertex, 4>& vertices, const Color4B& color,
                 float globalZ, const Node* source);
    /// Limits the quads added until the matching `popClip` to `worldRect` (within any outer clip).
    void pushClip(const Rect& worldRect);
    void popClip();
    /// Sorts by global z, stable. Called once the visit is done.
    void finish();
    const std::vector<DrawQuad>& getQuads() const { return quads_; }
    void clear();
    bool operator==(const DrawList& o) const { return quads_ == o.quads_; }
    bool operator!=(const DrawList& o) const { return !(*this == o); }

    /// The corners of `localRect` taken through `transform`, with the texture points given in the same
    /// order (bottom left, bottom right, top left, top right).
    static std::array<QuadVertex, 4> makeVertices(const AffineTransform& transform, const Rect& localRect,
                                                  const std::array<Vec2, 4>& texCoords);

private:
    std::vector<DrawQuad> quads_;
    std::vector<Rect> clips_;
};

} // namespace mk
