/*
 * Creates keyboard listeners, autoreleased before they are returned; their callbacks are set
 * afterwards.
 */
#include "mk/events/EventListenerKeyboard.h"

namespace mk {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

} // namespace mk
