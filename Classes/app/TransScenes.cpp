/*
 * Changes screens by building a root layer, wrapping it in a fresh scene and giving that to the
 * scene stack. The operations the screens call write the game file first, then pass a duration and
 * a push or replace down to a building operation; the push from the title skips the save. A layer
 * that could not be made travels on as a null scene and ends as no change, so the running screen
 * stays. Whatever a layer must know before it is seen, such as a prize or a catch, is set before
 * its scene goes on the stack.
 */
#include "app/TransScenes.h"

#include "app/InitScene.h"
#include "data/GameDM.h"
#include "earclean/MainLayer.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/TransitionFade.h"
#include "pullout/Courses.h"
#include "pullout/TLayerBase.h"
#include "results/ListItemLayer.h"
#include "results/ListMimigeLayer.h"
#include "results/RewardLayer.h"
#include "results/SuccessLayer.h"
#include "settings/ConfigLayer.h"

TransScenes* TransScenes::create() {
    return mk::createInitialised(new TransScenes());
}

// Operations the screens call -------------------------------------------------------------------

void TransScenes::initMainScene() {
    transMainScene(PUSH, 0.5f, false);
}

void TransScenes::toMainScene() {
    removeAllCacheData();
    transMainScene(REPLACE, 1.0f, false);
}

void TransScenes::toMainSceneFromTreasureScene() {
    removeAllCacheData();
    transMainScene(REPLACE, 1.0f, true);
}

void TransScenes::toTreasureScene() {
    removeAllCacheData();
    transTreasureScene(REPLACE, 1.0f);
}

void TransScenes::toSccessScene(int state, int index) {
    removeAllCacheData();
    transSccessScene(REPLACE, 0.1f, state, index);
}

void TransScenes::toListItemScene(const CatchRecord& shown) {
    removeAllCacheData();
    transListItemScene(REPLACE, 1.0f, shown);
}

void TransScenes::toListMimigeScene(const CatchRecord& shown) {
    removeAllCacheData();
    transListMimigeScene(REPLACE, 1.0f, shown);
}

void TransScenes::toRewardScene() {
    removeAllCacheData();
    transRewardScene(REPLACE, 1.0f);
}

void TransScenes::toConfigScene() {
    removeAllCacheData();
    transConfigScene(REPLACE, 1.0f);
}

void TransScenes::removeAllCacheData() {
    // The texture cache is not emptied: it lets go of pictures by itself when over its budget, so the
    // screen that comes back (the main game after every pull-out) finds its sheets still decoded.
    if (GameDM* gdm = InitScene::sharedInstance()->gdm()) {
        // Writes the game data alone. Main data, such as the current stage or the mute settings,
        // is not saved by a change of screen.
        gdm->saveGameData();
    }
}

// Building operations ---------------------------------------------------------------------------

void TransScenes::transMainScene(TransType type, float duration, bool resetFail) {
    mk::log("[[[[[メイン画面に遷移]]]]]]");
    MainLayer* layer = MainLayer::create();
    if (layer && resetFail) {
        layer->resetStatuFail();
    }
    putSceneWithFade(sceneWith(layer), type, duration);
}

void TransScenes::transTreasureScene(TransType type, float duration) {
    mk::log("[[[[[引き抜き画面に遷移]]]]]]");
    // The stage is read from the store at this moment, so it must have been set before the change
    // of screen is asked for.
    TLayerBase* layer = createCourse(InitScene::sharedInstance()->gdm()->getStageNum());
    putSceneWithFade(sceneWith(layer), type, duration);
}

void TransScenes::transSccessScene(TransType type, [[maybe_unused]] float duration, int state, int index) {
    mk::log("[[[[[ゲット画面に遷移]]]]]]");
    SuccessLayer* layer = SuccessLayer::create();
    // Building the scene shows nothing yet, so the prize can still be set below; putScene then
    // brings the layer up with its item in place.
    mk::Scene* scene = sceneWith(layer);
    if (layer) {
        layer->setItem(static_cast<SuccessLayer::ItemState>(state), index);
    }
    putScene(scene, type);
}

void TransScenes::transListItemScene(TransType type, float duration, const CatchRecord& shown) {
    mk::log("[[[[[リスト画面に遷移]]]]]]");
    ListItemLayer* layer = ListItemLayer::create();
    // Index 0 is a real piece, hence >= 0. A record with weight 120 and newIndex -1 still sets the
    // effect; weight 0 with newIndex -1 leaves the plain collection.
    if (layer && (shown.weight > 0 || shown.newIndex >= 0)) {
        layer->setEffect(shown);
    }
    putSceneWithFade(sceneWith(layer), type, duration);
}

void TransScenes::transListMimigeScene(TransType type, float duration, const CatchRecord& shown) {
    mk::log("[[[[[みみげ画面に遷移]]]]]]");
    ListMimigeLayer* layer = ListMimigeLayer::create();
    // Weight does not count here: a record with weight 120 and newIndex -1 shows the plain list.
    if (layer && shown.newIndex >= 0) {
        layer->setEffect(shown);
    }
    putSceneWithFade(sceneWith(layer), type, duration);
}

void TransScenes::transRewardScene(TransType type, float duration) {
    mk::log("[[[[[ごほうび画面に遷移]]]]]]");
    putSceneWithFade(sceneWith(RewardLayer::create()), type, duration);
}

void TransScenes::transConfigScene(TransType type, float duration) {
    mk::log("[[[[[設定画面に遷移]]]]]]");
    putSceneWithFade(sceneWith(ConfigLayer::create()), type, duration);
}

// Parts of the building operations --------------------------------------------------------------

mk::Scene* TransScenes::sceneWith(mk::Node* layer) {
    if (!layer) {
        return nullptr;
    }
    mk::Scene* scene = mk::Scene::create();
    scene->addChild(layer);
    return scene;
}

void TransScenes::putScene(mk::Scene* scene, TransType type) {
    if (!scene) {
        return;
    }
    mk::Director* director = mk::Director::getInstance();
    if (type == PUSH) {
        director->pushScene(scene);
    } else {
        director->replaceScene(scene);
    }
}

void TransScenes::putSceneWithFade(mk::Scene* scene, TransType type, float duration) {
    // Tested before the fade is made: putScene would see only the fade, which is not null, and
    // could no longer tell that the target is missing.
    if (!scene) {
        return;
    }
    // The fade is itself a scene that holds the target, so it goes on the stack by the same push
    // or replace rule as a plain scene.
    putScene(mk::TransitionFade::create(duration, scene, mk::Color3B::BLACK), type);
}
