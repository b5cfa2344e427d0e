/*
 * Sends calls by name to a DesktopHostBridge in headless mode and reads the log to see what a real
 * run would have opened or copied. Posts also answer with the ce_WaitTwitter event, which the
 * fixture counts in postingClosed_. That answer travels through the main loop, so a test has to
 * run a frame before the count can change.
 */
#include "DesktopHostBridge.h"

#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerCustom.h"
#include "mk_test/HeadlessTest.h"

namespace {

using Argument = mk::HostCall::Argument;

class DesktopHostBridgeTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        mk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "ce_WaitTwitter", [this](mk::EventCustom*) { ++postingClosed_; });
    }

    void call(const std::string& method, std::vector<Argument> arguments) {
        bridge_.call({method, "", std::move(arguments)});
    }

    DesktopHostBridge bridge_{DesktopHostBridge::Mode::HEADLESS};
    int postingClosed_ = 0;
};

Argument text(const std::string& value) {
    return Argument::ofText(value);
}

} // namespace

TEST_F(DesktopHostBridgeTest, HeadlessCallsAreLoggedAndOpenNothing) {
    call("launchUrl", {text("https://www.example.org/mimi/")});
    // The second argument is percent-encoded and appended to the first: the character becomes its
    // three UTF-8 bytes %E8%80%B3 and the space %20, while the digits and the dot stay as they
    // are.
    call("launchUrlEncording", {text("https://line.example.org/R/msg/text/"), text("耳 1.5g")});
    call("launchUrl", {text("javascript:alert(1)")});
    call("vibration", {});
    call("CopyClipBoard", {text("貼りつけてね")});
    // An unknown method name must not fail, and the address passed with it must not reach the log.
    call("noSuchMethod", {text("https://x.test/")});
    EXPECT_TRUE(logInOrder({"open https://www.example.org/mimi/",
                            "open https://line.example.org/R/msg/text/%E8%80%B3%201.5g",
                            "not opened (not a web or file address): javascript:alert(1)", "vibration",
                            "clipboard: 貼りつけてね"}));
    EXPECT_FALSE(logContains("x.test"));
    runFrames(2);
    EXPECT_EQ(postingClosed_, 0) << "only a post has a posting screen";
}

TEST_F(DesktopHostBridgeTest, HeadlessPostsCountAsClosedOnTheNextFrame) {
    call("launchTwitter", {text("3号車の耳から"), text("/tmp/screenshot_mimi.png"), Argument::ofFlag(false)});
    // The expected text stops after the fourth character, so this compares only the start of the
    // encoded post.
    EXPECT_TRUE(logContains("open https://twitter.com/intent/tweet?text=3%E5%8F%B7%E8%BB%8A%E3%81%AE"));
    EXPECT_TRUE(logContains("the web page takes no picture: /tmp/screenshot_mimi.png left out"));
    EXPECT_EQ(postingClosed_, 0) << "the answer comes through the main loop";
    runFrames(1);
    EXPECT_EQ(postingClosed_, 1);

    call("launchFacebook", {text("t1 https://example.org/pomel"), text(""), Argument::ofFlag(false)});
    // Three frames pass but the count rises by one, from 1 to 2, so a post is answered once and
    // not on each frame.
    runFrames(3);
    EXPECT_EQ(postingClosed_, 2);
    EXPECT_EQ(logCount("callbackTwitter"), 2u);
}
