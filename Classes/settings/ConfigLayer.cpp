/*
 * Shows the settings and applies a switch's change to the game data at once, while the save file
 * is written only on the way back. A switch reports its new state to one of three handlers, which
 * stores it and marks the screen as changed; the music and vibration handlers also act on it
 * immediately. The back button reads that mark to decide whether to save before it changes the
 * scene.
 */
#include "settings/ConfigLayer.h"

#include "app/AndroidKeyController.h"
#include "app/AppSettings.h"
#include "app/InitScene.h"
#include "app/NativeLink.h"
#include "app/Services.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/ui/Button.h"
#include "settings/CreditPop.h"
#include "toolkit/QxToggleButton.h"
#include "toolkit/QxUI.h"

namespace {

const char* const SHEET = "tex_config.plist";
constexpr int Z_MENU = 10;
constexpr int Z_CREDIT_POP = 30;
constexpr int Z_BACK_KEY = 500;

} // namespace

ConfigLayer* ConfigLayer::create() {
    return mk::createInitialised(new ConfigLayer());
}

bool ConfigLayer::init() {
    // The handlers and the back button use the game data and the audio engine without a null
    // check, so both must exist before anything is built.
    if (!QxBaseLayer::init() || !gdm() || !gam()) {
        return false;
    }
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(SHEET);
    setBackLayer("bg_config.png", 0, 0, false, false, 0);
    initMenu();
    setTouchEnabled(true);
    addChild(AndroidKeyController::create(), Z_BACK_KEY);
    return true;
}

ConfigLayer::~ConfigLayer() {
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(SHEET);
}

void ConfigLayer::initMenu() {
    initMenuBGMOnOff();
    initVoiceOnOff();
    initVibeOnOff();
    initMenuCredit();
    initMenuOfficial();
    initMenuOsusume();
    initMenuBack();
}

// The member pointer lets one listener serve all three switches. It is attached before the switch
// is returned, so a caller that forces the state afterwards already reaches the handler.
QxToggleButton* ConfigLayer::addSwitch(int tag, float x, float y, void (ConfigLayer::*handler)(bool)) {
    QxToggleButton* toggle = QxUI::createToggleButtonConfig(mk::Vec2(x, y));
    toggle->addTouchEventListener([this, handler](QxToggleButton*, bool on) { (this->*handler)(on); });
    addChild(toggle, Z_MENU, tag);
    return toggle;
}

void ConfigLayer::addBalloon(int tag, mk::Button* balloon, int switchTag) {
    QxUI::onTapEnded(balloon, [this, switchTag] {
        isChanged_ = true;
        // The switch is looked up by tag at each tap, so it must remain a child under switchTag
        // for as long as the balloon can be tapped.
        getChildByTag<QxToggleButton>(switchTag)->setOnOff();
    });
    addChild(balloon, Z_MENU, tag);
}

void ConfigLayer::initMenuBGMOnOff() {
    QxToggleButton* toggle = addSwitch(TAG_BGM_SWITCH, 439.5f, 824.5f, &ConfigLayer::bgmSwitched);
    addBalloon(TAG_BGM_BALLOON, QxUI::createButtonBgmFukidasi(mk::Vec2(202.5f, 818)), TAG_BGM_SWITCH);
    if (gdm()->isBGMMute()) {
        toggle->setForceOnOff(false);
    }
}

void ConfigLayer::initVoiceOnOff() {
    QxToggleButton* toggle = addSwitch(TAG_VOICE_SWITCH, 439.5f, 679.5f, &ConfigLayer::voiceSwitched);
    addBalloon(TAG_VOICE_BALLOON, QxUI::createButtonVoiceFukidasi(mk::Vec2(202.5f, 673)), TAG_VOICE_SWITCH);
    if (gdm()->isVoiceMute()) {
        toggle->setForceOnOff(false);
    }
}

void ConfigLayer::initVibeOnOff() {
    QxToggleButton* toggle = addSwitch(TAG_VIBE_SWITCH, 439.5f, 534.5f, &ConfigLayer::vibeSwitched);
    addBalloon(TAG_VIBE_BALLOON, QxUI::createButtonVibeFukidasi(mk::Vec2(202.5f, 528)), TAG_VIBE_SWITCH);
    if (!gdm()->isVibeOn()) {
        toggle->setForceOnOff(false);
    }
}

void ConfigLayer::initMenuCredit() {
    mk::Button* credit = QxUI::createButtonCredit(mk::Vec2(200, 378));
    QxUI::onTapEnded(credit, [this] { showCreditPop(); });
    addChild(credit, Z_MENU, TAG_CREDIT);
}

void ConfigLayer::initMenuOfficial() {
    mk::Button* official = QxUI::createButtonOfficial(mk::Vec2(439, 335));
    // The settings are loaded again at each tap. The text pointer is used within the same
    // expression, so even a temporary result of load lives until launchUrl returns; storing the
    // pointer first could leave it dangling.
    QxUI::onTapEnded(official, [] { NativeLink::launchUrl(AppSettings::load().officialSiteUrl.c_str()); });
    addChild(official, Z_MENU, TAG_OFFICIAL);
}

void ConfigLayer::initMenuOsusume() {
    addChild(QxUI::createButtonOsusume(mk::Vec2(200, 265)), Z_MENU, TAG_OSUSUME);
}

void ConfigLayer::initMenuBack() {
    mk::Button* back = QxUI::createButtonBack01(mk::Vec2(530, 83));
    QxUI::onTapEnded(back, [this] { backTapped(); });
    addChild(back, Z_MENU, TAG_BACK);
}

void ConfigLayer::bgmSwitched(bool on) {
    isChanged_ = true;
    if (on) {
        mk::log("BGMオンオフ=ON");
        // The stored flag changes before the audio call, so code that reads it during that call
        // sees the new state.
        gdm()->setBGMMute(false);
        gam()->bgmMain();
    } else {
        mk::log("BGMオンオフ=OFF");
        gdm()->setBGMMute(true);
        gam()->stopBgm();
    }
}

void ConfigLayer::voiceSwitched(bool on) {
    isChanged_ = true;
    mk::log(on ? "Voiceオンオフ=ON" : "Voiceオンオフ=OFF");
    // Voices are stored as muted, the reverse of the switch: on stores false. Vibration below is
    // stored the same way round as its switch.
    gdm()->setVoiceMute(!on);
}

void ConfigLayer::vibeSwitched(bool on) {
    isChanged_ = true;
    mk::log(on ? "Vibeオンオフ=ON" : "Vibeオンオフ=OFF");
    gdm()->setVibeOn(on);
    // A short buzz confirms switching on. Building the screen only ever forces a switch off, so
    // opening it does not vibrate.
    if (on) {
        NativeLink::vibration();
    }
}

void ConfigLayer::showCreditPop() {
    CreditPop* popup = CreditPop::create();
    // Without a popup the settings simply stay as they are.
    if (!popup) {
        return;
    }
    addChild(popup, Z_CREDIT_POP, TAG_CREDIT_POP);
    popup->startShowPopup();
}

void ConfigLayer::closeCreditPop() {}

void ConfigLayer::backTapped() {
    if (isLeaving_) {
        return;
    }
    isLeaving_ = true;
    gam()->seMenu02();
    // Saving comes before the scene change. The mark is not cleared by switching back, so off and
    // on again still writes the file.
    if (isChanged_) {
        gdm()->saveMainData();
    }
    InitScene::sharedInstance()->gts()->toMainScene();
}

bool ConfigLayer::onTouchBegan(mk::Touch*, mk::Event*) {
    return true;
}
