#pragma once

#include "mk/nodes/Layer.h"

#include <string>

namespace mk {
class Event;
class Sprite;
class Touch;
} // namespace mk

/// The base of the game's full-screen layers (title, main game, pull-out game, lists, rewards,
/// settings, pain display, background): a full-screen back picture and, when asked for, one-finger
/// touch handling through four virtual handlers that subclasses override.
class QxBaseLayer : public mk::Layer {
public:
    /// An empty layer without touch handling (autoreleased).
    static QxBaseLayer* create();
    bool init() override;

    /// Adds the back picture `file` (a cached frame when `fromFrame`, else an image file) with this z
    /// and tag; from the lower-left corner raised by `offset`, or when `alignTop` hanging from the
    /// top of the visible area lowered by `offset`. Returns it.
    mk::Sprite* setBackLayer(const std::string& file, int tag, int zOrder, bool alignTop, bool fromFrame,
                             float offset);

    /// On: the layer takes touches (front-most first, swallowed) and hands them to the handlers below.
    /// Off changes nothing: a listener once registered stays.
    void setTouchEnabled(bool on);

    /// A finger came down; true takes the touch (the base always takes it).
    virtual bool onTouchBegan(mk::Touch* touch, mk::Event* event);
    /// The taken finger moved (the base does nothing).
    virtual void onTouchMoved(mk::Touch* touch, mk::Event* event);
    /// The taken finger was lifted (the base does nothing).
    virtual void onTouchEnded(mk::Touch* touch, mk::Event* event);
    /// The system took the touch away (the base does nothing).
    virtual void onTouchCancelled(mk::Touch* touch, mk::Event* event);

protected:
    QxBaseLayer() = default;

private:
    bool listening_ = false;
};

// Usage:
//
//     class ConfigLayer : public QxBaseLayer {
//         bool init() override {
//             QxBaseLayer::init();
//             setBackLayer("bg_config.png", 1, 0, false, false, 0);
//             setTouchEnabled(true);
//             return true;
//         }
//         void onTouchEnded(mk::Touch* touch, mk::Event*) override { ... }
//     };
//
// The listener is registered at most once: a second `setTouchEnabled(true)` keeps the first one, so
// no touch reaches the handlers twice.
