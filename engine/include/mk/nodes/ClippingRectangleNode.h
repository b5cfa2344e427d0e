#pragma once

#include "mk/nodes/Node.h"

namespace mk {

/// Shows its children only inside a rectangle of its own node space.
///
/// The clip is axis-aligned on screen: under a rotated ancestor it is the rectangle enclosing the
/// turned region. Children keep their full size for everything but drawing (bounding boxes, touches).
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { clippingRegion_ = region; }
    const Rect& getClippingRegion() const { return clippingRegion_; }
    /// Off: children draw unclipped.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(DrawList& list) override;

protected:
    ClippingRectangleNode() = default;

private:
    Rect clippingRegion_;
    bool clippingEnabled_ = true;
};

} // namespace mk
