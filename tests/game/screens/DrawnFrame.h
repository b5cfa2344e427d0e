#pragma once

#include "mk/base/Rect.h"
#include "mk/base/Vec2.h"
#include "mk/director/DrawList.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace mk {
class Node;
}

/// The frame the engine would draw now, read from its draw list: which quad draws what, where, in
/// which order. What a player sees of a node is its opaque pixels that no later quad hides.
class DrawnFrame {
public:
    /// Alpha above this is opaque: soft edges and shadows do not count.
    static constexpr int OPAQUE = 128;

    /// The running scene's draw list as it is now.
    DrawnFrame();

    const std::vector<mk::DrawQuad>& quads() const { return list_.getQuads(); }
    /// The first quad that `node` draws, or `quads().size()` when it draws none.
    std::size_t quadOf(const mk::Node* node) const;
    /// The world points of quad `i`'s opaque pixels, one every `step` texels.
    std::vector<mk::Vec2> opaquePoints(std::size_t i, int step = 2) const;
    /// The same, only of the texels in `texels` (texture pixels, y from the top).
    std::vector<mk::Vec2> opaquePointsIn(std::size_t i, const mk::Rect& texels, int step = 2) const;
    /// The box round the opaque pixels of every quad `node` draws (empty when it draws none).
    mk::Rect opaqueBox(const mk::Node* node) const;
    /// The alpha quad `i` draws at world point `p` (0 outside it or its clip).
    int alphaAt(std::size_t i, const mk::Vec2& p) const;
    /// How many of `points` an opaque pixel of a quad after `i` hides, counting only quads whose
    /// node `counts` accepts.
    int hidden(std::size_t i, const std::vector<mk::Vec2>& points,
               const std::function<bool(const mk::Node*)>& counts) const;

private:
    mk::DrawList list_;
};
