/*
 * Keeps the registered event listeners and calls them in priority order. Keyboard and custom
 * events go through dispatchEvent(), which works on a sorted snapshot of the matching listeners.
 * Touches go through dispatchTouch(): listeners whose onTouchBegan returns true are recorded under
 * the touch id in claims_, and later phases of that touch reach only those. Callbacks may add or
 * remove listeners while an event is under way, so the loops run over copies and look at
 * registered_ again before each call.
 */
#include "mk/events/EventDispatcher.h"

#include "mk/base/Log.h"
#include "mk/events/EventCustom.h"
#include "mk/events/EventKeyboard.h"
#include "mk/events/EventListenerCustom.h"
#include "mk/events/EventListenerKeyboard.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Node.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace mk {

namespace {

/// Drawing position of every node below a root: negative z children, the node, the other children.
class DrawOrder {
public:
    // With visibleOnly set, hidden subtrees get no positions; touches use this, while keyboard and
    // custom events count hidden nodes too. Positions are cached, so an instance is good only
    // while the tree stays unchanged.
    explicit DrawOrder(bool visibleOnly) : visibleOnly_(visibleOnly) {}

    /// The node's drawing position, or -1 when it is not drawn (hidden, or below a hidden ancestor).
    long long positionOf(const Node* node) {
        const Node* root = node;
        while (root->getParent()) {
            root = root->getParent();
        }
        // Each tree is walked once, on the first question about one of its nodes. Nodes under
        // different roots share one counter, so a tree walked later gets higher positions.
        if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) {
            roots_.push_back(root);
            walk(root);
        }
        auto found = positions_.find(node);
        return found == positions_.end() ? -1 : found->second;
    }

private:
    void walk(const Node* node) {
        if (visibleOnly_ && !node->isVisible()) {
            return;
        }
        const auto& children = node->getChildren();
        std::size_t i = 0;
        // Only the leading run of negative children goes before the node, which relies on the
        // children being sorted by local z order. With z orders -1, 0, 2 the positions are: first
        // child 0, the node 1, then 2 and 3.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            walk(children[i]);
        }
        positions_[node] = next_++;
        for (; i < children.size(); ++i) {
            walk(children[i]);
        }
    }

    bool visibleOnly_;
    std::vector<const Node*> roots_;
    std::unordered_map<const Node*, long long> positions_;
    long long next_ = 0;
};

// The casts to the custom types are valid only because the type is compared first.
bool listensTo(const EventListener& listener, const Event& event) {
    switch (event.getType()) {
    case Event::Type::TOUCH:
        return listener.getType() == EventListener::Type::TOUCH_ONE_BY_ONE;
    case Event::Type::KEYBOARD:
        return listener.getType() == EventListener::Type::KEYBOARD;
    case Event::Type::CUSTOM:
        return listener.getType() == EventListener::Type::CUSTOM &&
               static_cast<const EventListenerCustom&>(listener).getEventName() ==
                   static_cast<const EventCustom&>(event).getEventName();
    }
    return false;
}

