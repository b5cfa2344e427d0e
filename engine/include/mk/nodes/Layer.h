#pragma once

#include "mk/nodes/Node.h"

namespace mk {

/// A full-screen grouping node: the base of every screen's root layer and of dialogs.
///
/// A new layer covers the design resolution and has its anchor at the lower left.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

} // namespace mk
