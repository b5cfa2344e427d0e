/*
 * Drives TransScenes through a running director and checks what a scene change leaves behind:
 * saves written to the log, cached pictures and sprite frames, the scene on top and the depth of
 * the stack. The stack is meant to hold two scenes, a start-up scene at the bottom and one pushed
 * screen above it, which later changes replace. A change takes effect as frames run, and during a
 * fade the running scene is the transition itself. Tests that look at the running scene therefore
 * advance the clock first.
 */
#include "app/TransScenes.h"

#include "earclean/MainLayer.h"
#include "pullout/TLayer01.h"
#include "pullout/TLayer02.h"
#include "pullout/TLayer03.h"
#include "pullout/TLayer04.h"
#include "pullout/TLayer05.h"
#include "pullout/TLayer06.h"
#include "pullout/TLayer07.h"

#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/nodes/Layer.h"
#include "mk/nodes/TransitionFade.h"
#include "mk_test/GameTest.h"

#include <functional>

namespace {

class TransScenesTest : public mk_test::GameTest {
protected:
    // Matches the log line with the full path of the game file, so saves of files with other names
    // do not count. The result covers the log since the last clearLog().
    std::size_t gameFileSaves() const {
        return logCount("Data Save:[Success]:" + writableDir() + "Mimi_data_game");
    }
    mk::TextureCache* textures() const { return mk::Director::getInstance()->getTextureCache(); }
};

// One row of the table below: a call and the log line it must write. The name is more than a
// label, because the test compares it with "toSccessScene" to expect a second save.
struct ToOperation {
    const char* name;
    std::function<void(TransScenes*)> run;
    const char* line;
};

// Both ways to the main screen expect the same line, so a count of one per row holds only because
// the log is cleared before every run.
const ToOperation TO_OPERATIONS[] = {
    {"toMainScene", [](TransScenes* t) { t->toMainScene(); }, "[[[[[メイン画面に遷移]]]]]]"},
    {"toMainSceneFromTreasureScene", [](TransScenes* t) { t->toMainSceneFromTreasureScene(); },
     "[[[[[メイン画面に遷移]]]]]]"},
    {"toTreasureScene", [](TransScenes* t) { t->toTreasureScene(); }, "[[[[[引き抜き画面に遷移]]]]]]"},
    {"toSccessScene", [](TransScenes* t) { t->toSccessScene(1, 0); }, "[[[[[ゲット画面に遷移]]]]]]"},
    {"toListItemScene", [](TransScenes* t) { t->toListItemScene(); }, "[[[[[リスト画面に遷移]]]]]]"},
    {"toListMimigeScene", [](TransScenes* t) { t->toListMimigeScene(); }, "[[[[[みみげ画面に遷移]]]]]]"},
    {"toRewardScene", [](TransScenes* t) { t->toRewardScene(); }, "[[[[[ごほうび画面に遷移]]]]]]"},
    {"toConfigScene", [](TransScenes* t) { t->toConfigScene(); }, "[[[[[設定画面に遷移]]]]]]"},
};

} // namespace

TEST_F(TransScenesTest, EveryToOperationSavesOnceBeforeItsLineAndKeepsThePicturesWithinTheBudget) {
    writeImage("marker.png", 4, 4);
    for (const ToOperation& operation : TO_OPERATIONS) {
        SCOPED_TRACE(operation.name);
        // Asked for again on every pass, so that the pointer compared below belongs to this pass.
        mk::Texture2D* marker = textures()->addImage("marker.png");
        ASSERT_NE(marker, nullptr);
        clearLog();
        // No frame runs between this call and the checks, so the save, the log line and the
        // handling of the cache all have to happen inside the operation itself.
        operation.run(gts());
        EXPECT_EQ(textures()->getTextureForKey("marker.png"), marker)
            << "no screen left needs it, yet it fits";
        // The result screen writes the catch it shows once more, after its line.
        bool recordsACatch = std::string(operation.name) == "toSccessScene";
        EXPECT_EQ(gameFileSaves(), recordsACatch ? 2u : 1u);
        // This pattern names no file; the count above is what ties the save to the game file.
        EXPECT_TRUE(logInOrder({"Data Save:[Success]", operation.line}));
        EXPECT_EQ(logCount(operation.line), 1u);
        // The frames of the start-up sheets stay for every screen to come.
        EXPECT_TRUE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_pre001.plist"));
    }
}

