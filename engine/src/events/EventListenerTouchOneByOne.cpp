/*
 * Creates one-by-one touch listeners, autoreleased before return; without an onTouchBegan callback
 * the dispatcher skips them.
 */
#include "mk/events/EventListenerTouchOneByOne.h"

namespace mk {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

} // namespace mk
