#include "backends/sdl/SdlRenderer.h"

#include "backends/sdl/FrameMapping.h"
#include "backends/sdl/PngFile.h"
#include "backends/sdl/QuadPainter.h"
#include "backends/sdl/SdlImage.h"
#include "backends/sdl/SoftwareTarget.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"

#include <SDL.h>
#include <cmath>

namespace mk {

namespace {

// What the bars and any uncovered part of the frame show.
constexpr Color4B BACKGROUND{0, 0, 0, 255};

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOnTarget(SDL_Renderer* target) {
    if (!target) {
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->target_ = target;
    renderer->painter_ = std::make_unique<QuadPainter>(target);
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen() {
    return std::unique_ptr<SdlRenderer>(new SdlRenderer());
}

SdlRenderer::~SdlRenderer() {
    // The host destroys its renderer after this one: the pictures drawn into it take their pixels back.
    if (target_) {
        SdlImage::releaseUploadsOn(target_);
    }
}

std::size_t SdlRenderer::getUploadedTextureCount() const {
    return painter_ ? painter_->uploadedTextureCount() : 0;
}

void SdlRenderer::render(const DrawList& list) {
    if (!target_ || (previousValid_ && currentShape() == previousShape_ && list == previous_)) {
        return;
    }
    draw(list);
    SDL_RenderPresent(target_);
    ++presentedFrames_;
}

void SdlRenderer::draw(const DrawList& list) {
    // Kept before painting, so the textures only the old frame held are free to go.
    previous_ = list;
    previousShape_ = currentShape();
    previousValid_ = true;
    painter_->clear(BACKGROUND);
    painter_->paint(previous_, FrameMapping::ofDirector());
}

SdlRenderer::Shape SdlRenderer::currentShape() const {
    const Director* director = Director::getInstance();
    Shape shape;
    shape.scale = director->getFrameScale();
    shape.origin = director->designToFrame(Vec2());
    if (target_) {
        SDL_GetRendererOutputSize(target_, &shape.outputWidth, &shape.outputHeight);
    }
    return shape;
}

bool SdlRenderer::saveScreenshot(const std::string& path, std::string& error) {
    if (!target_ && !prepareOffscreen(error)) {
        logTagged(Log::Priority::WARN, "engine", "screenshot not taken: %s", error.c_str());
        return false;
    }
    DrawList list;
    Director::getInstance()->buildDrawList(list);
    draw(list);
    SDL_Surface* picture = target_ ? readTarget(error) : offscreen_->picture();
    bool written = picture && writePng(picture, PictureAlpha::OPAQUE, path, error);
    if (target_) {
        // The window shows the frame just read back.
        SDL_RenderPresent(target_);
        ++presentedFrames_;
        SDL_FreeSurface(picture);
    } else {
        // Between screenshots the list keeps no texture alive.
        previous_.clear();
        previousValid_ = false;
    }
    if (!written) {
        logTagged(Log::Priority::WARN, "engine", "screenshot not taken: %s", error.c_str());
    }
    return written;
}

bool SdlRenderer::prepareOffscreen(std::string& error) {
    const Size& frame = Director::getInstance()->getFrameSize();
    int width = int(std::lround(frame.width));
    int height = int(std::lround(frame.height));
    // The pictures uploaded for the last screenshot stay in the off-screen renderer for the next.
    if (!offscreen_ || offscreen_->width() != width || offscreen_->height() != height) {
        painter_.reset();
        offscreen_.reset();
        if (width <= 0 || height <= 0) {
            error = "the frame has no size";
            return false;
        }
        offscreen_ = SoftwareTarget::create(width, height, error);
        if (!offscreen_) {
            error = "cannot make an off-screen picture: " + error;
            return false;
        }
        painter_ = std::make_unique<QuadPainter>(offscreen_->renderer());
    }
    return true;
}

SDL_Surface* SdlRenderer::readTarget(std::string& error) const {
    // Under a logical size the frame fills the viewport, which SDL reads back in output pixels.
    SDL_Rect viewport{0, 0, 0, 0};
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetViewport(target_, &viewport);
    SDL_RenderGetScale(target_, &scaleX, &scaleY);
    int width = int(std::floor(float(viewport.w) * scaleX));
    int height = int(std::floor(float(viewport.h) * scaleY));
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture || SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                                         picture->pitch) != 0) {
        error = std::string("cannot read the window back: ") + SDL_GetError();
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

} // namespace mk
