#pragma once

#include "mk/base/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace mk {

class Node;
class QuadPainter;
class SoftwareTarget;

/// An off-screen picture of a given size that nodes are drawn into and that is saved as a PNG with
/// alpha (a screen's picture handed to a post, say).
///
/// World space maps onto the picture one design unit to one pixel, its origin at the picture's
/// lower-left corner, so a node drawn here shows what its part of the screen shows at design size.
/// The picture starts fully transparent and stays so where nothing is drawn.
class RenderTexture : public Ref {
public:
    /// Told whether the file was written, and its full path.
    using SaveCallback = std::function<void(bool ok, const std::string& fullPath)>;

    /// A transparent picture of `width` x `height` pixels (autoreleased); null with a log line for an
    /// empty size or when the drawing backend cannot make one.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    /// The picture's size in pixels.
    int getPixelsWide() const;
    int getPixelsHigh() const;
    /// Makes the whole picture transparent again.
    void clear();
    /// Draws `node` and its visible children over the picture, where they stand in world space.
    void draw(Node* node);
    /// Writes the picture as PNG: a relative `path` goes into the writable folder. `callback` (may be
    /// empty) runs on the main thread at the start of the next frame; a file that cannot be written
    /// gives it false and a log line.
    void saveToFile(const std::string& path, SaveCallback callback);

private:
    RenderTexture() = default;

    // The drawing backend's own: the picture, and the painter with its uploads (which go first).
    std::unique_ptr<SoftwareTarget> target_;
    std::unique_ptr<QuadPainter> painter_;
};

/// A layer's picture for a post, as the collection screen makes it:
///
///     Size visible = Director::getInstance()->getVisibleSize();
///     RenderTexture* shot = RenderTexture::create(int(visible.width), int(visible.height));
///     shot->draw(layer);
///     shot->saveToFile("screenshot_mimi.png", [](bool ok, const std::string& fullPath) {
///         if (ok) { /* hand fullPath to the post */ }
///     });
///
/// The picture is drawn and written at once; only the callback waits for the next frame, so it
/// always comes after the call has returned.

} // namespace mk
