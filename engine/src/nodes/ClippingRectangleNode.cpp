/*
 * Draws a subtree inside a clip taken from a rectangle in node space, pushing the clip before the
 * ordinary visit and popping it afterwards; with clipping disabled the visit goes straight
 * through.
 */
#include "mk/nodes/ClippingRectangleNode.h"

#include "mk/director/DrawList.h"

#include <algorithm>

namespace mk {

ClippingRectangleNode* ClippingRectangleNode::create() {
    return create(Rect());
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = new ClippingRectangleNode();
    if (node->init()) {
        node->clippingRegion_ = clippingRegion;
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

void ClippingRectangleNode::visit(DrawList& list) {
    if (!clippingEnabled_) {
        Node::visit(list);
        return;
    }
    const AffineTransform& world = getNodeToWorldTransform();
    const Rect& r = clippingRegion_;
    Vec2 corners[] = {
        world.apply(Vec2(r.getMinX(), r.getMinY())), world.apply(Vec2(r.getMaxX(), r.getMinY())),
        world.apply(Vec2(r.getMinX(), r.getMaxY())), world.apply(Vec2(r.getMaxX(), r.getMaxY()))};
    // The clip is the upright box around the transformed corners, so a rotated node clips more
    // loosely than its rectangle: a 100 by 100 region turned 45 degrees gives about 141 by 141.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    list.pushClip(Rect(minX, minY, maxX - minX, maxY - minY));
    Node::visit(list);
    list.popClip();
}

} // namespace mk
