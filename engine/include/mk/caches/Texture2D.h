#pragma once

#include "mk/base/Ref.h"
#include "mk/base/Size.h"
#include "mk/caches/TextureImage.h"

#include <cstddef>
#include <memory>
#include <string>

namespace mk {

/// A picture and its pixel size.
///
/// The size is known as soon as the texture exists (a file's is read from its header), in headless
/// runs too; the pixels are decoded when the picture is first drawn or asked for them, so a picture
/// that is made but never shown costs only its file's bytes. Once drawn, the pixels are kept only in
/// the renderer's copy: nothing in the game reads a picture's pixels back (touches are tested
/// against node rectangles, not pixels). One texture pixel is one design unit.
class Texture2D : public Ref {
public:
    /// The picture of the content file at `fullPath` (read through the content reader); null (with
    /// a log line) when it cannot be read or its header gives no size that may be decoded. A body
    /// that cannot be decoded is logged at the first use and draws nothing. Fully transparent pixels
    /// next to visible ones take their neighbours' colour, so that a scaled picture shows no dark rim
    /// or seam along its edges.
    static Texture2D* createWithFile(const std::string& fullPath);
    /// Holds `image`, a picture of `width` x `height` pixels that the drawing backend decoded or
    /// drew. Null when `image` is null.
    static Texture2D* createWithImage(std::unique_ptr<TextureImage> image, int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// The size in design units (the same numbers as the pixel size).
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    /// The backend's picture, owned by the texture.
    TextureImage* getImage() const { return image_.get(); }
    /// Decodes the picture now, ahead of its first draw; false (logged once) when it cannot be.
    bool decode() const { return image_->decode(); }
    /// Decodes the picture beside the frames, ahead of its first draw (see `TextureImage::decodeAhead`).
    bool decodeAhead() const { return image_->decodeAhead(); }
    /// Whether the pixels are decoded (or already uploaded for drawing).
    bool isDecoded() const { return image_->isDecoded(); }
    /// Where the image came from (empty for a texture made from a picture in memory).
    const std::string& getPath() const { return path_; }
    /// Whether the picture has no pixel that lets what lies below show through (decoding it first);
    /// a fully opaque node then draws it as a plain copy, without blending.
    bool isOpaque() const { return image_->isOpaque(); }
    /// Width x height x 4: what the decoded pixels take, wherever they are kept.
    std::size_t getByteSize() const { return std::size_t(width_) * std::size_t(height_) * 4; }
    /// A number unique to this texture for the life of the program.
    unsigned long long getUniqueId() const { return uniqueId_; }

private:
    Texture2D(std::unique_ptr<TextureImage> image, int width, int height);

    std::unique_ptr<TextureImage> image_;
    int width_;
    int height_;
    std::string path_;
    unsigned long long uniqueId_;
};

} // namespace mk
