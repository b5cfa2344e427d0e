#pragma once

#include "mk/base/Size.h"
#include "mk/base/Vec2.h"

/// Where the device's frame sits in a window of another size: scaled by one factor to fit,
/// centred, with bars on the two sides that are left over.
///
/// Window and frame points here are both top-left origin, y down, as SDL reports the mouse; the
/// director turns frame pixels into design units.
class WindowFit {
public:
    /// `frame`: the device's frame size in pixels; `window`: the window's size.
    WindowFit(mk::Size frame, mk::Size window);

    /// Window units per frame pixel.
    float scale() const { return scale_; }
    /// The frame's top-left corner in the window.
    mk::Vec2 origin() const { return origin_; }
    /// The frame's size in the window.
    mk::Size shownSize() const { return frame_ * scale_; }
    /// The frame pixel under a window point; points in the bars fall outside the frame.
    mk::Vec2 toFrame(mk::Vec2 windowPoint) const;

    /// The first window size for a frame on a display whose usable area is `display`: the frame at
    /// its own size when it fits, otherwise shrunk (keeping its shape) to 90% of the display.
    static mk::Size initialWindowSize(mk::Size frame, mk::Size display);

private:
    mk::Size frame_;
    float scale_ = 1.0f;
    mk::Vec2 origin_;
};
