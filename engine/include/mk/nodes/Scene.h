#pragma once

#include "mk/nodes/Node.h"

namespace mk {

/// The root of what is on screen; the director runs one at a time from its scene stack.
///
/// A new scene covers the design resolution and has its anchor at the lower left.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace mk
