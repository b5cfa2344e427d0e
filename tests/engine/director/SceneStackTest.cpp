/*
 * Follows scenes through push, replace, pop and fades by recording the hooks that their child
 * nodes receive. The scene helper puts one RecordingNode in each scene, and all of them write to
 * the fixture's journal, so the order between scenes can be compared. Scene changes are requests
 * that take effect in the next frame, or before the current one ends, which is why runFrames
 * stands between a change and its checks. The fade tests reuse the same fixture and count frames
 * at 60 per second.
 */
#include "mk_test/RecordingNode.h"

#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerKeyboard.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/TransitionFade.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace mk;
using mk_test::RecordingNode;

namespace {

class SceneStackTest : public mk_test::HeadlessTest {
protected:
    Director& director() { return *Director::getInstance(); }

    /// A scene whose only child records the hooks under `name`.
    Scene* scene(const std::string& name, bool* destroyed = nullptr) {
        Scene* s = Scene::create();
        s->addChild(RecordingNode::create(name, &journal, destroyed));
        return s;
    }
    // Nodes keep a pointer to this list, so tests clear it to start a new stretch instead of
    // swapping in another.
    std::vector<std::string> journal;
};

TEST_F(SceneStackTest, PushThenReplacesKeepTheDepthAndReplaceEntersAfterTheOldLeaves) {
    Scene* title = scene("title");
    runScene(title);
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    EXPECT_EQ(director().getRunningScene(), title);

    journal.clear();
    director().pushScene(scene("main"));
    runFrames(1);
    EXPECT_EQ(director().getSceneStackDepth(), 2u);
    // The pushed-over scene leaves without cleanup.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"leaving:title", "exit:title", "enter:main", "entered:main"}));

    journal.clear();
    // Replacing swaps the top scene while "title" waits below, so the depth stays at 2 however
    // often it is done.
    for (int i = 0; i < 3; ++i) {
        director().replaceScene(scene("screen" + std::to_string(i)));
        runFrames(1);
        EXPECT_EQ(director().getSceneStackDepth(), 2u);
    }
    // Unlike a push, a replace also cleans up the old scene, and it does so before the new one
    // enters.
    EXPECT_EQ(journal[0], "leaving:main");
    EXPECT_EQ(journal[1], "exit:main");
    EXPECT_EQ(journal[2], "cleanup:main");
    EXPECT_EQ(journal[3], "enter:screen0");

    journal.clear();
    // The scene uncovered by the pop is the same object as before and gets its enter hooks a
    // second time. It could be kept because the push did not clean it up.
    director().popScene();
    runFrames(1);
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    EXPECT_EQ(director().getRunningScene(), title);
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving:screen2", "exit:screen2", "cleanup:screen2",
                                                 "enter:title", "entered:title"}));
}

TEST_F(SceneStackTest, AReplacedSceneIsFreedAndTheRunningOneChangesAtTheNextFrame) {
    bool oldDestroyed = false;
    runScene(scene("old", &oldDestroyed));
    Scene* next = scene("next");
    director().replaceScene(next);
    EXPECT_NE(director().getRunningScene(), next); // a callback of the old scene may still be running
    runFrames(1);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_TRUE(oldDestroyed);
}

TEST_F(SceneStackTest, ASceneChangeAskedDuringAFrameIsInPlaceBeforeThatFrameEnds) {
    runScene(scene("first"));
    Scene* second = scene("second");
    // A delay of 0 fires in the next frame. The request comes from a timer of the scene being
    // replaced, late in that frame, and must still be carried out before the frame ends.
    director().getRunningScene()->scheduleOnce([&](float) { director().replaceScene(second); }, 0.0f, "go");
    runFrames(1);
    EXPECT_EQ(director().getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
}

TEST_F(SceneStackTest, PoppingTheLastSceneEndsTheProgram) {
    runScene(scene("only"));
    EXPECT_FALSE(director().isEndRequested());
    director().popScene();
    // No frame is run first: the request to end is raised by the pop itself.
    EXPECT_TRUE(director().isEndRequested());
}

class FadeTest : public SceneStackTest {};

TEST_F(FadeTest, TheNewSceneFinishesEnteringWhenTheFadeEnds) {
    runScene(scene("old"));
    journal.clear();
    Scene* next = scene("new");
    director().replaceScene(TransitionFade::create(1.0f, next));
    runFrames(1);
    // At the start each scene gets half of its hooks: the old one is leaving but has not exited,
    // and the new one has entered but is not yet told that entering is finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving:old", "enter:new"}));
    EXPECT_EQ(director().getSceneStackDepth(), 1u);

    runFrames(58); // 59 frames: just short of one second
    EXPECT_EQ(journal.size(), 2u);
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    // The colour falls from 255 at half time to 0 at the end. On a linear ramp, frame 59 of 60
    // leaves 255 * 2 / 60 = 8.5.
    EXPECT_LT(fade->getFadeOpacity(), 10);

    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving:old", "enter:new", "exit:old", "cleanup:old",
                                                 "entered:new"}));
    // The transition has removed itself and left the new scene in its single stack slot.
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
}

