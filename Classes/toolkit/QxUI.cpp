/*
 * Creates sprites, labels, colour layers and buttons with position and style already applied, and
 * leaves adding them to a parent to the caller. The button helpers are layered: those with a fixed
 * picture go through namedButton, those with a title through createButtonWithText, and both end in
 * createButton. The toggle button takes a detour through QxToggleButton, which calls createButton
 * for its inner button. onTapEnded can then attach an action to a finished button.
 */
#include "toolkit/QxUI.h"

#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "toolkit/QxToggleButton.h"

namespace {

// Shared by the fixed-picture buttons below. The empty names mean that the button gets no picture
// of its own for the pressed and disabled states.
mk::Button* namedButton(const mk::Vec2& pos, const char* picture) {
    return QxUI::createButton(pos, mk::TextureResType::PLIST, picture, "", "");
}

} // namespace

mk::Sprite* QxUI::createSprite(const std::string& name, const mk::Vec2& pos, const mk::Vec2& anchor) {
    // A cached sprite frame wins over an image file of the same name; only a name unknown to the
    // cache is treated as a file.
    mk::Sprite* sprite = mk::SpriteFrameCache::getInstance().hasSpriteFrame(name)
                             ? mk::Sprite::createWithSpriteFrameName(name)
                             : mk::Sprite::create(name);
    sprite->setPosition(pos);
    sprite->setAnchorPoint(anchor);
    return sprite;
}

mk::Label* QxUI::createLabel(const std::string& text, const mk::Vec2& pos, float fontSize,
                             const char* fontName, const mk::Color3B& colour, const mk::Vec2& anchor,
                             const mk::Size& dimensions, mk::TextHAlignment hAlignment,
                             mk::TextVAlignment vAlignment) {
    // A std::string must not be built from a null pointer, so a null font name becomes an empty
    // one.
    std::string font = fontName ? fontName : "";
    mk::Label* label =
        mk::FileUtils::getInstance().isFileExist(font)
            ? mk::Label::createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment)
            : mk::Label::createWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment);
    label->setPosition(pos);
    label->setAnchorPoint(anchor);
    // The colour parameter has no alpha, so the text is made fully opaque here.
    label->setTextColor(mk::Color4B{colour.r, colour.g, colour.b, 255});
    return label;
}

mk::LayerColor* QxUI::createColorLayerFull(const mk::Color4B& colour) {
    // The size is taken once, at creation; the layer does not follow a later change of the visible
    // size.
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    mk::LayerColor* layer = mk::LayerColor::create(colour, visible.width, visible.height);
    // Anchor and position are both zero, so the layer's lower left corner lies on its parent's
    // origin.
    layer->setAnchorPoint(mk::Vec2(0, 0));
    layer->setPosition(0, 0);
    return layer;
}

mk::Button* QxUI::createButton(const mk::Vec2& pos, mk::TextureResType type, const std::string& normal,
                               const std::string& pressed, const std::string& disabled) {
    // One type applies to all three names, so a button cannot mix cached frames and image files.
    mk::Button* button = mk::Button::create(normal, pressed, disabled, type);
    button->setPosition(pos);
    return button;
}

mk::Button* QxUI::createButtonWithText(const mk::Vec2& pos, mk::TextureResType type,
                                       const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, const std::string& title,
                                       const std::string& fontName, float fontSize,
                                       const mk::Color3B& colour) {
    mk::Button* button = createButton(pos, type, normal, pressed, disabled);
    // An empty title or font name leaves the button's own setting alone, while colour and size are
    // set in either case. QxMsgbox relies on this for a button that has no label.
    if (!title.empty()) {
        button->setTitleText(title);
    }
    if (!fontName.empty()) {
        button->setTitleFontName(fontName);
    }
    button->setTitleColor(colour);
    button->setTitleFontSize(fontSize);
    return button;
}

mk::Button* QxUI::createButtonPlistWithText(const mk::Vec2& pos, const std::string& normal,
                                            const std::string& pressed, const std::string& disabled,
                                            const std::string& title, const std::string& fontName,
                                            float fontSize, const mk::Color3B& colour) {
    // Fixes the type to PLIST, so all three picture names must be sprite frame names, not image
    // files.
    return createButtonWithText(pos, mk::TextureResType::PLIST, normal, pressed, disabled, title, fontName,
                                fontSize, colour);
}

mk::Button* QxUI::createButtonClosePopup(const mk::Vec2& pos, const std::string& normal,
                                         const std::string& pressed) {
    // The pressed picture is passed twice, so a disabled close button looks the same as a pressed
    // one.
    return createButton(pos, mk::TextureResType::PLIST, normal, pressed, pressed);
}

QxToggleButton* QxUI::createToggleButtonConfig(const mk::Vec2& pos) {
    // The switch shows "on" as bright and highlighted and "off" through the disabled picture. The
    // first picture therefore fills both the normal and the pressed place, and the second one
    // stands for off.
    return QxToggleButton::create(pos, mk::TextureResType::PLIST, "btn_onoff01.png", "btn_onoff01.png",
                                  "btn_onoff02.png");
}

