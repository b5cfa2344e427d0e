#pragma once

// A game test: the headless scene graph with the game's shared services in place, the way the
// start-up scene leaves them once loading has finished.
//
//     class ConfigTest : public mk_test::GameTest {};
//     TEST_F(ConfigTest, MusicSwitchOffStopsTheMusic) {
//         gam()->bgmMain();
//         auto* scene = runScene(mk::Scene::create());
//         scene->addChild(ConfigLayer::create());
//         runFrames(1);
//         tap(500, 700);
//         EXPECT_TRUE(gdm()->isBGMMute());
//         EXPECT_EQ(playedSounds(), (std::vector<std::string>{"bgm_main.mp3", "se_menu_2.mp3"}));
//         EXPECT_TRUE(hostCalls().calls().empty());
//     }
//
// On top of `HeadlessTest` (fresh writable folder, the test's own content folder in front of the
// built content, virtual clock, captured log, the simulated sound device `audio()`, the recording
// host bridge `hostCalls()`) every test gets: random draws seeded with `SEED`, the seven sprite
// sheets of the start-up loading in the frame cache, and `InitScene::sharedInstance()` holding a
// save store started on the empty writable folder (all defaults, both files written), the audio
// wrapper, scene navigation, the voice catalogue and the random service with its three pools. The
// start-up scene is not run; tests run the scene they need. Everything is dropped after the test.
//
// To start from save files of one's own, write them into `writableDir()` and call `reloadDB()`.

#include "app/InitScene.h"
#include "app/TransScenes.h"
#include "audio/AudioEngineMN.h"
#include "audio/VoiceManager.h"
#include "data/GameDM.h"
#include "mk/base/AutoreleasePool.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk_test/HeadlessTest.h"
#include "toolkit/QxRandom.h"

#include <string>
#include <vector>

namespace mk_test {

class GameTest : public HeadlessTest {
protected:
    /// The seed of every random service made during a test.
    static constexpr unsigned SEED = 20140601;

    void SetUp() override {
        HeadlessTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        QxRandom::setFixedSeed(SEED);
        for (const char* sheet : STARTUP_SHEETS) {
            mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        }
        InitScene::destroyInstance();
        InitScene* scene = InitScene::sharedInstance();
        scene->loadDB();
        scene->initAudio();
        scene->initTransScenes();
        scene->initVoice();
        scene->initRandom();
        mk::AutoreleasePool::getInstance().clear();
        audio().clearCalls();
    }

    void TearDown() override {
        mk::Director::getInstance()->reset();
        InitScene::destroyInstance();
        QxRandom::clearFixedSeed();
        HeadlessTest::TearDown();
    }

    // The shared services ---------------------------------------------------------------------

    InitScene* initScene() const { return InitScene::sharedInstance(); }
    GameDM* gdm() const { return initScene()->gdm(); }
    AudioEngineMN* gam() const { return initScene()->gam(); }
    QxRandom* grd() const { return initScene()->grd(); }
    TransScenes* gts() const { return initScene()->gts(); }
    VoiceManager* gvm() const { return initScene()->gvm(); }

    /// Starts a new save store on the files now in the writable folder (replacing the one in use).
    GameDM* reloadDB() {
        initScene()->loadDB();
        mk::AutoreleasePool::getInstance().clear();
        return gdm();
    }

    // What the player heard ---------------------------------------------------------------------

    /// File names of every sound started since the test began (or `clearSounds`), in order.
    std::vector<std::string> playedSounds() { return audio().playedFiles(); }
    /// Forgets the sounds recorded so far.
    void clearSounds() { audio().clearCalls(); }

private:
    static constexpr const char* STARTUP_SHEETS[] = {
        "tex_pre001.plist",      "tex_pre002.plist",     "tex_stageicon.plist",     "tex_wdmsgbox001.plist",
        "tex_mimikakibou.plist", "tex_stagetrain.plist", "tex_stagetrainicon.plist"};
};

} // namespace mk_test
