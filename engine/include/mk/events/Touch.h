#pragma once

#include "mk/base/Ref.h"
#include "mk/base/Vec2.h"

namespace mk {

/// The stage of a finger's contact with the screen.
enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

/// One finger on the screen, in design units (origin lower left, y up).
///
/// The same object follows the finger from its start to its end; listeners may keep it for that long.
class Touch : public Ref {
public:
    /// A touch with this id starting at `location`.
    static Touch* create(int id, const Vec2& location);

    /// Moves the finger: the current location becomes the previous one.
    void moveTo(const Vec2& location);

    int getId() const { return id_; }
    /// Where the finger is now.
    const Vec2& getLocation() const { return location_; }
    /// Where the finger was at the event before this one.
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    /// Where the finger came down.
    const Vec2& getStartLocation() const { return startLocation_; }
    /// The movement since the previous event.
    Vec2 getDelta() const { return location_ - previousLocation_; }

private:
    Touch(int id, const Vec2& location);

    int id_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

} // namespace mk
