#pragma once

#include "toolkit/QxBaseLayer.h"

namespace mk {
class Button;
}

class QxToggleButton;

/// The settings screen: switches for music, voices and vibration (kept in the main save file), the
/// credits, the official web site and the way back to the main game.
///
/// Every child sits at z 10 by the tags below; the credits popup is child 11 at z 30 while shown.
class ConfigLayer : public QxBaseLayer {
public:
    enum Tag {
        TAG_BACK = 1,
        TAG_BGM_BALLOON = 2,
        TAG_BGM_SWITCH = 3,
        TAG_VOICE_BALLOON = 4,
        TAG_VOICE_SWITCH = 5,
        TAG_VIBE_BALLOON = 6,
        TAG_VIBE_SWITCH = 7,
        TAG_CREDIT = 8,
        TAG_OSUSUME = 9,
        TAG_OFFICIAL = 10,
        TAG_CREDIT_POP = 11,
    };

    /// The screen with the switches in their stored states (autoreleased).
    static ConfigLayer* create();
    bool init() override;
    ~ConfigLayer() override;

    /// Builds every button, in the order of the calls below.
    void initMenu();
    void initMenuBGMOnOff();
    void initVoiceOnOff();
    void initVibeOnOff();
    void initMenuCredit();
    void initMenuOfficial();
    /// The recommendation button: it is there and takes taps, and does nothing.
    void initMenuOsusume();
    void initMenuBack();

    /// Opens the credits popup over the screen.
    void showCreditPop();
    /// The credits popup closes by itself; nothing is left to do here.
    void closeCreditPop();

    /// The switches' handlers, each with the new state.
    void bgmSwitched(bool on);
    void voiceSwitched(bool on);
    void vibeSwitched(bool on);

    /// Whether a switch was operated (the main save file is written on leaving).
    bool isChanged() const { return isChanged_; }

    /// Takes every touch, so nothing below the settings hears it.
    bool onTouchBegan(mk::Touch* touch, mk::Event* event) override;

private:
    ConfigLayer() = default;

    QxToggleButton* addSwitch(int tag, float x, float y, void (ConfigLayer::*handler)(bool));
    void addBalloon(int tag, mk::Button* balloon, int switchTag);
    void backTapped();

    bool isChanged_ = false;
    bool isLeaving_ = false;
};

// A switch starts on; at initialisation one whose stored state is off is forced off, which runs its
// handler: the music is stopped again and the screen counts as changed, so leaving writes the main
// file even without a tap.
