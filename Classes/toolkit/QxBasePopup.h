#pragma once

#include "mk/base/Color.h"
#include "mk/base/Vec2.h"
#include "mk/nodes/Layer.h"

#include <functional>
#include <string>

namespace mk {
class Button;
class LayerColor;
} // namespace mk

/// The base of every dialog: a full-screen coloured back layer (in the game always darkened), a popup
/// picture on it that opens with an animation, an optional close button with its sound, and a close
/// listener told when the animated close has ended.
///
/// Parts are found by tag: the back layer is the popup's child 300, the picture the back layer's
/// child 301, the close button the picture's child 302. A popup is built hidden, opened with
/// `startShowPopup()`, and ends by `startClosePopup()` (animated, listener called) or `closePopup()`
/// (at once, no listener); either way it removes itself from its parent.
class QxBasePopup : public mk::Layer {
public:
    /// Whether touches below the popup are blocked.
    enum class ModalType {
        /// Touches pass on to what lies below.
        NONE = 0,
        /// Every touch that reaches the popup is taken, so nothing below hears it.
        MODAL = 1,
    };
    /// How the popup picture comes on screen.
    enum class ShowType {
        /// It grows in place at the screen centre.
        CENTER = 0,
        /// It drops in from above the screen.
        TOP = 1,
    };
    using CloseListener = std::function<void(QxBasePopup* sender)>;

    static constexpr int TAG_BACK_LAYER = 300;
    static constexpr int TAG_POPUP = 301;
    static constexpr int TAG_CLOSE_BUTTON = 302;

    /// An empty popup; `MODAL` blocks the touches below from now on (autoreleased).
    static QxBasePopup* create(ModalType modalType);
    /// Second phase of creation.
    virtual bool initWithModalType(ModalType modalType);

    virtual ModalType getModalType() const { return modalType_; }
    virtual void setModalType(ModalType modalType) { modalType_ = modalType; }
    virtual ShowType getShowType() const { return showType_; }
    virtual void setShowType(ShowType showType) { showType_ = showType; }

    /// Adds the back layer: `colour` over the visible size, hidden until the popup opens. Returns it.
    mk::LayerColor* setBackLayerColor(const mk::Color4B& colour);
    /// Adds the popup picture (a cached frame when `fromFrame`, else an image file) to the back layer,
    /// hidden, placed for `showType`: at the visible centre at scale 0.1, or for `TOP` above the screen.
    void setPopup(const std::string& file, bool fromFrame, ShowType showType);
    /// The popup picture, or null before `setPopup`.
    mk::Node* getPopup() const;
    /// The close button, or null when there is none.
    mk::Button* getCloseButton() const;
    /// Adds a close button (frames `normal`, `pressed`) at `pos` on the popup picture; a tap on it
    /// starts the animated close. Needs the picture; returns the button, or null without one.
    mk::Button* setCloseButton(const mk::Vec2& pos, const std::string& normal, const std::string& pressed);

    /// The sound played when the animated close starts; empty for none.
    void setClosetButtonSE(const std::string& file) { closeSound_ = file; }
    /// Sets the listener told once the animated close has ended (a later call replaces it).
    void addCloseEventListener(CloseListener listener) { closeListener_ = std::move(listener); }

    /// Shows the popup with the opening of its show type; `endShowPopup()` follows.
    void startShowPopup();
    /// The animated close: the close sound, the picture shrinking in 0.2 s, then the listener and
    /// `endClosePopup()`. Ignored while a close is already under way.
    void startClosePopup();
    /// Closes at once: hides the popup and removes it from its parent; the listener is not told.
    void closePopup();
    /// Hides the back layer and the picture.
    void hidePopup();

    /// Called when the opening animation has ended (the base does nothing).
    virtual void endShowPopup();
    /// Called at the very end of the animated close (the base removes the popup from its parent).
    virtual void endClosePopup();

protected:
    QxBasePopup() = default;

    /// The back layer, or null before `setBackLayerColor`.
    mk::LayerColor* getBackLayer() const;
    /// Hides the picture and lets the listener and `endClosePopup()` know (the end of the close).
    void endClosePopupPre();

private:
    ModalType modalType_ = ModalType::NONE;
    ShowType showType_ = ShowType::CENTER;
    std::string closeSound_;
    CloseListener closeListener_;
    bool closing_ = false;
};

// Usage: a tutorial page that drops in and tells the screen when it has gone.
//
//     auto* popup = QxBasePopup::create(QxBasePopup::ModalType::MODAL);
//     popup->setBackLayerColor(mk::Color4B{0, 0, 0, 150});
//     popup->setPopup("pop_manual01.png", true, QxBasePopup::ShowType::TOP);
//     popup->setCloseButton(mk::Vec2(560, 700), "btn_close01.png", "btn_close02.png");
//     popup->addCloseEventListener([this](QxBasePopup*) { resumeGame(); });
//     addChild(popup, 100);
//     popup->startShowPopup();
//
// Both show types close by shrinking in place. The popup keeps itself alive until its close has
// ended, so a listener may remove it or its parent.
