#pragma once

#include "mk/base/RefPtr.h"
#include "pullout/TCumberFuyuu.h"

namespace mk {
class RepeatForever;
}

/// The bat of member 3's course: drifts like the floater, flapping its wings and facing the way
/// it flies.
class TCumberBat : public TCumberFuyuu {
public:
    /// A bat waiting just off one side (autoreleased).
    static TCumberBat* create();
    bool init() override;

    /// Faces the flight direction and flaps, then crosses like the floater.
    void move(bool loop) override;

private:
    TCumberBat() = default;

    mk::RefPtr<mk::RepeatForever> animation_;
};
