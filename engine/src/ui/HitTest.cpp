/*
 * Tests a world point against a node's own box and against each clipping ancestor's region,
 * converting the point into the tested node's space each time.
 */
#include "HitTest.h"

#include "mk/nodes/ClippingRectangleNode.h"
#include "mk/ui/ScrollView.h"

namespace mk {

bool HitTest::isInsideNode(const Node* node, const Vec2& worldPoint) {
    const Size& size = node->getContentSize();
    return Rect(Vec2(), size).containsPoint(node->convertToNodeSpace(worldPoint));
}

bool HitTest::isInsideClips(const Node* node, const Vec2& worldPoint) {
    // Starts at the parent, so a scroll view's own clipping does not count against itself; one
    // failing ancestor settles it.
    for (const Node* up = node->getParent(); up; up = up->getParent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(up)) {
            if (view->isClippingEnabled() && !isInsideNode(view, worldPoint)) {
                return false;
            }
        } else if (auto* clip = dynamic_cast<const ClippingRectangleNode*>(up)) {
            if (clip->isClippingEnabled() &&
                !clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(worldPoint))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace mk
