#include "WindowFit.h"

#include <algorithm>
#include <cmath>

WindowFit::WindowFit(mk::Size frame, mk::Size window) : frame_(frame) {
    if (frame.width <= 0 || frame.height <= 0 || window.width <= 0 || window.height <= 0)
        return;
    scale_ = std::min(window.width / frame.width, window.height / frame.height);
    origin_ = {(window.width - frame.width * scale_) / 2, (window.height - frame.height * scale_) / 2};
}

mk::Vec2 WindowFit::toFrame(mk::Vec2 windowPoint) const {
    return (windowPoint - origin_) / scale_;
}

mk::Size WindowFit::initialWindowSize(mk::Size frame, mk::Size display) {
    if (frame.width <= 0 || frame.height <= 0 || display.width <= 0 || display.height <= 0)
        return frame;
    // Leave room for the window's title bar and the desktop's panels.
    constexpr float kMargin = 0.9f;
    const float shrink =
        std::min({1.0f, kMargin * display.width / frame.width, kMargin * display.height / frame.height});
    return {std::max(1.0f, std::floor(frame.width * shrink)),
            std::max(1.0f, std::floor(frame.height * shrink))};
}
