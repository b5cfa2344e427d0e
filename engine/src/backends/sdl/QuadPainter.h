#pragma once

#include "FrameMapping.h"

#include "mk/base/Color.h"

#include <SDL.h>
#include <cstddef>
#include <vector>

namespace mk {

class DrawList;
struct DrawQuad;

/// Draws a frame's quads into one SDL renderer: runs of quads that share a texture and a clip go
/// to SDL in one call, each with its corners already in the picture's pixels.
class QuadPainter {
public:
    /// Draws into `renderer` (borrowed; it must outlive the painter).
    explicit QuadPainter(SDL_Renderer* renderer);

    /// Fills the whole picture with `color`, bars included.
    void clear(const Color4B& color);
    /// Draws `list` over what is there, in order, nothing outside the mapping's viewport.
    void paint(const DrawList& list, const FrameMapping& mapping);
    /// The number of pictures the renderer holds an upload of.
    std::size_t uploadedTextureCount() const;

private:
    void paintRun(const DrawQuad* first, const DrawQuad* end, const FrameMapping& mapping);
    void paintQuad(const DrawQuad& quad, SDL_Texture* texture, const FrameMapping& mapping);
    void addQuad(const DrawQuad& quad, const FrameMapping& mapping);
    void flush(SDL_Texture* texture);
    void paintTurned(const DrawQuad& quad, SDL_Texture* texture, const FrameMapping& mapping);

    SDL_Renderer* renderer_;
    /// Whether SDL's software renderer draws: it needs quads showing a quarter-turned part of their
    /// texture one triangle at a time, and big textured triangles cut into smaller ones.
    bool software_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace mk
