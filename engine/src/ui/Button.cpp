/*
 * Provides a button that shows a normal, pressed or disabled frame through one child sprite, with
 * an optional title label. Loaders and state setters change fields and then call updatePicture,
 * which chooses the frame. Touches pass from touchBegan through touchMoved to touchEnded, which
 * report to the touch listener. A scroll view above the button is told of the same touch and can
 * take it over, after which the button ends it as cancelled.
 */
#include "mk/ui/Button.h"

#include "HitTest.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "mk/ui/ScrollView.h"

#include <limits>

namespace mk {

namespace {

/// The tint of a normal picture standing in for a missing disabled one.

} // namespace

Button* Button::create() {
    return mk::createInitialised(new Button());
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    if (button) {
        button->loadTextures(normal, pressed, disabled, type);
    }
    return button;
}

Button::~Button() = default;

bool Button::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    picture_ = Sprite::create();
    // updatePicture works out the position of the picture's corner, so the anchor must be at zero.
    picture_->setAnchorPoint(Vec2());
    // The lowest possible order keeps the picture behind the title and other children.
    addChild(picture_, std::numeric_limits<int>::min());

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch, false); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { touchEnded(touch, true); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                          this);
    return true;
}

// For PLIST the name is looked up in the frame cache; otherwise it is an image file, used whole as
// one frame. Null means no texture was obtained, and the loaders then keep the frame they had.
SpriteFrame* Button::loadFrame(const std::string& name, TextureResType type) const {
    if (type == TextureResType::PLIST) {
        return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(name);
    return texture ? SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())) : nullptr;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (name.empty()) {
        return;
    }
    if (SpriteFrame* frame = loadFrame(name, type)) {
        normal_ = frame;
        // The normal frame alone sets the button's size. This must happen before the two calls
        // below, which centre the title and the picture by that size.
        setContentSize(frame->getOriginalSize());
        centreTitle();
        updatePicture();
    }
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (name.empty()) {
        return;
    }
    if (SpriteFrame* frame = loadFrame(name, type)) {
        pressedFrame_ = frame;
        updatePicture();
    }
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (name.empty()) {
        return;
    }
    if (SpriteFrame* frame = loadFrame(name, type)) {
        disabled_ = frame;
        updatePicture();
    }
}

// A hidden sprite still holds its last frame, so visibility decides whether anything counts as
// shown.
SpriteFrame* Button::getShownFrame() const {
    return picture_->isVisible() ? picture_->getSpriteFrame() : nullptr;
}

void Button::updatePicture() {
    // Without a disabled picture a disabled button keeps its normal look: the game disables its
    // buttons during animations and they must not flicker grey.
    SpriteFrame* frame = normal_.get();
    // Being disabled or not bright takes precedence over being pressed or highlighted.
    if (!enabled_ || !bright_) {
        if (disabled_) {
            frame = disabled_.get();
        }
    } else if ((highlighted_ || pressed_) && pressedFrame_) {
        frame = pressedFrame_.get();
    }
    picture_->setVisible(frame != nullptr);
    if (frame) {
        picture_->setSpriteFrame(frame);
        // A pressed or disabled picture of another size stays centred on the button.
        const Size& size = getContentSize();
        const Size& own = frame->getOriginalSize();
        // On a 100x40 button, a pressed picture of 90x36 is placed at (5, 2); a larger picture
        // gets a negative position and juts out equally on both sides.
        picture_->setPosition((size.width - own.width) / 2, (size.height - own.height) / 2);
    }
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Disabling during a touch releases the pressed look, so it does not come back when the
        // button is enabled again.
        pressed_ = false;
    }
    updatePicture();
}

// Affects the look alone; whether a touch is accepted depends on enabled_.
void Button::setBright(bool bright) {
    bright_ = bright;
    updatePicture();
}

// Shows the pressed picture without a touch, as long as the button is enabled and bright.
void Button::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updatePicture();
}

// The label is made on first need, so a button without a title has none. It starts with the stored
// size and colour.
Label* Button::ensureTitle() {
    if (!title_) {
        title_ = Label::createWithSystemFont("", "Helvetica", titleFontSize_);
        title_->setTextColor(Color4B{titleColor_.r, titleColor_.g, titleColor_.b, 255});
        addChild(title_, 0);
        centreTitle();
    }
    return title_;
}

void Button::centreTitle() {
    if (title_) {
        title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
}

void Button::setTitleText(const std::string& text) {
    ensureTitle()->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontName) {
    titleFontName_ = fontName;
    // A name that exists as a file is taken as a TTF font, any other as a system font.
    if (FileUtils::getInstance().isFileExist(fontName)) {
        ensureTitle()->setTTFFont(fontName);
    } else {
        ensureTitle()->setSystemFontName(fontName);
    }
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    ensureTitle()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    ensureTitle()->setTextColor(Color4B{color.r, color.g, color.b, 255});
}

bool Button::touchBegan(Touch* touch) {
    // A refused touch leaves the button's state unchanged.
    if (!enabled_ || !HitTest::hits(this, touch->getLocation())) {
        return false;
    }
    // The listener may remove the button, so this reference keeps it valid until the method
    // returns. The move and end handlers do the same.
    RefPtr<Button> keepAlive(this);
    pressed_ = true;
    lostToScroll_ = false;
    updatePicture();
    scroller_ = nullptr;
    // Finds the nearest scroll view among the ancestors and keeps it for the rest of this touch.
    for (Node* up = getParent(); up && !scroller_; up = up->getParent()) {
        scroller_ = dynamic_cast<ScrollView*>(up);
    }
    if (scroller_) {
        scroller_->interceptTouch(TouchPhase::BEGAN, this, touch);
    }
    notify(TouchEventType::BEGAN);
    return true;
}

void Button::touchMoved(Touch* touch) {
    RefPtr<Button> keepAlive(this);
    if (scroller_ && scroller_->interceptTouch(TouchPhase::MOVED, this, touch)) {
        // Stays set until the next touch begins, so moving back over the button neither presses it
        // again nor lets the touch end as ENDED.
        lostToScroll_ = true;
    }
    // Sliding off the button releases it and sliding back presses it again, unless the scroll view
    // has taken the touch.
    pressed_ = !lostToScroll_ && enabled_ && HitTest::hits(this, touch->getLocation());
    updatePicture();
    notify(TouchEventType::MOVED);
}

void Button::touchEnded(Touch* touch, bool cancelled) {
    RefPtr<Button> keepAlive(this);
    // The local reference keeps the scroll view valid while the listener runs, as it is still told
    // of the end afterwards.
    RefPtr<ScrollView> scroller = std::move(scroller_);
    // ENDED means the touch was lifted on the button; lifting outside, cancelling or losing it to
    // scrolling gives CANCELED.
    bool inside = !cancelled && !lostToScroll_ && HitTest::hits(this, touch->getLocation());
    pressed_ = false;
    updatePicture();
    notify(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    if (scroller) {
        scroller->interceptTouch(cancelled ? TouchPhase::CANCELLED : TouchPhase::ENDED, this, touch);
    }
}

void Button::notify(TouchEventType type) {
    if (touchListener_) {
        // A copy: the listener may replace itself or remove the button.
        TouchListener listener = touchListener_;
        listener(this, type);
    }
}

} // namespace mk