TEST_F(TransScenesTest, TheTitlesHandOverNeitherSavesNorEmptiesTheCache) {
    writeImage("marker.png", 4, 4);
    ASSERT_NE(textures()->addImage("marker.png"), nullptr);
    clearLog();
    // Writes the same line as toMainScene(), so the absence of a save is what tells the two apart
    // here.
    gts()->initMainScene();
    EXPECT_TRUE(logContains("[[[[[メイン画面に遷移]]]]]]"));
    EXPECT_EQ(gameFileSaves(), 0u);
    EXPECT_NE(textures()->getTextureForKey("marker.png"), nullptr);
}

TEST_F(TransScenesTest, ASceneHoldsItsLayerAsItsOnlyChild) {
    mk::Layer* layer = mk::Layer::create();
    mk::Scene* scene = TransScenes::sceneWith(layer);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().front(), layer);
    // A null layer gives no scene at all instead of an empty one, and putScene() in turn ignores a
    // null scene.
    EXPECT_EQ(TransScenes::sceneWith(nullptr), nullptr);
}

TEST_F(TransScenesTest, OnePushThenReplacementsKeepTheStackAtTwo) {
    mk::Scene* bottom = mk::Scene::create();
    runScene(bottom);
    mk::Scene* first = mk::Scene::create();
    TransScenes::putSceneWithFade(first, TransScenes::PUSH, 0.5f);
    // One frame is enough for the pushed change to start, and the transition then stands in as the
    // running scene until the fade is over.
    runFrames(1);
    EXPECT_NE(dynamic_cast<mk::TransitionFade*>(mk::Director::getInstance()->getRunningScene()), nullptr);
    // Comes on top of the frame already run, so the whole 0.5 second fade has passed when the
    // scene itself is expected.
    runSeconds(0.5);
    EXPECT_EQ(mk::Director::getInstance()->getRunningScene(), first);
    EXPECT_EQ(mk::Director::getInstance()->getSceneStackDepth(), 2u);

    mk::Scene* last = nullptr;
    for (int i = 0; i < 6; ++i) {
        last = mk::Scene::create();
        TransScenes::putSceneWithFade(last, TransScenes::REPLACE, 1.0f);
        // Outlasts the fade of 1.0 second, so one replacement is finished before the next begins.
        runSeconds(1.1);
        EXPECT_EQ(mk::Director::getInstance()->getSceneStackDepth(), 2u);
    }
    EXPECT_EQ(mk::Director::getInstance()->getRunningScene(), last);
    EXPECT_FALSE(bottom->isRunning()) << "the start-up scene waits below";
    // Popping once must uncover the start-up scene. Had a replacement been pushed instead, another
    // screen would appear here.
    mk::Director::getInstance()->popScene();
    runFrames(1);
    EXPECT_EQ(mk::Director::getInstance()->getRunningScene(), bottom);
}

TEST_F(TransScenesTest, AReplacementWithoutFadeShowsTheSceneAtOnce) {
    runScene(mk::Scene::create());
    TransScenes::putScene(mk::Scene::create(), TransScenes::PUSH);
    mk::Scene* result = mk::Scene::create();
    // Asked for before any frame has run since the push. The later request wins, and the depth of
    // two shows that it took the pushed scene's place and not the bottom one's.
    TransScenes::putScene(result, TransScenes::REPLACE);
    runFrames(1);
    EXPECT_EQ(mk::Director::getInstance()->getRunningScene(), result);
    EXPECT_TRUE(result->isRunning());
    EXPECT_EQ(mk::Director::getInstance()->getSceneStackDepth(), 2u);
}

