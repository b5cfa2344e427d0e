/*
 * Draws nodes into an off-screen software picture and saves it as a PNG file. The target owns the
 * pixels and the renderer, and the painter draws through that renderer, so both are set up in
 * create before a texture is handed out. A node reaches the picture by way of a draw list, which
 * has to be finished before it is painted.
 */
#include "mk/render/RenderTexture.h"

#include "backends/sdl/FrameMapping.h"
#include "backends/sdl/PngFile.h"
#include "backends/sdl/QuadPainter.h"
#include "backends/sdl/SoftwareTarget.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/Node.h"

namespace mk {

namespace {

constexpr Color4B TRANSPARENT{0, 0, 0, 0};

} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    std::string error;
    std::unique_ptr<SoftwareTarget> target = SoftwareTarget::create(width, height, error);
    if (!target) {
        logTagged(Log::Priority::WARN, "engine", "render texture not made (%dx%d): %s", width, height,
                  error.c_str());
        return nullptr;
    }
    auto* texture = new RenderTexture();
    // The renderer is taken while the local pointer still holds the target; moving the pointer
    // afterwards leaves the target itself where it is.
    texture->painter_ = std::make_unique<QuadPainter>(target->renderer());
    texture->target_ = std::move(target);
    texture->clear();
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() = default;

int RenderTexture::getPixelsWide() const {
    return target_->width();
}

int RenderTexture::getPixelsHigh() const {
    return target_->height();
}

void RenderTexture::clear() {
    painter_->clear(TRANSPARENT);
}

void RenderTexture::draw(Node* node) {
    if (!node) {
        return;
    }
    DrawList list;
    node->visit(list);
    list.finish();
    painter_->paint(list, FrameMapping::ofPicture(target_->width(), target_->height()));
}

void RenderTexture::saveToFile(const std::string& path, SaveCallback callback) {
    // "/tmp/a.png" is used as it stands, while "a.png" is put under the writable path.
    std::string fullPath =
        !path.empty() && path[0] == '/' ? path : FileUtils::getInstance().getWritablePath() + path;
    std::string error;
    bool written = writePng(target_->picture(), PictureAlpha::PREMULTIPLIED, fullPath, error);
    if (!written) {
        logTagged(Log::Priority::WARN, "engine", "render texture not saved: %s", error.c_str());
    }
    if (callback) {
        // A failed save is reported here too, with written false. The lambda holds its own copies,
        // as this call's locals may be gone when it runs.
        Director::getInstance()->performInMainThread(
            [callback = std::move(callback), written, fullPath] { callback(written, fullPath); });
    }
}

} // namespace mk
