#pragma once

namespace mk {

class DrawList;

/// What a drawing backend provides: it turns a frame's quads into pixels.
///
/// The director asks `wantsFrame()` once per frame and, when true, builds the scene's draw list and
/// passes it to `render`. Positions are in design units; the backend maps them into its frame with
/// the director's `designToFrame` (or its scale and visible origin).
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Whether this frame should be drawn (a window: yes; a headless surface: only when a picture is wanted).
    virtual bool wantsFrame() const = 0;
    /// Draws the quads in order (each run of one texture may go in one call).
    virtual void render(const DrawList& list) = 0;
};

} // namespace mk
