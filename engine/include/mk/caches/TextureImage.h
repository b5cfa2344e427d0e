#pragma once

namespace mk {

/// A decoded picture in the drawing backend's own form, held by a `Texture2D`. Only the backend
/// that made it looks inside; to everyone else it is a handle.
class TextureImage {
public:
    virtual ~TextureImage() = default;
};

} // namespace mk
