/*
 * Works out on the CPU which pixels of a frame are visible, without rendering. The constructor
 * fills the draw list, and the other methods only read it. One direction goes from texels to world
 * points (opaquePointsIn, used by opaquePoints and opaqueBox). The other goes from a world point
 * back to a texel (alphaAt, through quadCoordinates and texelAlpha). hidden joins the two by
 * testing points of one quad against the quads that come after it.
 */
#include "DrawnFrame.h"

#include "mk/caches/Texture2D.h"
#include "mk/director/Director.h"
#include "sdl/SdlImage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

/// Where a point of a quad lies in its own axes: (0, 0) bottom left, (1, 1) top right.
std::optional<mk::Vec2> quadCoordinates(const mk::DrawQuad& quad, const mk::Vec2& p) {
    const mk::Vec2 o = quad.vertices[0].position;
    const mk::Vec2 e1 = quad.vertices[1].position - o;
    const mk::Vec2 e2 = quad.vertices[2].position - o;
    // Solves p = o + e1 * x + e2 * y by Cramer's rule, so rotated and skewed quads work too. With
    // o (10, 20), e1 (40, 0), e2 (0, 20) and p (20, 30), det is 800 and the result (0.25, 0.5). A
    // quad squashed to a line has no answer.
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) {
        return std::nullopt;
    }
    const mk::Vec2 d = p - o;
    return mk::Vec2((d.x * e2.y - d.y * e2.x) / det, (e1.x * d.y - e1.y * d.x) / det);
}

int texelAlpha(const mk::Texture2D& texture, float u, float v) {
    SDL_Surface* s = mk::SdlImage::surfaceOf(&texture);
    // The far edge needs the clamp: u = 1 on a surface 64 wide gives column 64, which becomes 63.
    const int x = std::min(s->w - 1, std::max(0, int(u * s->w)));
    const int y = std::min(s->h - 1, std::max(0, int(v * s->h)));
    // Takes four bytes a pixel with alpha last; pitch is the row length in bytes.
    return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

} // namespace

DrawnFrame::DrawnFrame() {
    // A snapshot: nodes that move afterwards need a new DrawnFrame.
    mk::Director::getInstance()->buildDrawList(list_);
}

std::size_t DrawnFrame::quadOf(const mk::Node* node) const {
    const auto& all = quads();
    auto it =
        std::find_if(all.begin(), all.end(), [node](const mk::DrawQuad& q) { return q.source == node; });
    return std::size_t(it - all.begin());
}

std::vector<mk::Vec2> DrawnFrame::opaquePoints(std::size_t i, int step) const {
    const mk::Texture2D* texture = quads()[i].texture.get();
    return texture ? opaquePointsIn(
                         i, mk::Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())),
                         step)
                   : std::vector<mk::Vec2>();
}

std::vector<mk::Vec2> DrawnFrame::opaquePointsIn(std::size_t i, const mk::Rect& texels, int step) const {
    std::vector<mk::Vec2> points;
    const mk::DrawQuad& quad = quads()[i];
    if (!quad.texture || quad.color.a < OPAQUE) {
        return points;
    }
    const int w = quad.texture->getPixelsWide();
    const int h = quad.texture->getPixelsHigh();
    // Partly covered texels count: x from 2.5 to 4.2 scans columns 2, 3 and 4. `step` must be
    // positive or the loops below never end.
    const int left = std::max(0, int(texels.getMinX()));
    const int right = std::min(w, int(std::ceil(texels.getMaxX())));
    const int bottom = std::max(0, int(texels.getMinY()));
    const int top = std::min(h, int(std::ceil(texels.getMaxY())));
    const mk::Vec2 o = quad.vertices[0].position;
    const mk::Vec2 e1 = quad.vertices[1].position - o;
    const mk::Vec2 e2 = quad.vertices[2].position - o;
    const mk::Vec2 t0 = quad.vertices[0].texCoord;
    const mk::Vec2 t1 = quad.vertices[1].texCoord;
    const mk::Vec2 t2 = quad.vertices[2].texCoord;
    for (int y = bottom; y < top; y += step) {
        for (int x = left; x < right; x += step) {
            const float u = (x + 0.5f) / w;
            const float v = (y + 0.5f) / h;
            if (texelAlpha(*quad.texture, u, v) <= OPAQUE) {
                continue;
            }
            // Turns the texel into a fraction along the quad's edges, taking u to change along the
            // first edge only and v along the second. A mirrored quad works because both
            // differences are negative: from 0.75 to 0.25, u = 0.625 gives 0.25. Texels outside
            // the quad's part of the texture fall outside 0 to 1.
            const float a = (t1.x - t0.x) != 0 ? (u - t0.x) / (t1.x - t0.x) : 0;
            const float b = (t2.y - t0.y) != 0 ? (v - t0.y) / (t2.y - t0.y) : 0;
            if (a < 0 || a > 1 || b < 0 || b > 1) {
                continue;
            }
            const mk::Vec2 p = o + e1 * a + e2 * b;
            if (!quad.clipped || quad.clip.containsPoint(p)) {
                points.push_back(p);
            }
        }
    }
    return points;
}

mk::Rect DrawnFrame::opaqueBox(const mk::Node* node) const {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (std::size_t i = 0; i < quads().size(); ++i) {
        if (quads()[i].source != node) {
            continue;
        }
        for (const mk::Vec2& p : opaquePoints(i, 1)) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    // The start values stay crossed when no opaque point was found, which gives the empty box.
    // Points are texel centres, so a single texel gives a box of no size.
    return right < left ? mk::Rect() : mk::Rect(left, bottom, right - left, top - bottom);
}

int DrawnFrame::alphaAt(std::size_t i, const mk::Vec2& p) const {
    const mk::DrawQuad& quad = quads()[i];
    if (quad.clipped && !quad.clip.containsPoint(p)) {
        return 0;
    }
    std::optional<mk::Vec2> at = quadCoordinates(quad, p);
    if (!at || at->x < 0 || at->x > 1 || at->y < 0 || at->y > 1) {
        return 0;
    }
    if (!quad.texture) {
        return quad.color.a;
    }
    const mk::Vec2 t0 = quad.vertices[0].texCoord;
    const mk::Vec2 t1 = quad.vertices[1].texCoord;
    const mk::Vec2 t2 = quad.vertices[2].texCoord;
    const mk::Vec2 t = t0 + (t1 - t0) * at->x + (t2 - t0) * at->y;
    // Texel alpha 200 under colour alpha 128 gives 100, rounded down.
    return texelAlpha(*quad.texture, t.x, t.y) * quad.color.a / 255;
}

int DrawnFrame::hidden(std::size_t i, const std::vector<mk::Vec2>& points,
                       const std::function<bool(const mk::Node*)>& counts) const {
    // One flag per point, so a point under several quads counts once.
    std::vector<bool> under(points.size(), false);
    for (std::size_t j = i + 1; j < quads().size(); ++j) {
        if (!counts(quads()[j].source)) {
            continue;
        }
        for (std::size_t k = 0; k < points.size(); ++k) {
            under[k] = under[k] || alphaAt(j, points[k]) > OPAQUE;
        }
    }
    return int(std::count(under.begin(), under.end(), true));
}
