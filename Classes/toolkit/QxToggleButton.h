#pragma once

#include "mk/base/Vec2.h"
#include "mk/nodes/Layer.h"
#include "mk/ui/TextureResType.h"

#include <functional>
#include <string>

namespace mk {
class Button;
} // namespace mk

/// An on/off switch made of one button: on shows the button bright and highlighted (its pressed
/// picture), off neither (its disabled picture). A tap flips it; the change listener hears every
/// change. A new switch is on.
class QxToggleButton : public mk::Layer {
public:
    using ChangeListener = std::function<void(QxToggleButton* sender, bool on)>;

    static constexpr int TAG_BUTTON = 10;

    /// A switch whose button has these pictures (each only when its name is not empty) at `pos`
    /// (autoreleased).
    static QxToggleButton* create(const mk::Vec2& pos, mk::TextureResType type, const std::string& normal,
                                  const std::string& pressed, const std::string& disabled);

    /// Flips the state, shows it and tells the listener.
    void setOnOff();
    /// Sets the state to `on`; only a real change shows it and tells the listener.
    void setForceOnOff(bool on);
    /// Sets the change listener (a later call replaces it).
    void addTouchEventListener(ChangeListener listener) { listener_ = std::move(listener); }
    bool isOn() const { return on_; }
    /// The button that shows the state.
    mk::Button* getButton() const;

protected:
    QxToggleButton() = default;
    bool initWithButton(const mk::Vec2& pos, mk::TextureResType type, const std::string& normal,
                        const std::string& pressed, const std::string& disabled);

private:
    bool on_ = true;
    ChangeListener listener_;
};
