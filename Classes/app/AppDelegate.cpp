#include "app/AppDelegate.h"

#include "app/AppSettings.h"
#include "app/InitScene.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "mk/base/Log.h"
#include "mk/caches/TextureCache.h"

namespace {

const float DESIGN_WIDTH = 640.0f;
const float SHORT_DESIGN_HEIGHT = 960.0f;
const float TALL_DESIGN_HEIGHT = 1136.0f;
// Compared as floats: a shape exactly at a threshold takes the 1136 branch, and fixed-width at the lower one.
const float WIDE_RATIO = 0.6666f;
const float NARROW_RATIO = 0.56338f;

} // namespace

AppDelegate::DesignResolution AppDelegate::chooseDesignResolution(float width, float height) {
    float ratio = width / height;
    if (ratio > WIDE_RATIO) {
        return {mk::Size(DESIGN_WIDTH, SHORT_DESIGN_HEIGHT), mk::ResolutionPolicy::SHOW_ALL};
    }
    if (ratio < NARROW_RATIO) {
        return {mk::Size(DESIGN_WIDTH, TALL_DESIGN_HEIGHT), mk::ResolutionPolicy::SHOW_ALL};
    }
    return {mk::Size(DESIGN_WIDTH, TALL_DESIGN_HEIGHT), mk::ResolutionPolicy::FIXED_WIDTH};
}

bool AppDelegate::applicationDidFinishLaunching() {
    mk::Director* director = mk::Director::getInstance();
    // Before a design space is chosen the whole frame is the visible area.
    mk::Size frame = director->getFrameSize();
    mk::log("画面サイズ横:縦：[%f:%f]", frame.width, frame.height);
    mk::log("フレームサイズ横:縦：[%f:%f]", frame.width, frame.height);

    DesignResolution design = chooseDesignResolution(frame.width, frame.height);
    director->setDesignResolutionSize(design.size.width, design.size.height, design.policy);
    director->setAnimationInterval(1.0 / 60.0);
    director->getTextureCache()->setByteBudget(AppSettings::load().textureBudgetBytes());
    director->runWithScene(InitScene::sharedInstance());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    mk::Director::getInstance()->stopAnimation();
    InitScene* scene = InitScene::sharedInstance();
    // The system may end the program from the background without another word.
    if (GameDM* gdm = scene->gdm()) {
        gdm->saveChangedData();
    }
    if (AudioEngineMN* gam = scene->gam()) {
        gam->pauseBgm();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    mk::Director::getInstance()->startAnimation();
    if (AudioEngineMN* gam = InitScene::sharedInstance()->gam()) {
        gam->resumeBgm();
    }
}
