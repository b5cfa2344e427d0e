/*
 * Builds the mapping from design units to pixels, for the director's letterboxed frame or a plain
 * picture, and turns world rectangles into pixel rectangles cut to the viewport.
 */
#include "FrameMapping.h"

#include "mk/director/Director.h"

#include <cmath>

namespace mk {

FrameMapping FrameMapping::ofDirector() {
    const Director* director = Director::getInstance();
    const Size& design = director->getDesignResolutionSize();
    FrameMapping mapping;
    mapping.scale = director->getFrameScale();
    mapping.designHeight = design.height;
    Vec2 topLeft = director->designToFrame(Vec2(0, design.height));
    mapping.offsetX = topLeft.x;
    mapping.offsetY = topLeft.y;
    int left = int(std::lround(topLeft.x));
    int top = int(std::lround(topLeft.y));
    // Edges are rounded, then subtracted: from 10.4 with width 100.4, the edges 10 and 111 give
    // 101, where rounding the width alone would give 100.
    mapping.viewport = SDL_Rect{left, top, int(std::lround(topLeft.x + design.width * mapping.scale)) - left,
                                int(std::lround(topLeft.y + design.height * mapping.scale)) - top};
    return mapping;
}

FrameMapping FrameMapping::ofPicture(int width, int height) {
    FrameMapping mapping;
    mapping.designHeight = float(height);
    mapping.viewport = SDL_Rect{0, 0, width, height};
    return mapping;
}

SDL_Rect FrameMapping::toPixels(const Rect& worldRect) const {
    // The y axis flips, so the largest world y is the top: at height 100, scale 1 and no offset, y
    // 20 to 30 becomes rows 70 to 80.
    SDL_FPoint topLeft = toPixels(Vec2(worldRect.getMinX(), worldRect.getMaxY()));
    SDL_FPoint bottomRight = toPixels(Vec2(worldRect.getMaxX(), worldRect.getMinY()));
    int left = int(std::lround(topLeft.x));
    int top = int(std::lround(topLeft.y));
    SDL_Rect pixels{left, top, int(std::lround(bottomRight.x)) - left, int(std::lround(bottomRight.y)) - top};
    SDL_Rect cut{0, 0, 0, 0};
    // Without overlap the result is an all-zero rectangle, which callers can recognise by its
    // empty size.
    if (!SDL_IntersectRect(&pixels, &viewport, &cut)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return cut;
}

} // namespace mk
