#pragma once

#include "mk/base/Ref.h"
#include "mk/base/Size.h"
#include "mk/caches/TextureImage.h"

#include <memory>
#include <string>

namespace mk {

/// An image decoded into memory, as the drawing backend keeps it, and its pixel size.
///
/// Decoding needs no window: the pixel size is known in headless runs too. The drawing backend
/// uploads the picture when it first draws the texture. One texture pixel is one design unit.
class Texture2D : public Ref {
public:
    /// Decodes the content file at `fullPath` (read through the content reader); null (with a log
    /// line) when it cannot be read or decoded. Fully transparent pixels next to visible ones take
    /// their neighbours' colour, so that a scaled picture shows no dark rim or seam along its edges.
    static Texture2D* createWithFile(const std::string& fullPath);
    /// Holds `image`, a picture of `width` x `height` pixels that the drawing backend decoded or
    /// drew, `opaque` when none of its pixels lets what lies below show through. Null when `image`
    /// is null.
    static Texture2D* createWithImage(std::unique_ptr<TextureImage> image, int width, int height,
                                      bool opaque = false);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// The size in design units (the same numbers as the pixel size).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    /// The backend's picture, owned by the texture.
    TextureImage* getImage() const { return image_.get(); }
    /// Where the image came from (empty for a texture made from a picture in memory).
    const std::string& getPath() const { return path_; }
    /// Whether the picture, read from a file, has no pixel that lets what lies below show through;
    /// a fully opaque node then draws it as a plain copy, without blending.
    bool isOpaque() const { return opaque_; }
    /// A number unique to this texture for the life of the program, for backends that keep uploads.
    unsigned long long getUniqueId() const { return uniqueId_; }

private:
    Texture2D(std::unique_ptr<TextureImage> image, int width, int height, bool opaque);

    std::unique_ptr<TextureImage> image_;
    int width_;
    int height_;
    std::string path_;
    unsigned long long uniqueId_;
    bool opaque_ = false;
};

} // namespace mk
