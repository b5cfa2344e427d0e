#pragma once

#include "mk/base/Color.h"
#include "mk/base/Size.h"
#include "mk/base/Vec2.h"
#include "mk/ui/TextAlignment.h"
#include "mk/ui/TextureResType.h"

#include <functional>
#include <string>

namespace mk {
class Button;
class Label;
class LayerColor;
class Sprite;
} // namespace mk

class QxToggleButton;

/// The factory through which every screen makes its sprites, labels, colour layers and buttons, so
/// that each button of the game is one named call that knows its picture. Positions are design
/// units. A class of static members only; everything made is autoreleased.
class QxUI {
public:
    QxUI() = delete;

    // Core --------------------------------------------------------------------------------------

    /// A sprite of the cached frame `name`, or else of the image file `name`, at `pos` with `anchor`.
    static mk::Sprite* createSprite(const std::string& name, const mk::Vec2& pos, const mk::Vec2& anchor);
    /// A label in the font file `fontName` when one of that name exists, else in the system font of
    /// that name; `colour` is the text's colour.
    static mk::Label* createLabel(const std::string& text, const mk::Vec2& pos, float fontSize,
                                  const char* fontName, const mk::Color3B& colour, const mk::Vec2& anchor,
                                  const mk::Size& dimensions, mk::TextHAlignment hAlignment,
                                  mk::TextVAlignment vAlignment);
    /// A layer of `colour` over the visible size, from (0, 0).
    static mk::LayerColor* createColorLayerFull(const mk::Color4B& colour);
    /// A button at `pos`; each picture is loaded only when its name is not empty.
    static mk::Button* createButton(const mk::Vec2& pos, mk::TextureResType type, const std::string& normal,
                                    const std::string& pressed, const std::string& disabled);
    /// `createButton` with a title: text and font only when not empty, then colour and size.
    static mk::Button* createButtonWithText(const mk::Vec2& pos, mk::TextureResType type,
                                            const std::string& normal, const std::string& pressed,
                                            const std::string& disabled, const std::string& title,
                                            const std::string& fontName, float fontSize,
                                            const mk::Color3B& colour);
    /// `createButtonWithText` with sprite frames (the message box's buttons).
    static mk::Button* createButtonPlistWithText(const mk::Vec2& pos, const std::string& normal,
                                                 const std::string& pressed, const std::string& disabled,
                                                 const std::string& title, const std::string& fontName,
                                                 float fontSize, const mk::Color3B& colour);
    /// A popup's close button: frames `normal` and `pressed`, the pressed one also when disabled.
    static mk::Button* createButtonClosePopup(const mk::Vec2& pos, const std::string& normal,
                                              const std::string& pressed);
    /// The settings' on/off switch: "btn_onoff01.png" when on, "btn_onoff02.png" when off.
    static QxToggleButton* createToggleButtonConfig(const mk::Vec2& pos);
    /// Runs `action` when a tap on `button` ends (the only phase the game's buttons act on); returns the
    /// button.
    static mk::Button* onTapEnded(mk::Button* button, std::function<void()> action);

    // Named buttons: one frame, no pressed or disabled picture ----------------------------------

    /// The main game's menu balloons.
    static mk::Button* createButtonMenugeFukidashi001(const mk::Vec2& pos);
    static mk::Button* createButtonMenugeFukidashi002(const mk::Vec2& pos);
    static mk::Button* createButtonMenugeFukidashi003(const mk::Vec2& pos);
    /// The stage guide balloon.
    static mk::Button* createButtonMenugeFukidashi005(const mk::Vec2& pos);
    /// Main menu: settings.
    static mk::Button* createButtonMenuConfig(const mk::Vec2& pos);
    /// Main menu: ear-wax list.
    static mk::Button* createButtonMenuListItem(const mk::Vec2& pos);
    /// Main menu: ear-hair list.
    static mk::Button* createButtonMenuListMimige(const mk::Vec2& pos);
    /// Main menu: rewards.
    static mk::Button* createButtonMenuReward(const mk::Vec2& pos);
    /// The result screen's OK.
    static mk::Button* createButtonOK002(const mk::Vec2& pos);
    /// Back from the ear-wax list and the rewards.
    static mk::Button* createButtonListBack(const mk::Vec2& pos);
    /// Page buttons of the ear-hair list and the tutorial pages.
    static mk::Button* createButtonRight01(const mk::Vec2& pos);
    static mk::Button* createButtonLeft01(const mk::Vec2& pos);
    /// Page buttons of the ear-wax list and the rewards.
    static mk::Button* createButtonRight02(const mk::Vec2& pos);
    static mk::Button* createButtonLeft02(const mk::Vec2& pos);
    /// Back from the settings and the ear-hair list.
    static mk::Button* createButtonBack01(const mk::Vec2& pos);
    /// The pain display's cure icon.
    static mk::Button* createButtonCureIcon(const mk::Vec2& pos);
    /// The cure-item popup: use, and do not use.
    static mk::Button* createButtonUseItem(const mk::Vec2& pos);
    static mk::Button* createButtonNotUseItem(const mk::Vec2& pos);
    /// The settings' balloons for music, voices and vibration.
    static mk::Button* createButtonBgmFukidasi(const mk::Vec2& pos);
    static mk::Button* createButtonVoiceFukidasi(const mk::Vec2& pos);
    static mk::Button* createButtonVibeFukidasi(const mk::Vec2& pos);
    /// The settings' credits and recommendations.
    static mk::Button* createButtonCredit(const mk::Vec2& pos);
    static mk::Button* createButtonOsusume(const mk::Vec2& pos);
    /// The official site (settings, main game menu).
    static mk::Button* createButtonOfficial(const mk::Vec2& pos);
    /// Posting buttons of the result screen and the ear-wax list.
    static mk::Button* createButtonSnsTwitter(const mk::Vec2& pos);
    static mk::Button* createButtonSnsFacebook(const mk::Vec2& pos);
    static mk::Button* createButtonSnsLine(const mk::Vec2& pos);
};
