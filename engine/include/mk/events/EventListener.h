#pragma once

#include "mk/base/Ref.h"

namespace mk {

class Node;

/// The common part of every listener: what it listens to, whether it is switched on, and where it
/// is registered (a node's place in the scene, or a fixed priority).
///
/// A listener belongs to one dispatcher registration at a time; the dispatcher retains it while registered.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return type_; }
    /// A disabled listener is passed over.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The node whose place in the scene orders this listener, or null for a fixed-priority one.
    Node* getSceneGraphNode() const { return node_; }
    /// The fixed priority (0 for scene-graph listeners).
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0;
};

} // namespace mk
