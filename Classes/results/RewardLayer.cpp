/*
 * Pages through the reward screens and shows a reward when a page's button sends the ce_RewardShow
 * event. pictureNo_ drives the display: it goes from 0 to 1 when a reward opens, to 2 at the first
 * touch and back to 0 at the second. While it is not 0, the buttons are off and this layer takes
 * the touches. Pages are made when first visited and afterwards only hidden and shown. The event
 * listener and the voice both call back into this object, so the destructor ends both.
 */
#include "results/RewardLayer.h"

#include "app/AndroidKeyController.h"
#include "app/InitScene.h"
#include "app/Services.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "mk/audio/AudioEngine.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/base/Value.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/events/EventCustom.h"
#include "mk/events/EventDispatcher.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "results/RewardPage.h"
#include "toolkit/QxUI.h"

#include <cstdio>

namespace {

const char* const SHEET = "tex_reward.plist";
const char* const EVENT = "ce_RewardShow";
constexpr int Z_PAGE = 10;
constexpr int Z_MENU = 50;
constexpr int Z_PICTURE_BACK = 90;
constexpr int Z_PICTURE = 100;
constexpr int Z_BACK_KEY = 500;
constexpr int PAGES = RewardPage::ALL_MEMBERS_PAGE;
// The pictures are drawn for a screen 1334 high.
constexpr float PICTURE_HEIGHT = 1334;

// Page 3, reward 2, first picture gives reward030201.png.
std::string pictureName(int page, int reward, int picture) {
    char name[40];
    std::snprintf(name, sizeof name, "reward%02d%02d%02d.png", page, reward, picture);
    return name;
}

} // namespace

RewardLayer* RewardLayer::create() {
    return mk::createInitialised(new RewardLayer());
}

bool RewardLayer::init() {
    if (!QxBaseLayer::init() || !gam() || !InitScene::sharedInstance()->gdm()) {
        return false;
    }
    rewardListener_ = mk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        EVENT, [this](mk::EventCustom* event) { showReward(event); });
    setTouchEnabled(true);
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(SHEET);
    setBackLayer("bg_reward01.png", 0, 0, false, false, 0);

    float width = mk::Director::getInstance()->getVisibleSize().width;
    addChild(QxUI::onTapEnded(QxUI::createButtonListBack(mk::Vec2(width / 2, 92)), [this] { backTapped(); }),
             Z_MENU, TAG_BACK);
    addChild(QxUI::onTapEnded(QxUI::createButtonLeft02(mk::Vec2(93, 625)), [this] { replacePage(false); }),
             Z_MENU, TAG_LEFT);
    addChild(QxUI::onTapEnded(QxUI::createButtonRight02(mk::Vec2(541, 625)), [this] { replacePage(true); }),
             Z_MENU, TAG_RIGHT);
    setPage(1);
    addChild(AndroidKeyController::create(), Z_BACK_KEY);
    gam()->bgmTitle();
    return true;
}

RewardLayer::~RewardLayer() {
    // Null when init returned before registering the listener.
    if (rewardListener_) {
        mk::Director::getInstance()->getEventDispatcher()->removeEventListener(rewardListener_.get());
    }
    // A voice outliving the screen would call back into it; a stopped sound never calls back.
    if (voiceId_ >= 0) {
        mk::AudioEngine::getInstance().stop(voiceId_);
    }
    mk::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(SHEET);
}

// Null if that page has not been made, which setPageEnabled allows for. Page tags run from 6 for
// page 1 to 13 for page 8, clear of the tags 1 to 5 used by the buttons and pictures.
RewardPage* RewardLayer::shownPage() const {
    return getChildByTag<RewardPage>(pageTag(pageNo_));
}

// Does not hide the page shown before; replacePage does that first, while pageNo_ still names it.
// A page visited again keeps the padlocks it was built with.
void RewardLayer::setPage(int page) {
    pageNo_ = page;
    if (mk::Node* existing = getChildByTag(pageTag(page))) {
        existing->setVisible(true);
        return;
    }
    RewardPage* made = RewardPage::create();
    made->init(page);
    addChild(made, Z_PAGE, pageTag(page));
}

void RewardLayer::hidePage(int page) {
    if (mk::Node* shown = getChildByTag(pageTag(page))) {
        shown->setVisible(false);
    }
}

void RewardLayer::replacePage(bool forward) {
    gam()->seBtnMya();
    hidePage(pageNo_);
    // With 8 pages, forward from 8 gives 8 % 8 + 1 = 1, and back from 1 gives (1 + 8 - 2) % 8 + 1
    // = 8.
    int next = forward ? pageNo_ % PAGES + 1 : (pageNo_ + PAGES - 2) % PAGES + 1;
    setPage(next);
}

void RewardLayer::setMenuEnabeled(bool enabled) {
    for (int tag : {TAG_BACK, TAG_LEFT, TAG_RIGHT}) {
        getChildByTag<mk::Button>(tag)->setEnabled(enabled);
    }
    setPageEnabled(enabled);
}

