/*
 * Sends simulated taps, drags and back-key presses through the event dispatcher and checks which
 * listeners hear them and in what order. A touch test typically builds a small node tree, attaches
 * listeners that write "phase:name" to the journal, sends input and compares the journal. The
 * result of onTouchBegan decides what follows: a listener returning true gets the moves and the
 * end of that touch, one returning false gets nothing more of it. Position plays no part in
 * delivery: the nodes are given no size and still hear touches, so hit testing is up to the
 * callback.
 */
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerKeyboard.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Scene.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace mk;

namespace {

class TouchTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runScene(Scene::create());
    }
    EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

    // z orders the node among its siblings, and equal values fall back on order of arrival. The
    // returned pointer is not an owning reference; a test that removes the node and uses it later
    // must retain it.
    Node* node(const std::string& name, Node* parent, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    /// A listener that writes "began:name", "moved:name", ... and takes the touch when `takes`.
    EventListenerTouchOneByOne* listen(Node* target, bool takes = true, bool swallows = false) {
        // The name is read from the target now, so renaming the node later does not change what is
        // logged.
        auto* listener = makeListener(target->getName(), takes, swallows);
        dispatcher().addEventListenerWithSceneGraphPriority(listener, target);
        return listener;
    }
    EventListenerTouchOneByOne* makeListener(const std::string& name, bool takes, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // Takes name and takes by value because the callback outlives this call. The fixture is
        // reached through its pointer and must outlive the listener.
        listener->onTouchBegan = [this, name, takes](Touch*, Event*) {
            journal.push_back("began:" + name);
            return takes;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back("moved:" + name); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back("ended:" + name); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { journal.push_back("cancelled:" + name); };
        return listener;
    }

    Scene* scene = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TouchTest, FrontMostNodeHearsFirstWithFixedPrioritiesAroundTheScene) {
    Node* a = node("a", scene, 0);
    Node* b = node("b", scene, 1);
    Node* behindA = node("behindA", a, -1);
    Node* aboveA = node("aboveA", a, 0);
    Node* lateEqual = node("lateEqual", scene, 1); // same z as b, arrived later: drawn over b
    for (Node* n : {a, b, behindA, aboveA, lateEqual}) {
        listen(n);
    }
    // A positive fixed priority runs after the scene's listeners and a negative one before them,
    // whatever the order of registration.
    dispatcher().addEventListenerWithFixedPriority(makeListener("fixedLast", true, false), 5);
    dispatcher().addEventListenerWithFixedPriority(makeListener("fixedFirst", true, false), -5);

    tap(10, 10);
    // Seven listeners hear the tap, so the first seven entries are their began calls; the ended
    // calls behind them are left out.
    std::vector<std::string> began(journal.begin(), journal.begin() + 7);
    EXPECT_EQ(began,
              (std::vector<std::string>{"began:fixedFirst", "began:lateEqual", "began:b", "began:aboveA",
                                        "began:a", "began:behindA", "began:fixedLast"}));

    // A global z lifts a node's listener above every node of lower global z.
    journal.clear();
    behindA->setGlobalZOrder(2);
    tap(10, 10);
    // Entry 0 is still fixedFirst: global z moves a listener within the scene's part of the order,
    // not past a negative fixed priority.
    EXPECT_EQ(journal[1], "began:behindA");
}

TEST_F(TouchTest, ASwallowingListenerThatTakesTheTouchHidesItFromThoseBehind) {
    Node* back = node("back", scene, 0);
    Node* front = node("front", scene, 1);
    listen(back);
    listen(front, true, true);
    tap(5, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"began:front", "ended:front"}));

    // Refusing the touch lets it through even when swallowing.
    journal.clear();
    Node* refuser = node("refuser", scene, 2);
    listen(refuser, false, true);
    tap(5, 5);
    // back still hears nothing, because front is next in line and again takes and swallows the
    // touch.
    EXPECT_EQ(journal, (std::vector<std::string>{"began:refuser", "began:front", "ended:front"}));
}

TEST_F(TouchTest, ARefusedTouchGetsNoMovesOrEnd) {
    Node* taker = node("taker", scene, 0);
    Node* refuser = node("refuser", scene, 1);
    listen(taker);
    listen(refuser, false);
    // A drag of two frames gives two moves.
    drag(0, 0, 30, 0, 2.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"began:refuser", "began:taker", "moved:taker", "moved:taker",
                                                 "ended:taker"}));
}

