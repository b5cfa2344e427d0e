#pragma once

#include "mk/nodes/Layer.h"

/// The warning sign of member 6's course that announces the mystery character: hidden in the
/// middle of the screen until it blinks. A child of the pull-out layer; it never collides.
class TCumberWarning : public mk::Layer {
public:
    /// Tag of the sign.
    static constexpr int TAG_WARNING = 10;

    /// The hidden sign (autoreleased).
    static TCumberWarning* create();
    bool init() override;

    /// Blinks 5 times in 4 s, then hides.
    void startBlink();

private:
    TCumberWarning() = default;
};
