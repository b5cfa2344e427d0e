/*
 * Drives the bridge in window mode, where a post hands an address to the browser and counts as
 * closed when the window regains focus. The fixture keeps a hidden SDL window, collects the opened
 * addresses, and counts ce_WaitTwitter events in postingClosed_. Tests feed focus events through
 * SDL's queue and then run frames, because the answer is delivered on the main loop.
 */
#include "DesktopHostBridge.h"

#include "mk/events/EventDispatcher.h"
#include "mk_test/HeadlessTest.h"
#include "mk_test/SdlEvents.h"

#include <cstdlib>

namespace {

using Argument = mk::HostCall::Argument;

// The bridge of a window run on SDL's display-less video driver, with the browser replaced by a
// record of the addresses it was given.
class DesktopHostBridgeWindowTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // SDL reads this variable when the video subsystem starts, so it has to be set before the
        // next line.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        // The callback reads browserStarts_ at the time of the call, so a test can still make the
        // browser fail after SetUp has finished.
        bridge_ = std::make_unique<DesktopHostBridge>(DesktopHostBridge::Mode::WINDOW,
                                                      [this](const std::string& address) {
                                                          opened_.push_back(address);
                                                          return browserStarts_;
                                                      });
        mk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "ce_WaitTwitter", [this](mk::EventCustom*) { ++postingClosed_; });
    }

    void TearDown() override {
        // Teardown runs in reverse order of SetUp: the bridge goes while the window and SDL are
        // still there.
        bridge_.reset();
        // TearDown also runs after a failed assertion in SetUp, when the window may not have been
        // created.
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        HeadlessTest::TearDown();
    }

    void post(const std::string& text) {
        bridge_->call(
            {"launchTwitter", "", {Argument::ofText(text), Argument::ofText(""), Argument::ofFlag(false)}});
    }

    void windowEvent(SDL_WindowEventID id) {
        // The event carries the id of the fixture's own window.
        SDL_Event event = mk_test::SdlEvents::window(id, SDL_GetWindowID(window_));
        SDL_PushEvent(&event);
        SDL_Event drained;
        // Polling until the queue is empty makes SDL deliver the event now and leaves nothing over
        // for the next call.
        while (SDL_PollEvent(&drained)) {
        }
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<DesktopHostBridge> bridge_;
    std::vector<std::string> opened_;
    bool browserStarts_ = true;
    int postingClosed_ = 0;
};

} // namespace

TEST_F(DesktopHostBridgeWindowTest, APostCountsAsClosedWhenThePlayerComesBackToTheWindow) {
    post("1号車");
    ASSERT_EQ(opened_,
              (std::vector<std::string>{"https://twitter.com/intent/tweet?text=1%E5%8F%B7%E8%BB%8A"}));
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runFrames(3);
    EXPECT_EQ(postingClosed_, 0) << "the player is still in the browser";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(postingClosed_, 0) << "delivered on the main loop, not inside the event pump";
    runFrames(1);
    EXPECT_EQ(postingClosed_, 1);
    // No post is waiting any more, so regaining focus again must not produce a second answer.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runFrames(2);
    EXPECT_EQ(postingClosed_, 1) << "one answer per post";
}

TEST_F(DesktopHostBridgeWindowTest, APostWhoseBrowserCannotStartCountsAsClosedAtOnce) {
    browserStarts_ = false;
    post("1号車");
    EXPECT_TRUE(logContains("cannot open https://twitter.com/intent/tweet?text="));
    runFrames(1);
    EXPECT_EQ(postingClosed_, 1);
}

TEST_F(DesktopHostBridgeWindowTest, OnlyWebAndFileAddressesReachTheBrowser) {
    bridge_->call({"launchUrl", "", {Argument::ofText("https://www.example.org/mimi/")}});
    // A web address inside the text is not enough, since the text itself starts with something
    // else.
    bridge_->call({"launchUrl", "", {Argument::ofText("-x https://a.test/")}});
    // The two arguments are joined before the check, so the refused address is "javascript:x".
    bridge_->call({"launchUrlEncording", "", {Argument::ofText("javascript:"), Argument::ofText("x")}});
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://www.example.org/mimi/"}));
}

TEST_F(DesktopHostBridgeWindowTest, TheClipboardGetsTheText) {
    bridge_->call({"CopyClipBoard", "", {Argument::ofText("耳から1.5gの耳くそ")}});
    char* text = SDL_GetClipboardText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "耳から1.5gの耳くそ");
    // SDL returns an allocated copy that the caller has to release with SDL_free.
    SDL_free(text);
}