void RewardLayer::setPageEnabled(bool enabled) {
    if (RewardPage* page = shownPage()) {
        page->setMenuEnabled(enabled);
    }
}

void RewardLayer::showReward(mk::EventCustom* event) {
    // The list belongs to the sender and lasts only for the dispatch, so both numbers are copied
    // out here and the pointer is not kept.
    const auto* data = event ? static_cast<const mk::ValueVector*>(event->getUserData()) : nullptr;
    if (!data || data->size() != 2) {
        mk::log("RewardLayer: ce_RewardShow without its page and reward");
        return;
    }
    int page = (*data)[0].asInt();
    int reward = (*data)[1].asInt();
    // The last test refuses a second reward while one is on show, which would otherwise add a
    // second set of pictures under the same tags.
    if (page < 1 || page > PAGES || reward < 1 || reward > 2 || pictureNo_ != 0) {
        mk::log("RewardLayer: reward %d of page %d not shown", reward, page);
        return;
    }
    // Kept for the second picture. onTouchEnded pairs it with pageNo_, which stays put because the
    // page buttons are off.
    rewardNo_ = reward;
    showImageBack(page, reward);
    showImage(page, reward);
    playVoice(page, reward);
}

void RewardLayer::showImageBack(int page, int reward) {
    char name[40];
    std::snprintf(name, sizeof name, "rewardback%02d%02d.png", page, reward);
    addChild(QxUI::createSprite(name, mk::Vec2(0, 0), mk::Vec2(0, 0)), Z_PICTURE_BACK, TAG_PICTURE_BACK);
}

void RewardLayer::showImage(int page, int reward) {
    setMenuEnabeled(false);
    pictureNo_ = 1;
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    mk::Sprite* picture =
        QxUI::createSprite(pictureName(page, reward, 1), mk::Vec2(visible.width / 2, 0), mk::Vec2(0.5f, 0));
    // Standing on the bottom edge, a picture 1334 high fills the screen's height exactly: at a
    // visible height of 1136 the scale is about 0.85. The width follows the same scale and is
    // centred.
    picture->setScale(visible.height / PICTURE_HEIGHT);
    addChild(picture, Z_PICTURE, TAG_PICTURE);
}

// Only the texture changes; the sprite keeps its place and scale.
void RewardLayer::replaceImage(int page, int reward) {
    pictureNo_ = 2;
    if (auto* picture = getChildByTag<mk::Sprite>(TAG_PICTURE)) {
        picture->setTexture(pictureName(page, reward, 2));
    }
}

void RewardLayer::removeImage() {
    removeChildByTag(TAG_PICTURE_BACK);
    removeChildByTag(TAG_PICTURE);
    pictureNo_ = 0;
    rewardNo_ = 0;
    setMenuEnabeled(true);
}

void RewardLayer::playVoice(int page, int reward) {
    mk::log("[ごぼうボイス再生開始]");
    gam()->stopBgm();
    // Ends a voice still held before its id is overwritten, since a lost id could no longer be
    // stopped.
    if (voiceId_ >= 0) {
        gam()->stopSe(voiceId_);
        voiceId_ = -1;
    }
    char name[40];
    std::snprintf(name, sizeof name, "voice_reward%02d%02d.mp3", page, reward);
    voiceId_ = gam()->playSe(name, false, 1.0f);
    // A negative id means nothing plays, so there is no end to wait for and the picture is shown
    // without a voice.
    if (voiceId_ >= 0) {
        gam()->setFinishCallback(voiceId_,
                                 [this](int id, const std::string& file) { endPlayVoiceCallback(id, file); });
    }
}

void RewardLayer::stopPlayVoice() {
    mk::log("[ごぼうボイス再生強制停止]");
    if (voiceId_ >= 0) {
        gam()->stopSe(voiceId_);
        voiceId_ = -1;
    }
}

// Only forgets the id, so that a later stop does not act on a finished sound. The pictures stay
// and the music remains off until the closing touch.
void RewardLayer::endPlayVoiceCallback(int, const std::string&) {
    mk::log("[ごぼうボイス再生終了]");
    voiceId_ = -1;
}

// Refusing the touch when no reward is shown also means onTouchEnded is not called for it.
bool RewardLayer::onTouchBegan(mk::Touch*, mk::Event*) {
    return pictureNo_ != 0;
}

void RewardLayer::onTouchEnded(mk::Touch*, mk::Event*) {
    if (pictureNo_ == 1) {
        replaceImage(pageNo_, rewardNo_);
    } else if (pictureNo_ == 2) {
        stopPlayVoice();
        removeImage();
        gam()->bgmTitle();
    }
}

// The flag lets only the first tap ask for the main scene.
void RewardLayer::backTapped() {
    if (isLeaving_) {
        return;
    }
    isLeaving_ = true;
    gam()->seMenu02();
    InitScene::sharedInstance()->gts()->toMainScene();
}
