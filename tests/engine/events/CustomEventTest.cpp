/*
 * Exercises the dispatcher's custom events, which are matched by name and carry an untyped data
 * pointer from sender to listener. Tests register lambdas, dispatch, and check the results as soon
 * as the dispatch returns, mostly in the fixture's journal, whose order is the order of the calls.
 * They cover registration by name, by scene node and by fixed priority, as well as changes to the
 * listeners while a dispatch is running.
 */
#include "mk/director/Director.h"
#include "mk/events/EventCustom.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerCustom.h"
#include "mk/nodes/Scene.h"
#include "mk_test/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace mk;

namespace {

class CustomEventTest : public mk_test::HeadlessTest {
protected:
    EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }
    std::vector<std::string> journal;
};

TEST_F(CustomEventTest, ListenersOfTheNameGetTheSendersData) {
    struct Reward {
        int page, reward;
    } sent{3, 2};
    Reward* received = nullptr;
    dispatcher().addCustomEventListener("ce_RewardShow", [&](EventCustom* e) {
        EXPECT_EQ(e->getEventName(), "ce_RewardShow");
        // The cast is unchecked, so sender and listeners must agree on the type behind an event
        // name. The pointer arrives uncopied, so the data has to live until the dispatch returns.
        received = static_cast<Reward*>(e->getUserData());
    });
    int others = 0;
    dispatcher().addCustomEventListener("ce_Other", [&](EventCustom*) { ++others; });

    dispatcher().dispatchCustomEvent("ce_RewardShow", &sent);
    ASSERT_EQ(received, &sent);
    EXPECT_EQ(received->page, 3);
    EXPECT_EQ(others, 0);

    received = nullptr;
    dispatcher().dispatchCustomEvent("ce_RewardShow");
    EXPECT_EQ(received, nullptr);
    dispatcher().removeCustomEventListeners("ce_RewardShow");
    // Serves as a marker: a listener still registered would overwrite it with null, because the
    // next dispatch carries no data.
    received = &sent;
    dispatcher().dispatchCustomEvent("ce_RewardShow");
    EXPECT_EQ(received, &sent);
}

TEST_F(CustomEventTest, RemovingListenersDuringDispatchIsSafe) {
    EventListenerCustom* second = nullptr;
    // Captures by reference because both pointers get their values after this lambda is created;
    // it first reads them during the dispatch.
    EventListenerCustom* first = dispatcher().addCustomEventListener("ce_Stop", [&](EventCustom*) {
        journal.push_back("first");
        dispatcher().removeEventListener(first);
        dispatcher().removeEventListener(second);
        // Not called in the dispatch that adds it, but heard in the next one, where it is the sole
        // listener left.
        dispatcher().addCustomEventListener("ce_Stop", [&](EventCustom*) { journal.push_back("added"); });
    });
    second =
        dispatcher().addCustomEventListener("ce_Stop", [&](EventCustom*) { journal.push_back("second"); });
    dispatcher().dispatchCustomEvent("ce_Stop");
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    dispatcher().dispatchCustomEvent("ce_Stop");
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "added"}));
}

TEST_F(CustomEventTest, NodeListenersHearWhileTheNodeRunsAndGoWithIt) {
    Scene* scene = runScene(Scene::create());
    Node* face = Node::create();
    // The extra reference keeps the node alive outside the scene. This separates two cases: a
    // removed node's listener stays registered but hears nothing, while a destroyed node's
    // listener loses its registration.
    face->retain();
    scene->addChild(face);
    auto* listener = EventListenerCustom::create("ce_FaceSpeakActionStart",
                                                 [&](EventCustom*) { journal.push_back("face"); });
    dispatcher().addEventListenerWithSceneGraphPriority(listener, face);
    dispatcher().dispatchCustomEvent("ce_FaceSpeakActionStart");
    face->removeFromParent();
    dispatcher().dispatchCustomEvent("ce_FaceSpeakActionStart");
    EXPECT_EQ(journal, (std::vector<std::string>{"face"}));
    EXPECT_TRUE(listener->isRegistered());
    // Held so that isRegistered can still be asked once the face and its registration are gone.
    listener->retain();
    face->release();
    runFrames(1); // the pool lets go too: the face is destroyed and its listeners go with it
    EXPECT_FALSE(listener->isRegistered());
    listener->release();
}

TEST_F(CustomEventTest, StoppingPropagationKeepsTheEventFromLaterListeners) {
    dispatcher().addCustomEventListener("ce_X", [&](EventCustom* e) {
        journal.push_back("one");
        e->stopPropagation();
    });
    dispatcher().addCustomEventListener("ce_X", [&](EventCustom*) { journal.push_back("two"); });
    dispatcher().dispatchCustomEvent("ce_X");
    EXPECT_EQ(journal, (std::vector<std::string>{"one"}));
}

TEST_F(CustomEventTest, FixedPriorityZeroAndDoubleRegistrationAreRefused) {
    auto* listener = EventListenerCustom::create("ce_Y", [&](EventCustom*) { journal.push_back("y"); });
    // Refusal leaves the listener unregistered, so it can still be registered with 3 below. The
    // further attempt with 4 is refused as well, and the single "y" shows that it was not entered
    // twice.
    dispatcher().addEventListenerWithFixedPriority(listener, 0);
    EXPECT_FALSE(listener->isRegistered());
    dispatcher().addEventListenerWithFixedPriority(listener, 3);
    dispatcher().addEventListenerWithFixedPriority(listener, 4);
    dispatcher().dispatchCustomEvent("ce_Y");
    EXPECT_EQ(journal, (std::vector<std::string>{"y"}));
    EXPECT_TRUE(logContains("refused"));
}

} // namespace
