/*
 * Paints nodes into an off-screen SDL surface and saves it as a PNG. create builds surface,
 * software renderer and painter, each on top of the one before, and returns null if SDL cannot
 * provide the first two. The other methods can therefore use picture_ and painter_ unchecked.
 */
#include "mk/render/RenderTexture.h"

#include "backends/sdl/FrameMapping.h"
#include "backends/sdl/PngFile.h"
#include "backends/sdl/QuadPainter.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/Node.h"

#include <SDL.h>

namespace mk {

namespace {

constexpr Color4B TRANSPARENT{0, 0, 0, 0};

} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logTagged(Log::Priority::WARN, "engine", "render texture not made: size %dx%d", width, height);
        return nullptr;
    }
    auto* texture = new RenderTexture();
    texture->picture_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    texture->renderer_ = texture->picture_ ? SDL_CreateSoftwareRenderer(texture->picture_) : nullptr;
    if (!texture->renderer_) {
        logTagged(Log::Priority::WARN, "engine", "render texture not made (%dx%d): %s", width, height,
                  SDL_GetError());
        // The destructor copes with a half-built object, such as a surface without a renderer. The
        // SDL error is logged first, before further SDL calls can change it.
        delete texture;
        return nullptr;
    }
    texture->painter_ = std::make_unique<QuadPainter>(texture->renderer_);
    texture->clear();
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() {
    // Torn down in reverse order of creation: the painter uses the renderer, and the renderer
    // draws into the surface.
    painter_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (picture_) {
        SDL_FreeSurface(picture_);
    }
}

int RenderTexture::getPixelsWide() const {
    return picture_->w;
}

int RenderTexture::getPixelsHigh() const {
    return picture_->h;
}

void RenderTexture::clear() {
    painter_->clear(TRANSPARENT);
}

void RenderTexture::draw(Node* node) {
    if (!node) {
        return;
    }
    // The node is visited into a list of its own, apart from any list the director is filling.
    DrawList list;
    node->visit(list);
    list.finish();
    painter_->paint(list, FrameMapping::ofPicture(picture_->w, picture_->h));
}

void RenderTexture::saveToFile(const std::string& path, SaveCallback callback) {
    // A path that starts with a slash is used as it stands; any other is put under the writable
    // folder.
    std::string fullPath =
        !path.empty() && path[0] == '/' ? path : FileUtils::getInstance().getWritablePath() + path;
    std::string error;
    bool written = writePng(picture_, PictureAlpha::PREMULTIPLIED, fullPath, error);
    if (!written) {
        logTagged(Log::Priority::WARN, "engine", "render texture not saved: %s", error.c_str());
    }
    if (callback) {
        // The callback is queued after failures too, with the result and full path captured by
        // value, so it does not need this texture to exist any more.
        Director::getInstance()->performInMainThread(
            [callback = std::move(callback), written, fullPath] { callback(written, fullPath); });
    }
}

} // namespace mk
