#include "WindowFit.h"

#include <algorithm>
#include <cmath>

mk::Size WindowFit::initialWindowSize(mk::Size frame, mk::Size display) {
    if (frame.width <= 0 || frame.height <= 0 || display.width <= 0 || display.height <= 0) {
        return frame;
    }
    // Leave room for the window's title bar and the desktop's panels.
    constexpr float MARGIN = 0.9f;
    const float shrink =
        std::min({1.0f, MARGIN * display.width / frame.width, MARGIN * display.height / frame.height});
    return {std::max(1.0f, std::floor(frame.width * shrink)),
            std::max(1.0f, std::floor(frame.height * shrink))};
}
