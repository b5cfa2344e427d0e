#include "app/InitScene.h"

#include "audio/AudioEngineMN.h"
#include "audio/VoiceManager.h"
#include "data/GameDM.h"
#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "toolkit/QxRandom.h"

InitScene* InitScene::instance_ = nullptr;

namespace {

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
    auto* scene = new InitScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool InitScene::init() {
    return mk::Scene::init();
}

InitScene::~InitScene() {
    letGo(gameDM_);
    letGo(audio_);
    letGo(random_);
    letGo(voices_);
}

void InitScene::loadDB() {
    mk::log("LoadDB");
    keep(gameDM_, GameDM::create());
}

void InitScene::initAudio() {
    keep(audio_, AudioEngineMN::create());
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

bool InitScene::isBannerAd() const {
    mk::Size visible = mk::Director::getInstance()->getVisibleSize();
    return visible.width / visible.height <= 0.6095f;
}
