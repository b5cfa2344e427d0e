#pragma once

#include "pullout/TCumberBase.h"

/// The bow and arrow on one side of the course: after a drawn pause the bow is drawn for 1 s and
/// the arrow flies 650 across and 310 down, for ever. The arrow collides, tilted.
class TCumberArrow : public TCumberBase {
public:
    static constexpr int TAG_BOW = 2;

    /// A bow at a drawn height on the right (`fromRight`) or the left side (autoreleased).
    static TCumberArrow* create(bool fromRight);
    bool init(bool fromRight);
    using TCumberBase::init;

    /// The bow, at a drawn height.
    void initBow();
    /// The arrow, nocked on the bow.
    void initArrow();

    /// Starts the endless cycle, whatever `loop` is: the arrow back on the bow, a pause, a shot.
    void move(bool loop) override;
    /// Draws the bow for 1 s, then looses the arrow.
    void bowAction();
    /// Shows the bow drawn (`drawn`) or at rest.
    void repleceBow(bool drawn);
    /// The arrow's flight.
    void moveArrow();

    bool isFromRight() const { return fromRight; }
    const mk::Vec2& getArrowStart() const { return arrowStart; }

protected:
    TCumberArrow() = default;

    bool fromRight = false;
    mk::Vec2 arrowStart;
};

// The pauses run on this node, not on the arrow: `stop` ends a flight, but a pause under way still
// leads to the next shot.