// In this group the number in the method name is the one in the picture name, here 001 for 01.
mk::Button* QxUI::createButtonMenugeFukidashi001(const mk::Vec2& pos) {
    return namedButton(pos, "menuge_fukidashi01.png");
}

mk::Button* QxUI::createButtonMenugeFukidashi002(const mk::Vec2& pos) {
    return namedButton(pos, "menuge_fukidashi02.png");
}

mk::Button* QxUI::createButtonMenugeFukidashi003(const mk::Vec2& pos) {
    return namedButton(pos, "menuge_fukidashi03.png");
}

mk::Button* QxUI::createButtonMenugeFukidashi005(const mk::Vec2& pos) {
    return namedButton(pos, "menuge_fukidashi05.png");
}

mk::Button* QxUI::createButtonMenuConfig(const mk::Vec2& pos) {
    return namedButton(pos, "btn_menu001.png");
}

mk::Button* QxUI::createButtonMenuListItem(const mk::Vec2& pos) {
    return namedButton(pos, "btn_menu002.png");
}

mk::Button* QxUI::createButtonMenuListMimige(const mk::Vec2& pos) {
    return namedButton(pos, "btn_menu003.png");
}

// The picture numbers of the menu buttons are not consecutive: this one uses 005, right after 003.
mk::Button* QxUI::createButtonMenuReward(const mk::Vec2& pos) {
    return namedButton(pos, "btn_menu005.png");
}

// The 002 belongs to the method name only; the picture has no number.
mk::Button* QxUI::createButtonOK002(const mk::Vec2& pos) {
    return namedButton(pos, "btn_ok.png");
}

// Uses the second back picture; the first one belongs to createButtonBack01.
mk::Button* QxUI::createButtonListBack(const mk::Vec2& pos) {
    return namedButton(pos, "btn_back02.png");
}

mk::Button* QxUI::createButtonRight01(const mk::Vec2& pos) {
    return namedButton(pos, "btn_right01.png");
}

mk::Button* QxUI::createButtonLeft01(const mk::Vec2& pos) {
    return namedButton(pos, "btn_left01.png");
}

mk::Button* QxUI::createButtonRight02(const mk::Vec2& pos) {
    return namedButton(pos, "btn_right02.png");
}

mk::Button* QxUI::createButtonLeft02(const mk::Vec2& pos) {
    return namedButton(pos, "btn_left02.png");
}

mk::Button* QxUI::createButtonBack01(const mk::Vec2& pos) {
    return namedButton(pos, "btn_back01.png");
}

mk::Button* QxUI::createButtonCureIcon(const mk::Vec2& pos) {
    return namedButton(pos, "menucure001.png");
}

// Picture 01 is the "use" button and 02 the "do not use" one, so swapping the two names would
// reverse what the player is offered.
mk::Button* QxUI::createButtonUseItem(const mk::Vec2& pos) {
    return namedButton(pos, "btn_useitem01.png");
}

mk::Button* QxUI::createButtonNotUseItem(const mk::Vec2& pos) {
    return namedButton(pos, "btn_useitem02.png");
}

mk::Button* QxUI::createButtonBgmFukidasi(const mk::Vec2& pos) {
    return namedButton(pos, "btn_bgmF.png");
}

mk::Button* QxUI::createButtonVoiceFukidasi(const mk::Vec2& pos) {
    return namedButton(pos, "btn_voiceF.png");
}

mk::Button* QxUI::createButtonVibeFukidasi(const mk::Vec2& pos) {
    return namedButton(pos, "btn_vibeF.png");
}

mk::Button* QxUI::createButtonCredit(const mk::Vec2& pos) {
    return namedButton(pos, "btn_credit.png");
}

mk::Button* QxUI::createButtonOsusume(const mk::Vec2& pos) {
    return namedButton(pos, "btn_osusume.png");
}

mk::Button* QxUI::createButtonOfficial(const mk::Vec2& pos) {
    return namedButton(pos, "btn_offical.png");
}

mk::Button* QxUI::createButtonSnsTwitter(const mk::Vec2& pos) {
    return namedButton(pos, "btn_snsTwitter.png");
}

mk::Button* QxUI::createButtonSnsFacebook(const mk::Vec2& pos) {
    return namedButton(pos, "btn_snsFB.png");
}

mk::Button* QxUI::createButtonSnsLine(const mk::Vec2& pos) {
    return namedButton(pos, "btn_snsLINE.png");
}

// The action moves into the listener and is kept there, so whatever it captures must still be
// valid when the tap comes. The same button is returned, which lets the call wrap a creation:
// onTapEnded(createButtonOK002(pos), action).
mk::Button* QxUI::onTapEnded(mk::Button* button, std::function<void()> action) {
    button->addTouchEventListener([action = std::move(action)](mk::Ref*, mk::TouchEventType type) {
        if (type == mk::TouchEventType::ENDED) {
            // The action must not be empty: calling an empty std::function throws
            // std::bad_function_call, and that would happen only at the tap.
            action();
        }
    });
    return button;
}
