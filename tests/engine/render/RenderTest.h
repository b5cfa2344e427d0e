#pragma once

// Scenes drawn with the real SDL software renderer and read back from the PNG files they make.

#include "mk_test/HeadlessTest.h"

#include "mk/base/Color.h"
#include "mk/director/Director.h"
#include "sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace mk {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace mk

namespace render_test {

constexpr mk::Color4B RED{255, 0, 0, 255};
constexpr mk::Color4B GREEN{0, 255, 0, 255};
constexpr mk::Color4B BLUE{0, 0, 255, 255};
constexpr mk::Color4B WHITE{255, 255, 255, 255};
constexpr mk::Color4B BLACK{0, 0, 0, 255};

/// A PNG file read back, pixel by pixel.
class Picture {
public:
    explicit Picture(const std::string& path) : surface_(load(path), SDL_FreeSurface) {}
    bool isLoaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }

    /// The pixel at column x, row y (top row 0); transparent black outside.
    mk::Color4B at(int x, int y) const {
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
            return mk::Color4B{0, 0, 0, 0};
        }
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return mk::Color4B{p[0], p[1], p[2], p[3]};
    }
    /// The pixel that a design point lands in, through the director's screen fit.
    mk::Color4B atDesign(float x, float y) const {
        mk::Vec2 frame = mk::Director::getInstance()->designToFrame(mk::Vec2(x, y));
        return at(int(std::floor(frame.x)), int(std::floor(frame.y)));
    }

private:
    static SDL_Surface* load(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            return nullptr;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
};

/// One coloured rectangle of a test picture, in pixels from the top left.
struct Patch {
    int x, y, w, h;
    mk::Color4B color;
};

class RenderTest : public mk_test::HeadlessTest {
protected:
    /// Writes a PNG of `width` x `height` pixels, transparent but for `patches` (later ones on top).
    std::string writePicture(const std::string& name, int width, int height,
                             const std::vector<Patch>& patches) {
        std::string path = contentDir() + name;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, 0);
        for (const Patch& patch : patches) {
            SDL_Rect rect{patch.x, patch.y, patch.w, patch.h};
            SDL_FillRect(
                surface, &rect,
                SDL_MapRGBA(surface->format, patch.color.r, patch.color.g, patch.color.b, patch.color.a));
        }
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return path;
    }

    /// The running scene as the headless screenshot draws it.
    Picture shoot() {
        auto renderer = mk::SdlRenderer::createOffscreen();
        std::string path = writableDir() + "shot" + std::to_string(++shots_) + ".png";
        std::string error;
        EXPECT_TRUE(renderer->saveScreenshot(path, error)) << error;
        return Picture(path);
    }

private:
    int shots_ = 0;
};

/// Whether two colours agree within `tolerance` on every channel.
inline ::testing::AssertionResult near(const mk::Color4B& actual, const mk::Color4B& expected,
                                       int tolerance = 2) {
    int channels[][2] = {
        {actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}};
    for (auto& c : channels) {
        if (std::abs(c[0] - c[1]) > tolerance) {
            return ::testing::AssertionFailure() << actual << " is not " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace render_test
