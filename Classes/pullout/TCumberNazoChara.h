#pragma once

#include "mk/base/RefPtr.h"
#include "pullout/TCumberBase.h"

namespace mk {
class RepeatForever;
}

/// The mystery character of member 6's course: one climb from below the course to above it per
/// start, walking as it goes.
class TCumberNazoChara : public TCumberBase {
public:
    /// The character waiting below the course (autoreleased).
    static TCumberNazoChara* create();
    bool init() override;

    /// One climb at a drawn x (10 s, 6 s in the LoveLove area); `loop` is not used.
    void move(bool loop) override;

private:
    TCumberNazoChara() = default;

    mk::RefPtr<mk::RepeatForever> animation_;
};
