#pragma once

#include "mk/base/Ref.h"
#include "mk/base/Size.h"

#include <string>

struct SDL_Surface;

namespace mk {

/// An image decoded into memory as 8-bit RGBA rows, top row first.
///
/// Decoding needs no window: the pixel size is known in headless runs too. The drawing backend
/// uploads the pixels when it first draws the texture. One texture pixel is one design unit.
class Texture2D : public Ref {
public:
    /// Decodes the image file at `fullPath`; null (with a log line) when it cannot be read. Fully
    /// transparent pixels next to visible ones take their neighbours' colour, so that a scaled picture
    /// shows no dark rim or seam along its edges.
    static Texture2D* createWithFile(const std::string& fullPath);
    /// Takes over `surface` (any format; converted to RGBA). Null when the surface is null or cannot be
    /// converted.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// The size in design units (the same numbers as the pixel size).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    /// The RGBA pixels (SDL_PIXELFORMAT_RGBA32), owned by the texture.
    SDL_Surface* getSurface() const { return surface_; }
    /// Where the image came from (empty for a texture made from a surface).
    const std::string& getPath() const { return path_; }
    /// Whether the picture, read from a file, has no pixel that lets what lies below show through;
    /// a fully opaque node then draws it as a plain copy, without blending.
    bool isOpaque() const { return opaque_; }
    /// A number unique to this texture for the life of the program, for backends that keep uploads.
    unsigned long long getUniqueId() const { return uniqueId_; }

private:
    Texture2D(SDL_Surface* rgbaSurface, std::string path);

    SDL_Surface* surface_;
    int width_;
    int height_;
    std::string path_;
    unsigned long long uniqueId_;
    bool opaque_ = false;
};

} // namespace mk
