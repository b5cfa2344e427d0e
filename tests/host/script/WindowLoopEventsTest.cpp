/*
 * Feeds SDL events to a window loop and checks what the game sees of them. The fixture runs a
 * scene whose touch and key listeners append text to one list, while the recording application
 * keeps the background and foreground calls in another. Touch and key tests hand over their
 * events, run a frame and then compare the first list. Focus and closing are checked straight
 * after the event, with no frame between.
 */
#include "WindowLoop.h"
#include "WindowPlatform.h"

#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerKeyboard.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Scene.h"
#include "mk_test/RecordingApplication.h"
#include "mk_test/SdlEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mk_test::SdlEvents;

// No window is opened: events are fed straight in, as SDL would deliver them.
class WindowLoopEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = mk::Director::getInstance();
        director->reset();
        director->setFrameSize(640, 1136);
        // Frame and design size have the same proportions, so the scale is exactly 2 and there are
        // no borders to allow for in the expected positions.
        director->setDesignResolutionSize(320, 568, mk::ResolutionPolicy::SHOW_ALL);
        mk::Scene* scene = mk::Scene::create();
        director->runWithScene(scene);
        auto* touches = mk::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](mk::Touch* t, mk::Event*) {
            note("began", t->getLocation());
            return true;
        };
        touches->onTouchMoved = [this](mk::Touch* t, mk::Event*) { note("moved", t->getLocation()); };
        touches->onTouchEnded = [this](mk::Touch* t, mk::Event*) { note("ended", t->getLocation()); };
        touches->onTouchCancelled = [this](mk::Touch* t, mk::Event*) { note("cancelled", t->getLocation()); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        auto* keys = mk::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](mk::EventKeyboard::KeyCode code, mk::Event*) {
            if (code == mk::EventKeyboard::KeyCode::BACK)
                seen.push_back("back");
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        director->mainLoop(1.0f / 60); // the scene takes the stage
    }
    // Runs before the fixture's members are destroyed, so the list that the listeners reach
    // through their captured pointer still exists during the reset.
    void TearDown() override { director->reset(); }

    // Positions are cut to whole units so that the tests can compare exact strings.
    void note(const char* what, mk::Vec2 at) {
        seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                       std::to_string(static_cast<int>(at.y)));
    }
    void frame() { director->mainLoop(1.0f / 60); }

    mk::Director* director = nullptr;
    mk_test::RecordingApplication app;
    WindowPlatform platform{HostOptions{}};
    // Built from the platform, so it must stay declared after it: members are initialised in the
    // order of declaration.
    WindowLoop window{platform};
    std::vector<std::string> seen;
};

TEST_F(WindowLoopEventsTest, TheLeftButtonIsTheFingerInDesignUnits) {
    window.handle(SdlEvents::mouseMotion(10, 10)); // no button held: not a touch
    window.handle(SdlEvents::mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    // Halved this is 160,284, and flipping y gives 568 - 284 = 284. The release at 640,1136
    // becomes 320,0 in the same way.
    window.handle(SdlEvents::mouseMotion(320, 568));
    // Pressed while the left button is still down: it must neither start a second touch nor
    // disturb the one in progress.
    window.handle(SdlEvents::mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    window.handle(SdlEvents::mouseButton(SDL_MOUSEBUTTONUP, 640, 1136));
    window.handle(SdlEvents::mouseMotion(20, 20)); // released: not a touch
    frame();
    // Frame pixels have y down; design units have y up, at half the frame's scale here.
    EXPECT_EQ((std::vector<std::string>{"began 0,568", "moved 160,284", "ended 320,0"}), seen);
}

TEST_F(WindowLoopEventsTest, EscapeBackspaceAndTheBackKeyAreTheBackKey) {
    // Space is the counterexample: four presses and one repeat must leave three entries.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_SPACE})
        window.handle(SdlEvents::key(SDL_KEYDOWN, code));
    window.handle(SdlEvents::key(SDL_KEYDOWN, SDLK_ESCAPE, true)); // a held key's repeats are not presses
    frame();
    EXPECT_EQ((std::vector<std::string>{"back", "back", "back"}), seen);
}

TEST_F(WindowLoopEventsTest, FocusSendsTheGameToTheBackgroundAndBackOnce) {
    window.handle(SdlEvents::window(SDL_WINDOWEVENT_FOCUS_GAINED)); // the first focus is no return
    window.handle(SdlEvents::window(SDL_WINDOWEVENT_FOCUS_LOST));
    // A second loss without a gain between them must not add another background call.
    window.handle(SdlEvents::window(SDL_WINDOWEVENT_FOCUS_LOST));
    window.handle(SdlEvents::window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ((std::vector<std::string>{"background", "foreground"}), app.calls);
}

TEST_F(WindowLoopEventsTest, LeavingTheWindowWithTheButtonDownCancelsTheTouch) {
    // Frame 100,200 is design 50, 568 - 100 = 468; the move to 200,400 gives 100, 568 - 200 = 368.
    // The cancellation is expected at that last position, and the later release at 300,300 must
    // add nothing.
    window.handle(SdlEvents::mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    window.handle(SdlEvents::mouseMotion(200, 400));
    window.handle(SdlEvents::window(SDL_WINDOWEVENT_FOCUS_LOST));
    window.handle(SdlEvents::mouseButton(SDL_MOUSEBUTTONUP, 300, 300)); // the finger is already gone
    frame();
    EXPECT_EQ((std::vector<std::string>{"began 50,468", "moved 100,368", "cancelled 100,368"}), seen);
}

TEST_F(WindowLoopEventsTest, ClosingTheWindowOrQuittingAsksToClose) {
    for (const SDL_Event& event : {SdlEvents::window(SDL_WINDOWEVENT_CLOSE), SdlEvents::bare(SDL_QUIT)}) {
        // A fresh loop for each event, so that the first one's closing cannot make the second
        // check pass.
        WindowLoop other(platform);
        EXPECT_FALSE(other.isClosing());
        other.handle(event);
        EXPECT_TRUE(other.isClosing());
    }
}

} // namespace
