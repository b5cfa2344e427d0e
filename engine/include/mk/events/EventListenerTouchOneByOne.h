#pragma once

#include "mk/events/EventListener.h"

#include <functional>

namespace mk {

class Event;
class Touch;

/// Listens to single touches: a listener takes a touch by answering true when it begins, and only
/// then hears its moves, end or cancel.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();

    /// Whether to take the touch; an empty callback never takes it.
    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

    /// A swallowing listener that takes a touch keeps it from every listener behind it.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallowTouches_ = false;
};

} // namespace mk
