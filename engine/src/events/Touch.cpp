/*
 * Tracks one touch point: all three locations start out equal, and moveTo() keeps the last two
 * while the start stays fixed.
 */
#include "mk/events/Touch.h"

namespace mk {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

Touch::Touch(int id, const Vec2& location)
    : id_(id), location_(location), previousLocation_(location), startLocation_(location) {}

void Touch::moveTo(const Vec2& location) {
    previousLocation_ = location_;
    location_ = location;
}

} // namespace mk
