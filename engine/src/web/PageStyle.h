#pragma once

#include "mk/base/Color.h"
#include "mk/ui/TextAlignment.h"

#include <string>

namespace mk {

/// The style an element of a page hands down to its content.
struct PageStyle {
    /// Alpha 0: none given.
    Color4B color{0, 0, 0, 0};
    bool bold = false;
    /// Pixels, within PageText's bounds; 0: none given.
    float fontSize = 0.0f;
    TextHAlignment alignment = TextHAlignment::LEFT;
    /// Only the page's (<html> or <body>) is used. Alpha 0: none given.
    Color4B background{0, 0, 0, 0};

    /// Applies CSS declarations ("color: #c00; font-weight: bold"); what is not understood is skipped.
    void applyDeclarations(const std::string& declarations);
};

} // namespace mk
