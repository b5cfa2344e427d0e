#pragma once

#include "mk/base/RefPtr.h"
#include "mk/events/EventListener.h"
#include "mk/events/Touch.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mk {

class Event;
class EventCustom;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Node;

/// Hands events to listeners in priority order.
///
/// Order: fixed priorities below zero (ascending), then the scene-graph listeners front-most node
/// first (the reverse of drawing order, global z above all), then fixed priorities above zero
/// (ascending). A scene-graph listener is passed over while its node is not running; for touches also
/// while the node or any ancestor is hidden. Listeners may be added and removed from inside a callback:
/// a removed listener is not called again, an added one hears the next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener`, ordered by `node`'s place in the scene. It is removed when the node is
    /// destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers `listener` at a fixed priority other than 0 (0 belongs to the scene graph and is refused).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Registers a custom listener for `eventName` at fixed priority 1 and returns it (borrowed).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    /// Removes every listener registered for `node`.
    void removeEventListenersForTarget(const Node* node);
    /// Removes every custom listener of `eventName`.
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    /// Hands a keyboard or custom event to its listeners.
    void dispatchEvent(Event* event);
    /// Raises the custom event `eventName` with `userData` (borrowed for the call).
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    /// Hands one phase of a touch to the touch listeners. A touch that began without any listener
    /// taking it is dropped until it begins again.
    void dispatchTouch(TouchPhase phase, Touch* touch);

private:
    using Listeners = std::vector<RefPtr<EventListener>>;

    void registerListener(EventListener* listener, Node* node, int priority);
    void unregister(std::size_t index);
    Listeners orderedListeners(EventListener::Type type, bool touch) const;
    bool reachable(const EventListener& listener, bool touch) const;
    void beginTouch(Touch* touch);
    void continueTouch(TouchPhase phase, Touch* touch);

    Listeners listeners_;
    std::map<int, Listeners> claims_;
    unsigned long long nextOrder_ = 0;
};

/// A button-like node taking taps:
///
///     auto* listener = EventListenerTouchOneByOne::create();
///     listener->setSwallowTouches(true);
///     listener->onTouchBegan = [this](Touch* t, Event*) {
///         return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(t->getLocation()));
///     };
///     listener->onTouchEnded = [this](Touch*, Event*) { press(); };
///     Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

} // namespace mk
