#pragma once

#include "mk/base/Vec2.h"
#include "mk/director/DrawList.h"
#include "mk/director/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace mk {

class QuadPainter;
class SoftwareTarget;

/// Draws the director's frames with SDL2: into an SDL renderer the host made (a window's), or into
/// an off-screen picture of the frame size that is drawn only when a screenshot asks for it.
///
/// The frame is the director's frame size; under show-all the design area sits in its middle with
/// black bars, and nothing is drawn on the bars. A frame whose quads equal the previous frame's is
/// neither drawn nor presented, so an idle screen costs only the building of its draw list.
class SdlRenderer : public Renderer {
public:
    /// Draws every changed frame into `target` and presents it. `target` is borrowed: it must outlive
    /// the returned renderer (detach it from the director first).
    static std::unique_ptr<SdlRenderer> createOnTarget(SDL_Renderer* target);
    /// Draws nothing per frame; `saveScreenshot` draws into an off-screen picture of the frame size.
    static std::unique_ptr<SdlRenderer> createOffscreen();
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// On a target: every frame (an unchanged one is then skipped in `render`). Off screen: never.
    bool wantsFrame() const override { return target_ != nullptr; }
    /// Draws and presents `list` unless it equals the previous frame (and nothing asked for a redraw).
    void render(const DrawList& list) override;
    /// Makes the next frame draw and present even if unchanged (a window uncovered, say; a change of
    /// window, frame or design size is noticed without it).
    void invalidate() { previousValid_ = false; }

    /// Draws the running scene now and writes the picture (the frame size) to `path` as PNG. False,
    /// with a reason in `error` and a log line, when it cannot be drawn or written.
    bool saveScreenshot(const std::string& path, std::string& error);

    /// Frames drawn and presented on the target so far.
    std::uint64_t getPresentedFrameCount() const { return presentedFrames_; }
    /// Textures uploaded and still held (each is dropped once the game no longer holds it).
    std::size_t getUploadedTextureCount() const;

private:
    /// What besides the quads decides the picture: the screen fit and the target's pixel size.
    struct Shape {
        float scale = 0.0f;
        Vec2 origin;
        int outputWidth = 0;
        int outputHeight = 0;
        bool operator==(const Shape& o) const {
            return scale == o.scale && origin == o.origin && outputWidth == o.outputWidth &&
                   outputHeight == o.outputHeight;
        }
    };

    SdlRenderer() = default;
    Shape currentShape() const;
    bool prepareOffscreen(std::string& error);
    void draw(const DrawList& list);
    SDL_Surface* readTarget(std::string& error) const;

    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<SoftwareTarget> offscreen_;
    std::unique_ptr<QuadPainter> painter_;
    DrawList previous_;
    Shape previousShape_;
    bool previousValid_ = false;
    std::uint64_t presentedFrames_ = 0;
};

/// In a desktop window:
///
///     SDL_RenderSetLogicalSize(sdlRenderer, frameWidth, frameHeight);   // the window letterboxes the frame
///     auto renderer = mk::SdlRenderer::createOnTarget(sdlRenderer);
///     director->setRenderer(renderer.get());
///     ...                                                          // on SDL_WINDOWEVENT_EXPOSED:
///     renderer->invalidate();
///     ...
///     director->setRenderer(nullptr);                              // before the SDL renderer goes
///
/// Headless, a screenshot when a script asks:
///
///     auto offscreen = mk::SdlRenderer::createOffscreen();
///     std::string error;
///     if (!offscreen->saveScreenshot("shot.png", error)) { ... }
///
/// A screenshot on a target reads the target back (SDL_RenderReadPixels) after drawing the current
/// frame into it, so it shows exactly what the window shows, at the window's pixel size.

} // namespace mk
