#pragma once

namespace mk {

/// Where a widget's picture comes from.
enum class TextureResType {
    /// An image file in the content folder.
    LOCAL = 0,
    /// A frame of a loaded sprite sheet (the sprite-frame cache).
    PLIST = 1,
};

} // namespace mk
