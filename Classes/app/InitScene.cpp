#include "app/InitScene.h"

#include "app/TitleLayer.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "audio/VoiceManager.h"
#include "data/GameDM.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "toolkit/QxRandom.h"

InitScene* InitScene::instance_ = nullptr;

namespace {

const int TITLE_LAYER_TAG = 10;
const float LOADING_DELAY = 1.0f;

// Keeps `service` (which may be null after a failed creation) in `slot`, letting go of any
// earlier one.
template <class T> void keep(T*& slot, T* service) {
    if (service) {
        service->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = service;
}

template <class T> void letGo(T*& slot) {
    if (slot) {
        slot->release();
        slot = nullptr;
    }
}

} // namespace

InitScene* InitScene::sharedInstance() {
    if (!instance_) {
        instance_ = create();
        if (instance_) {
            instance_->retain();
        }
    }
    return instance_;
}

void InitScene::destroyInstance() {
    InitScene* scene = instance_;
    instance_ = nullptr;
    if (scene) {
        scene->release();
    }
}

InitScene* InitScene::create() {
    return mk::createInitialised(new InitScene());
}

bool InitScene::init() {
    if (!mk::Scene::init()) {
        return false;
    }
    if (TitleLayer* title = TitleLayer::create()) {
        title->init(TitleLayer::SPLASH);
        addChild(title, 1, TITLE_LAYER_TAG);
    }
    scheduleOnce([this](float dt) { splashInit(dt); }, LOADING_DELAY, "splashInit");
    return true;
}

InitScene::~InitScene() {
    letGo(gameDM_);
    letGo(audio_);
    letGo(random_);
    letGo(transScenes_);
    letGo(voices_);
}

void InitScene::splashInit(float /*dt*/) {
    loadingStep_ = -1;
    loading();
}

void InitScene::loading() {
    int sheetCount = static_cast<int>(sheets_.size());
    if (loadingStep_ == -1) {
        loadDB();
        initAudio();
        if (audio_) {
            audio_->bgmTitle();
        }
        sheetCount = InitLoadTexture();
        progressPerStep_ = 100.0f / static_cast<float>(sheetCount + 1);
        loadingStep_ = 0;
    } else if (loadingStep_ < sheetCount) {
        loadTexture(loadingStep_);
        ++loadingStep_;
    } else {
        initTransScenes();
        initVoice();
        initRandom();
        checkReviewStatus();
        // The sheets' pictures are decoded on their first use; those the title does not show wait
        // until it is up and are then decoded one a frame, ahead of the screens that need them.
        schedule([this](float dt) { decodeNextSheet(dt); }, 0.0f, "decodeNextSheet");
        return;
    }
    mk::log("Load[%d]", static_cast<int>(static_cast<float>(loadingStep_) * progressPerStep_));
    loading();
}

void InitScene::decodeNextSheet(float /*dt*/) {
    // The frame that brings the title decodes nothing more.
    auto* title = getChildByTag<TitleLayer>(TITLE_LAYER_TAG);
    if (!titleSeen_) {
        titleSeen_ = !title || title->isTitleShown();
        return;
    }
    while (sheetsDecoded_ < sheets_.size()) {
        if (mk::SpriteFrameCache::getInstance().loadSheetPicture(sheets_[sheetsDecoded_++])) {
            return;
        }
    }
    unschedule("decodeNextSheet");
    // Then the information page, in frames of its own (it opens 0.5 s after the title at the earliest),
    // and beside it the pictures made but not drawn yet (the page popup's), so that the frame that
    // first shows them does not decode them.
    if (title) {
        title->letPagePrepare();
    }
    schedule([this](float dt) { decodeNextHiddenPicture(dt); }, 0.0f, "decodeNextHiddenPicture");
}

void InitScene::decodeNextHiddenPicture(float /*dt*/) {
    if (!decodeAheadOneIn(this)) {
        unschedule("decodeNextHiddenPicture");
    }
}

bool InitScene::decodeAheadOneIn(mk::Node* node) {
    auto* sprite = dynamic_cast<mk::Sprite*>(node);
    if (sprite && sprite->getTexture() && sprite->getTexture()->decodeAhead()) {
        return true;
    }
    for (mk::Node* child : node->getChildren()) {
        if (decodeAheadOneIn(child)) {
            return true;
        }
    }
    return false;
}

int InitScene::InitLoadTexture() {
    sheets_ = {"tex_pre001.plist",        "tex_pre002.plist",      "tex_stageicon.plist",
               "tex_wdmsgbox001.plist",   "tex_mimikakibou.plist", "tex_stagetrain.plist",
               "tex_stagetrainicon.plist"};
    return static_cast<int>(sheets_.size());
}

void InitScene::loadTexture(int index) {
    if (index < 0 || index >= static_cast<int>(sheets_.size())) {
        mk::log("LoadTexture:[%d]: no such sheet", index);
        return;
    }
    const std::string& sheet = sheets_[static_cast<std::size_t>(index)];
    mk::log("LoadTexture:[%d]:%s", index, sheet.c_str());
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

void InitScene::loadDB() {
    mk::log("LoadDB");
    keep(gameDM_, GameDM::create());
}

void InitScene::initAudio() {
    keep(audio_, AudioEngineMN::create([this] { return gameDM_ && gameDM_->isBGMMute(); }));
}

void InitScene::initTransScenes() {
    keep(transScenes_, TransScenes::create());
}

void InitScene::initVoice() {
    keep(voices_, VoiceManager::create());
}

void InitScene::initRandom() {
    keep(random_, QxRandom::create());
    if (random_) {
        random_->addIntRandom(0, 3000);
        random_->addIntRandom(1, 7);
        random_->addFloatRandom(-290, -40);
    }
}

void InitScene::checkReviewStatus() {
    mk::log("[サーバ接続前フラグチェック：[%d]", gameDM_ ? gameDM_->getReviewStatus() : 0);
    mk::log("Androidはサーバに接続しない（常に許可）");
    mk::log("[Reviewサーバ DBのフラグがOKなのでサーバに接続しない]");
    showWebView();
}

void InitScene::showWebView() {
    if (auto* title = getChildByTag<TitleLayer>(TITLE_LAYER_TAG)) {
        title->showWebView();
    }
}

bool InitScene::isBannerAd() const {
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    return visible.width / visible.height <= 0.6095f;
}
