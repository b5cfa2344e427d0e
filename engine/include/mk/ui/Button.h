#pragma once

#include "mk/base/Color.h"
#include "mk/base/RefPtr.h"
#include "mk/caches/SpriteFrame.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Node.h"
#include "mk/ui/TextureResType.h"
#include "mk/ui/TouchEventType.h"

#include <functional>
#include <string>

namespace mk {

class Label;
class ScrollView;
class Sprite;
class Touch;

/// A picture that can be pressed: normal, pressed and disabled pictures, an optional title, and a
/// listener told about every phase of a touch on it.
///
/// The button takes (and swallows) a touch that begins inside its rectangle, through its world
/// transform and inside any clipping ancestor. Its content size is its normal picture's size.
class Button : public Node {
public:
    using TouchListener = std::function<void(Ref* sender, TouchEventType type)>;

    /// A button without pictures (autoreleased).
    static Button* create();
    /// A button with these pictures; an empty name loads nothing.
    static Button* create(const std::string& normal, const std::string& pressed = std::string(),
                          const std::string& disabled = std::string(),
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    ~Button() override;

    // Pictures (a name that cannot be found logs "missing content: <name>" and loads nothing) ----

    /// Loads the three pictures; an empty name leaves that picture as it is.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    /// The picture shown normally; it sets the button's size.
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    /// The picture shown while pressed or highlighted (without one, the normal picture).
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    /// The picture shown while disabled or not bright (without one, the normal picture).
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    /// The frame on show now, or null.
    SpriteFrame* getShownFrame() const;

    // State -------------------------------------------------------------------------------------

    /// A disabled button shows its disabled picture and takes no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// A button that is not bright shows its disabled picture but still takes touches.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    /// A highlighted button shows its pressed picture without being touched.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    /// Whether a finger holds the button down now.
    bool isPressed() const { return pressed_; }

    /// Sets the touch listener (a later call replaces it). It may remove the button.
    void addTouchEventListener(TouchListener listener) { touchListener_ = std::move(listener); }

    // Title (a label child centred on the button, made when first needed) -----------------------

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    /// A font file of the content folder when one of that name exists, else a system font name.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return titleColor_; }
    /// The title label, or null when no title was set.
    Label* getTitleLabel() const { return title_; }

protected:
    Button() = default;

private:
    SpriteFrame* loadFrame(const std::string& name, TextureResType type) const;
    void updatePicture();
    Label* ensureTitle();
    void centreTitle();
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, bool cancelled);
    void notify(TouchEventType type);

    RefPtr<SpriteFrame> normal_;
    RefPtr<SpriteFrame> pressedFrame_;
    RefPtr<SpriteFrame> disabled_;
    Sprite* picture_ = nullptr;
    Label* title_ = nullptr;
    std::string titleFontName_;
    float titleFontSize_ = 14.0f;
    Color3B titleColor_;

    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;

    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchListener touchListener_;
    /// The scroll view the current touch is shared with, and whether it has turned into its drag.
    RefPtr<ScrollView> scroller_;
    bool lostToScroll_ = false;
};

/// Usage:
///
///     auto* ok = Button::create("btn_ok.png", "", "", TextureResType::PLIST);
///     ok->setPosition(165, 218);
///     ok->addTouchEventListener([](Ref*, TouchEventType type) {
///         if (type == TouchEventType::ENDED) { leave(); }
///     });
///
/// A touch that began on the button belongs to it until the finger lifts: ENDED when lifted inside,
/// CANCELED when lifted outside. Inside a scroll view, a touch that becomes a drag scrolls the view
/// and ends as CANCELED. The pictures are drawn by an internal sprite child at the lowest z.

} // namespace mk