TEST_F(FadeTest, TheColourPeaksAtHalfTimeAndTheNewSceneShowsFromThere) {
    runScene(scene("old"));
    director().replaceScene(TransitionFade::create(1.0f, scene("new"), Color3B{255, 255, 255}));
    // A quarter of the fade is half of the way up, so about 127.5. The next 15 frames reach the
    // peak at frame 30.
    runFrames(15);
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_NEAR(fade->getFadeOpacity(), 128, 10);
    runFrames(15);
    EXPECT_EQ(fade->getFadeOpacity(), 255);
    journal.clear();
    DrawList list;
    director().buildDrawList(list);
    // Building the list makes recording nodes note that they were drawn. With the colour fully
    // opaque, the old scene is already left out.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw:new"}));
    ASSERT_EQ(list.getQuads().size(), 1u); // the colour over the whole visible area
    EXPECT_EQ(list.getQuads()[0].color, (Color4B{255, 255, 255, 255}));
}

TEST_F(FadeTest, TheColourCoversNodesLiftedAboveTheirScene) {
    runScene(scene("old"));
    Scene* next = Scene::create();
    LayerColor* lifted = LayerColor::create(Color4B{0, 255, 0, 255}, 100, 100);
    // A global order above 0 lifts the node out of its scene's normal drawing order. The fade's
    // colour must still come last in the list, or the green square would show through.
    lifted->setGlobalZOrder(2);
    next->addChild(lifted);
    director().replaceScene(TransitionFade::create(1.0f, next));
    runFrames(30);
    DrawList list;
    director().buildDrawList(list);
    ASSERT_EQ(list.getQuads().size(), 2u);
    // Black, since no colour was passed to create().
    EXPECT_EQ(list.getQuads().back().color, (Color4B{0, 0, 0, 255}));
}

TEST_F(FadeTest, NoTouchOrKeyReachesEitherSceneWhileTheFadeRuns) {
    Scene* old = runScene(Scene::create());
    Scene* next = Scene::create();
    int oldTouches = 0, newTouches = 0;
    auto listenOn = [&](Scene* s, int& count) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&count](Touch*, Event*) {
            ++count;
            return true;
        };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, s);
    };
    listenOn(old, oldTouches);
    // Both scenes have a listener, so a touch let through to either one is counted.
    listenOn(next, newTouches);
    int keys = 0;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&keys](EventKeyboard::KeyCode, Event*) { ++keys; };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, next);
    director().replaceScene(TransitionFade::create(0.5f, next));
    runFrames(1);
    // This tap comes while the old scene still shows. The second comes after 21 frames, past half
    // time at frame 15, when the new scene shows.
    tap(10, 10);
    backKey();
    runFrames(20);
    tap(10, 10);
    EXPECT_EQ(oldTouches, 0);
    EXPECT_EQ(newTouches, 0);
    EXPECT_EQ(keys, 0);
    // Ten more frames make 31, past the fade's 30. The counts of exactly 1 below also show that
    // the blocked input was dropped and not delivered late.
    runFrames(10);
    tap(10, 10);
    backKey();
    EXPECT_EQ(newTouches, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(FadeTest, PushingWithAFadeKeepsTheOldSceneBelowUncleaned) {
    runScene(scene("title"));
    journal.clear();
    director().pushScene(TransitionFade::create(0.5f, scene("main")));
    runSeconds(0.5);
    EXPECT_EQ(director().getSceneStackDepth(), 2u);
    // The exit of "title" waits for the end of the fade, and no cleanup entry follows it, because
    // the scene stays on the stack.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"leaving:title", "enter:main", "exit:title", "entered:main"}));
}

TEST_F(FadeTest, AFadeReplacedBeforeItEndsLeavesBothItsScenes) {
    runScene(scene("old"));
    director().replaceScene(TransitionFade::create(1.0f, scene("new")));
    runFrames(10);
    journal.clear();
    director().replaceScene(scene("other"));
    runFrames(1);
    // Both scenes were active inside the fade, so both must exit and be cleaned up. "leaving:old"
    // is missing because it came at the start of the fade, before the journal was cleared.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit:old", "cleanup:old", "leaving:new", "exit:new",
                                                 "cleanup:new", "enter:other", "entered:other"}));
    // Runs well past the fade's original end, to show that an abandoned transition does not bring
    // its own target scene in later.
    runSeconds(2);
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    EXPECT_EQ(director().getRunningScene()->getChildren()[0]->getName(), "other");
}

TEST_F(FadeTest, AZeroLengthFadeSwapsAtOnce) {
    runScene(scene("old"));
    Scene* next = scene("new");
    director().replaceScene(TransitionFade::create(0.0f, next));
    runFrames(1);
    EXPECT_EQ(director().getRunningScene(), next);
    // Searches instead of comparing the whole journal, which still holds the entries of the old
    // scene's own start.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "entered:new"), journal.end());
}

} // namespace