// Handles custom and keyboard events only; touch callbacks are called by beginTouch() and
// continueTouch(). The listener must already have passed listensTo(), since the casts here are
// unchecked.
void deliver(EventListener& listener, Event& event) {
    if (event.getType() == Event::Type::CUSTOM) {
        auto& custom = static_cast<EventListenerCustom&>(listener);
        if (custom.onEvent) {
            custom.onEvent(static_cast<EventCustom*>(&event));
        }
    } else if (event.getType() == Event::Type::KEYBOARD) {
        auto& keyboard = static_cast<EventListenerKeyboard&>(listener);
        auto& key = static_cast<EventKeyboard&>(event);
        const auto& callback = key.isPressed() ? keyboard.onKeyPressed : keyboard.onKeyReleased;
        if (callback) {
            callback(key.getKeyCode(), &event);
        }
    }
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        logTagged(Log::Priority::WARN, "engine", "event listener refused: no node given");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Zero is refused because fixed listeners sort either before the scene graph (negative) or
    // after it (positive), and zero would have no place.
    if (priority == 0) {
        logTagged(Log::Priority::WARN, "engine",
                  "event listener refused: fixed priority 0 belongs to the scene");
        return;
    }
    registerListener(listener, nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 puts the callback after the scene graph listeners and after fixed listeners with
    // negative priorities.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int priority) {
    if (!listener) {
        return;
    }
    // A listener carries its own node, priority and order, so it can hold only one registration at
    // a time.
    if (listener->registered_) {
        logTagged(Log::Priority::WARN, "engine", "event listener refused: it is registered already");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    // The growing number breaks ties in orderedListeners(): among equals, the listener registered
    // first is called first.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::unregister(std::size_t index) {
    // The flag is cleared before the erase, which may drop the last reference. A dispatch still
    // holding the listener in its snapshot sees the flag and skips it.
    listeners_[index]->registered_ = false;
    listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(index));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].get() == listener) {
            unregister(i);
            return;
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // Runs backwards because unregister() erases from the vector and shifts the later entries
    // down.
    for (std::size_t i = listeners_.size(); i-- > 0;) {
        if (listeners_[i]->node_ == node) {
            unregister(i);
        }
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (std::size_t i = listeners_.size(); i-- > 0;) {
        auto& listener = *listeners_[i];
        if (listener.getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom&>(listener).getEventName() == eventName) {
            unregister(i);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    // The flags are cleared first, so that listeners still held elsewhere can be registered again
    // and a running dispatch skips them.
    for (auto& listener : listeners_) {
        listener->registered_ = false;
    }
    listeners_.clear();
    claims_.clear();
}

bool EventDispatcher::reachable(const EventListener& listener, bool touch) const {
    if (!listener.registered_ || !listener.enabled_) {
        return false;
    }
    if (!listener.node_) {
        return true;
    }
    // A scene graph listener needs a running node. For touches the node itself must also be
    // visible; hidden ancestors are caught later, when DrawOrder gives the node no position.
    return listener.node_->isRunning() && !(touch && !listener.node_->isVisible());
}

EventDispatcher::Listeners EventDispatcher::orderedListeners(EventListener::Type type, bool touch) const {
    struct Entry {
        RefPtr<EventListener> listener;
        int band;       // 0: fixed below zero, 1: scene graph, 2: fixed above zero
        float key1;     // priority, or the node's global z
        long long key2; // 0, or the node's drawing position
        unsigned long long order;
    };
    DrawOrder drawOrder(touch);
    std::vector<Entry> entries;
    for (const auto& listener : listeners_) {
        if (listener->getType() != type || !reachable(*listener, touch)) {
            continue;
        }
        if (!listener->node_) {
            int band = listener->fixedPriority_ < 0 ? 0 : 2;
            entries.push_back({listener, band, float(listener->fixedPriority_), 0, listener->order_});
            continue;
        }
        // A negative position means the node, or one of its ancestors, is hidden, so the listener
        // is left out of this touch.
        long long position = drawOrder.positionOf(listener->node_);
        if (position < 0) {
            continue;
        }
        // Front-most first: higher global z, then later drawing position.
        entries.push_back({listener, 1, -listener->node_->getGlobalZOrder(), -position, listener->order_});
    }
    // Compares band first, then priority or negated global z, then negated drawing position, then
    // registration order. Two nodes of global z 0 at positions 3 and 7 get keys -3 and -7, so the
    // one drawn later is called first.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.band, a.key1, a.key2, a.order) < std::tie(b.band, b.key1, b.key2, b.order);
    });
    Listeners ordered;
    for (auto& entry : entries) {
        ordered.push_back(std::move(entry.listener));
    }
    return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
    // Touch events are ignored here, because they need a Touch and the claims kept by
    // dispatchTouch().
    if (!event || event->getType() == Event::Type::TOUCH) {
        return;
    }
    auto type = event->getType() == Event::Type::KEYBOARD ? EventListener::Type::KEYBOARD
                                                          : EventListener::Type::CUSTOM;
    for (auto& listener : orderedListeners(type, false)) {
        // An earlier callback may have removed this listener after the snapshot was taken.
        // Listeners added meanwhile are not in the snapshot and miss this event.
        if (!listener->registered_ || !listensTo(*listener, *event)) {
            continue;
        }
        event->setCurrentTarget(listener->node_);
        deliver(*listener, *event);
        if (event->isStopped()) {
            break;
        }
    }
    // The event belongs to the caller and may outlive the dispatch, so it does not keep pointing
    // at the last target.
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
    if (!touch) {
        return;
    }
    // Holds the touch for the whole dispatch, whatever the callbacks release.
    RefPtr<Touch> keepAlive(touch);
    if (phase == TouchPhase::BEGAN) {
        beginTouch(touch);
    } else {
        continueTouch(phase, touch);
    }
}

void EventDispatcher::beginTouch(Touch* touch) {
    // A touch id may be used again; claims left from an earlier touch with this id must not
    // receive the new one.
    claims_[touch->getId()].clear();
    Event event(Event::Type::TOUCH);
    for (auto& listener : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, true)) {
        auto& one = static_cast<EventListenerTouchOneByOne&>(*listener);
        if (!one.registered_ || !one.onTouchBegan) {
            continue;
        }
        event.setCurrentTarget(one.node_);
        if (one.onTouchBegan(touch, &event)) {
            // The claims map may have been changed by the callback; look the list up again.
            claims_[touch->getId()].push_back(listener);
            if (one.isSwallowTouches()) {
                break;
            }
        }
        // Stopping the event ends the search even when this listener did not claim the touch; the
        // claims recorded so far stay.
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::continueTouch(TouchPhase phase, Touch* touch) {
    auto found = claims_.find(touch->getId());
    if (found == claims_.end()) {
        return;
    }
    // Copied, since the callbacks may change claims_. For an ended or cancelled touch the entry is
    // erased before the callbacks run, so a touch begun inside one with the same id keeps its
    // claims.
    Listeners claimed = found->second;
    if (phase != TouchPhase::MOVED) {
        claims_.erase(found);
    }
    Event event(Event::Type::TOUCH);
    for (auto& listener : claimed) {
        auto& one = static_cast<EventListenerTouchOneByOne&>(*listener);
        // Visibility is not asked about here: a node hidden during a touch still gets its moves
        // and its end. A listener removed, disabled or no longer running is skipped, even for the
        // end of the touch.
        if (!one.registered_ || !one.enabled_ || (one.node_ && !one.node_->isRunning())) {
            continue;
        }
        const auto& callback = phase == TouchPhase::MOVED   ? one.onTouchMoved
                               : phase == TouchPhase::ENDED ? one.onTouchEnded
                                                            : one.onTouchCancelled;
        event.setCurrentTarget(one.node_);
        if (callback) {
            callback(touch, &event);
        }
        if (one.isSwallowTouches() || event.isStopped()) {
            break;
        }
    }
}

} // namespace mk
