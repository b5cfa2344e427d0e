#pragma once

#include "mk/base/Size.h"

/// The size of the window that first shows the device's frame on a given display.
class WindowFit {
public:
    /// The first window size for a frame on a display whose usable area is `display`: the frame at
    /// its own size when it fits, otherwise shrunk (keeping its shape) to 90% of the display.
    static mk::Size initialWindowSize(mk::Size frame, mk::Size display);
};