TEST_F(TransScenesTest, ANullSceneChangesNothing) {
    mk::Scene* bottom = runScene(mk::Scene::create());
    TransScenes::putScene(nullptr, TransScenes::PUSH);
    TransScenes::putSceneWithFade(nullptr, TransScenes::REPLACE, 1.0f);
    // Gives a wrongly queued change, or the start of a fade, the time to show itself.
    runFrames(2);
    EXPECT_EQ(mk::Director::getInstance()->getRunningScene(), bottom);
    EXPECT_EQ(mk::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(TransScenesTest, TheMainGameIsPushedOnceAndOnlyReplacedAfterwards) {
    mk::Scene* bottom = runScene(mk::Scene::create());
    mk::Director* director = mk::Director::getInstance();
    gts()->initMainScene();
    // Lets the change finish, since the children checked below belong to the screen and not to a
    // transition.
    runSeconds(0.6);
    ASSERT_EQ(director->getSceneStackDepth(), 2u);
    mk::Scene* main = director->getRunningScene();
    ASSERT_EQ(main->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainLayer*>(main->getChildren().front()), nullptr);

    // Three rounds of two calls make six replacements, covering both ways to the main screen.
    for (int i = 0; i < 3; ++i) {
        gts()->toMainScene();
        runSeconds(1.1);
        gts()->toMainSceneFromTreasureScene();
        runSeconds(1.1);
    }
    EXPECT_EQ(director->getSceneStackDepth(), 2u);
    // The first main screen has long been replaced, so its pointer is only compared here and must
    // not be followed.
    EXPECT_NE(director->getRunningScene(), main);
    EXPECT_NE(dynamic_cast<MainLayer*>(director->getRunningScene()->getChildren().front()), nullptr);
    director->popScene();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), bottom) << "the start-up scene stayed below every screen";
}

TEST_F(TransScenesTest, ThePullOutCourseFollowsTheStageAndAnyOtherNumberGetsTheFirst) {
    struct Case {
        int stage;
        std::function<bool(mk::Node*)> isCourse;
    };
    auto first = [](mk::Node* layer) { return dynamic_cast<TLayer01*>(layer) != nullptr; };
    // Stages 1 to 7 have a course type of their own. 0, 8 and -2 lie just outside or below that
    // range and must fall back to the first course.
    const Case cases[] = {
        {1, first},
        {2, [](mk::Node* layer) { return dynamic_cast<TLayer02*>(layer) != nullptr; }},
        {3, [](mk::Node* layer) { return dynamic_cast<TLayer03*>(layer) != nullptr; }},
        {4, [](mk::Node* layer) { return dynamic_cast<TLayer04*>(layer) != nullptr; }},
        {5, [](mk::Node* layer) { return dynamic_cast<TLayer05*>(layer) != nullptr; }},
        {6, [](mk::Node* layer) { return dynamic_cast<TLayer06*>(layer) != nullptr; }},
        {7, [](mk::Node* layer) { return dynamic_cast<TLayer07*>(layer) != nullptr; }},
        {0, first},
        {8, first},
        {-2, first},
    };
    runScene(mk::Scene::create());
    // Pushes the main screen first, so that the course screens replace it and the depth stays at
    // two.
    gts()->initMainScene();
    runSeconds(0.6);
    mk::Director* director = mk::Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // toTreasureScene() takes no stage, so the number reaches it through the data manager and
        // has to be set before the call.
        gdm()->setStageNum(c.stage);
        gts()->toTreasureScene();
        runFrames(1);
        EXPECT_NE(dynamic_cast<mk::TransitionFade*>(director->getRunningScene()), nullptr)
            << "a fade leads in";
        runSeconds(1.1);
        mk::Scene* scene = director->getRunningScene();
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        EXPECT_TRUE(c.isCourse(scene->getChildren().front()));
        EXPECT_EQ(director->getSceneStackDepth(), 2u);
    }
}