TEST_F(TouchTest, HiddenNodesAndNodesOutOfTheSceneGetNoTouches) {
    Node* hidden = node("hidden", scene);
    Node* parentHidden = node("parentHidden", scene);
    Node* child = node("child", parentHidden);
    Node* removed = node("removed", scene);
    Node* shown = node("shown", scene);
    // Removal drops the parent's reference; this one keeps the node valid until the release at the
    // end.
    removed->retain();
    for (Node* n : {hidden, child, removed, shown}) {
        listen(n);
    }
    hidden->setVisible(false);
    // The child's own visible flag is untouched; a hidden ancestor is enough to keep touches from
    // it.
    parentHidden->setVisible(false);
    // Passing false asks for no cleanup, so the silence expected below comes from being outside
    // the scene.
    removed->removeFromParentAndCleanup(false);
    tap(1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"began:shown", "ended:shown"}));

    journal.clear();
    parentHidden->setVisible(true);
    tap(1, 1);
    // shown was added after parentHidden with the same z, so it lies in front of the child and
    // hears first.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"began:shown", "began:child", "ended:shown", "ended:child"}));
    removed->release();
}

TEST_F(TouchTest, TouchCarriesCurrentPreviousAndStartLocations) {
    Node* target = node("target", scene);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event* e) {
        EXPECT_EQ(e->getCurrentTarget(), target);
        seen.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getLocation());
    };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getStartLocation()); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, target);

    drag(10, 20, 40, 80, 3.0 / 60);
    // The start, then a previous and current pair for each of three moves by (10, 20), then the
    // start location again at the end.
    EXPECT_EQ(seen, (std::vector<Vec2>{
                        {10, 20}, {10, 20}, {20, 40}, {20, 40}, {30, 60}, {30, 60}, {40, 80}, {10, 20}}));
}

TEST_F(TouchTest, ListenersAddedOrRemovedDuringDispatchTakeEffectSafely) {
    Node* front = node("front", scene, 2);
    Node* middle = node("middle", scene, 1);
    Node* back = node("back", scene, 0);
    listen(middle);
    EventListenerTouchOneByOne* backListener = listen(back);
    backListener->retain(); // looked at after the dispatcher lets go of it
    auto* remover = EventListenerTouchOneByOne::create();
    remover->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("began:front");
        // Runs again in the second tap with a listener that is already removed, so the pointer
        // must stay valid until after that tap.
        dispatcher().removeEventListener(backListener);
        // Not heard in this tap. In the next one it comes after the remover on the same node and
        // ahead of middle, hence journal[1].
        dispatcher().addEventListenerWithSceneGraphPriority(makeListener("added", true, false), front);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, front);

    tap(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"began:front", "began:middle", "ended:middle"}));
    EXPECT_FALSE(backListener->isRegistered());
    journal.clear();
    tap(0, 0);
    EXPECT_EQ(journal[1], "began:added");
    backListener->release();
}

TEST_F(TouchTest, ANodeRemovingItselfWhenTouchedEndsItsTouchQuietly) {
    Node* button = node("button", scene);
    auto* listener = listen(button);
    listener->retain();
    // Replaces the logging callback set by listen(), while ended and cancelled still log. An empty
    // journal therefore proves that neither was called, although the touch was taken.
    listener->onTouchBegan = [&](Touch*, Event*) {
        button->removeFromParent(); // frees the node and its listener registration
        return true;
    };
    tap(0, 0);
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_TRUE(journal.empty());
    listener->release();
}

TEST_F(TouchTest, BackKeyReachesRunningKeyboardListeners) {
    Node* controller = node("controller", scene);
    std::vector<std::string> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [&](EventKeyboard::KeyCode key, Event*) {
        keys.push_back(key == EventKeyboard::KeyCode::BACK ? "press back" : "press other");
    };
    listener->onKeyReleased = [&](EventKeyboard::KeyCode key, Event*) {
        keys.push_back(key == EventKeyboard::KeyCode::BACK ? "release back" : "release other");
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, controller);
    backKey();
    EXPECT_EQ(keys, (std::vector<std::string>{"press back", "release back"}));

    // A screen pushed over it takes the key; the one below is not running.
    keys.clear();
    // The new scene has no key listener, so an empty list means that controller, in the scene
    // below, was passed over.
    Director::getInstance()->pushScene(Scene::create());
    backKey();
    EXPECT_TRUE(keys.empty());
}

} // namespace
