#pragma once

#include "mk/nodes/Layer.h"

namespace mk {

/// A layer filled with one colour; its alpha is the node's opacity. Its colour and opacity are its own:
/// children on a dimmed back layer (a popup on its shade) are drawn as they are.
class LayerColor : public Layer {
public:
    /// Covering the design resolution.
    static LayerColor* create(const Color4B& color);
    /// Of the given size.
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(DrawList& list) override;

protected:
    LayerColor() = default;
};

} // namespace mk
