#pragma once

#include <SDL.h>
#include <memory>
#include <string>

namespace mk {

/// A picture in memory that SDL's software renderer draws into: what render textures and
/// screenshots without a window draw on. Needs no display.
class SoftwareTarget {
public:
    /// A picture of `width` x `height` pixels (ARGB8888, contents undefined); null with a reason in
    /// `error` for an empty size or when SDL cannot make one.
    static std::unique_ptr<SoftwareTarget> create(int width, int height, std::string& error);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    int width() const { return picture_->w; }
    int height() const { return picture_->h; }
    /// The pixels drawn so far.
    SDL_Surface* picture() const { return picture_; }
    /// The renderer that draws into the picture; anything made with it must go before the target.
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SoftwareTarget(SDL_Surface* picture, SDL_Renderer* renderer) : picture_(picture), renderer_(renderer) {}

    SDL_Surface* picture_;
    SDL_Renderer* renderer_;
};

} // namespace mk
