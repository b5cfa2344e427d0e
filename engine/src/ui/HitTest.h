#pragma once

#include "mk/base/Vec2.h"

namespace mk {

class Node;

/// Whether a finger is on a widget: inside its own rectangle and inside every clipping ancestor, so
/// that a button scrolled out of its list cannot be pressed.
class HitTest {
public:
    /// Whether `worldPoint` lies in the node's content box, through its world transform.
    static bool isInsideNode(const Node* node, const Vec2& worldPoint);
    /// Whether `worldPoint` lies inside the shown region of every clipping ancestor of `node`.
    static bool isInsideClips(const Node* node, const Vec2& worldPoint);
    /// Both.
    static bool hits(const Node* node, const Vec2& worldPoint) {
        return isInsideNode(node, worldPoint) && isInsideClips(node, worldPoint);
    }
};

} // namespace mk
