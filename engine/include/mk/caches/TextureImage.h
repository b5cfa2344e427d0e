#pragma once

namespace mk {

/// A picture in the drawing backend's own form, held by a `Texture2D`. Only the backend that made it
/// looks inside its pixels; to everyone else it is a handle that can be asked these few things.
class TextureImage {
public:
    virtual ~TextureImage() = default;
    /// Makes the pixels ready now if they are not yet (a file's picture is decoded at its first use);
    /// false, logged once, when they cannot be.
    virtual bool decode() = 0;
    /// Starts decoding the pixels beside the frames, where the platform has threads (otherwise
    /// decodes them now); they are handed over at the start of a later frame, or at once when they are
    /// asked for before that. False when there is nothing to start: the pixels are ready, under way,
    /// or cannot be decoded.
    virtual bool decodeAhead() = 0;
    /// Whether the pixels are ready (decoded, or uploaded for drawing).
    virtual bool isDecoded() const = 0;
    /// Whether no pixel lets what lies below show through; decodes the picture first.
    virtual bool isOpaque() = 0;
};

} // namespace mk
