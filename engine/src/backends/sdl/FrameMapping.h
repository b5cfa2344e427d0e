#pragma once

#include "mk/base/Rect.h"
#include "mk/base/Vec2.h"

#include <SDL.h>

namespace mk {

/// Where design units land in a picture's pixels: design space has its origin at the lower left
/// with y up, pictures have theirs at the top left with y down.
struct FrameMapping {
    /// Pixels per design unit.
    float scale = 1.0f;
    /// Where the design area's top-left corner lies, in pixels.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    /// The height of the design area, in design units.
    float designHeight = 0.0f;
    /// The part of the picture the design area covers; nothing is drawn outside it (the bars).
    SDL_Rect viewport{0, 0, 0, 0};

    /// The director's frame: its size, scale and letterbox.
    static FrameMapping ofDirector();
    /// A picture of `width` x `height` pixels showing world space from its origin, one unit per pixel.
    static FrameMapping ofPicture(int width, int height);

    SDL_FPoint toPixels(const Vec2& designPoint) const {
        return SDL_FPoint{designPoint.x * scale + offsetX, (designHeight - designPoint.y) * scale + offsetY};
    }
    /// A world rectangle as whole pixels (edges rounded to the nearest), cut to the viewport.
    SDL_Rect toPixels(const Rect& worldRect) const;
};

} // namespace mk
