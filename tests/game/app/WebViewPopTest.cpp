/*
 * Tests the popup that loads an information page in a web view, shows it only when the page is
 * ready and the owner has asked for it, and closes itself when the load fails or takes too long. A
 * fake loader answers, fails or hangs at times counted from addPopup(), so a test tells it what to
 * do first and then advances the clock. Closing is observed from outside: by the number of close
 * events, by the popup's tag on the layer, and by touches that reach the layer below.
 */
#include "settings/WebViewPop.h"

#include "app/AppSettings.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Layer.h"
#include "mk/ui/Label.h"
#include "mk/ui/ScrollView.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/WebView.h"
#include "mk_test/GameTest.h"
#include "sdl/FontCache.h"

namespace {

// The popup on a screen whose own layer counts the touches that reach it.
class WebViewPopTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pages_ = &mk::PageLoader::useFake();
        address_ = AppSettings::load().infoPageAddress();
        // The fake loader is told about pages by address, so a usable one is needed before any
        // test starts. rfind() with position 0 is a test for a prefix.
        ASSERT_EQ(address_.rfind("file://", 0), 0u) << address_;
        screen_ = mk::Layer::create();
        // Bound to the layer that will be the popup's parent, so it counts a touch only when the
        // popup has not taken it.
        auto* counter = mk::EventListenerTouchOneByOne::create();
        counter->onTouchBegan = [this](mk::Touch*, mk::Event*) {
            ++touchesBelow_;
            return true;
        };
        mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(counter,
                                                                                                  screen_);
        mk::Scene* scene = mk::Scene::create();
        scene->addChild(screen_);
        runScene(scene);
    }

    void TearDown() override {
        mk::PageLoader::useFake();
        GameTest::TearDown();
    }

    /// Adds the popup the way the title does and returns it; the clock of the test starts here.
    WebViewPop* addPopup() {
        popup_ = WebViewPop::create();
        // Counts instead of setting a flag, so that a second close event is noticed.
        popup_->addCloseEventListener([this](QxBasePopup* sender) {
            EXPECT_EQ(sender, popup_);
            ++closes_;
        });
        // Tag 5 is what isOnScreen() looks for later.
        screen_->addChild(popup_, 1000, 5);
        return popup_;
    }
    // Picture and web view have separate visibility, and a popup showing just one of them does not
    // count as shown. This follows popup_ without a check, so use it only while the popup is still
    // on the layer and ask isOnScreen() after a close.
    bool isShown() const { return popup_->getPopup()->isVisible() && popup_->getWebView()->isVisible(); }
    bool isOnScreen() const { return screen_->getChildByTag(5) != nullptr; }

    mk::FakePageLoader* pages_ = nullptr;
    std::string address_;
    mk::Layer* screen_ = nullptr;
    WebViewPop* popup_ = nullptr;
    int closes_ = 0;
    int touchesBelow_ = 0;
};

// The title is no part of the expected shown text; only the paragraph is.
const char* const PAGE = "<title>おしらせ</title><p>新しいステージ</p>";

} // namespace

TEST_F(WebViewPopTest, APageLoadedEarlyShowsWhenAskedFor) {
    pages_->answer(address_, PAGE, 0.5f);
    addPopup();
    EXPECT_FALSE(popup_->getWebView()->isVisible());
    EXPECT_EQ(popup_->getWebView()->getContentSize(), mk::Size(590, 650));
    EXPECT_EQ(popup_->getWebView()->getPosition(), mk::Vec2(306, 463))
        << "the middle of the 612-wide picture";
    runSeconds(1.5);
    EXPECT_TRUE(logContains("[WebViewPop::ロード完了]"));
    EXPECT_FALSE(isShown()) << "loaded, but nobody asked yet";
    popup_->startShowAfterLoading();
    EXPECT_TRUE(isShown());
    ASSERT_FALSE(popup_->getWebView()->getTextLabels().empty());
    EXPECT_EQ(popup_->getWebView()->getShownText(), "新しいステージ");
    runSeconds(1.5);
    EXPECT_EQ(popup_->getPopup()->getPosition(), mk::Vec2(320, 568)) << "dropped in to the centre";
    // Brings the clock to 11 seconds, past the eight after which a page that never comes is given
    // up. A shown page must no longer be subject to that limit.
    runSeconds(8.0);
    EXPECT_FALSE(logContains("タイムアウト"));
    EXPECT_EQ(closes_, 0);
}

TEST_F(WebViewPopTest, APageLoadedLateShowsWhenItArrivesLaidOutAhead) {
    pages_->answer(address_, PAGE, 3.0f);
    addPopup();
    runSeconds(1.5);
    popup_->startShowAfterLoading();
    EXPECT_FALSE(isShown());
    // The clock stands at 2.95 seconds, just short of the page's arrival at 3.0.
    runSeconds(1.45);
    EXPECT_FALSE(isShown());
    // Starts at -1 so that the frame in which the page arrives brings it to 0 and each later frame
    // adds one. A popup shown right in the arrival frame would leave 0 and miss the check below.
    int framesAfterArrival = -1;
    while (!isShown() && framesAfterArrival < 10) {
        // Taken before every frame, so that the value at hand when the popup appears is the one
        // from just before that frame.
        std::size_t fonts = mk::FontCache::getInstance().getFontCount();
        runFrames(1);
        framesAfterArrival += logContains("[WebViewPop::ロード完了]") ? 1 : 0;
        if (isShown()) {
            EXPECT_EQ(mk::FontCache::getInstance().getFontCount(), fonts)
                << "the page's fonts were opened in the frames before";
        }
    }
    EXPECT_TRUE(isShown());
    EXPECT_GT(framesAfterArrival, 0) << "not in the frame the page arrives in: its fonts open first";
    EXPECT_LE(framesAfterArrival, 6);
    EXPECT_EQ(popup_->getWebView()->getShownText(), "新しいステージ");
}

TEST_F(WebViewPopTest, APageHeldBackByTheOwnerIsMadeReadyOnceTheShowIsAskedFor) {
    pages_->answer(address_, PAGE, 0.5f);
    addPopup();
    // Set before the page arrives at 0.5 seconds. The page then loads but is not laid out, which
    // is why it is still not ready a second later.
    popup_->getWebView()->setPreparesAhead(false);
    runSeconds(1.5);
    EXPECT_FALSE(popup_->getWebView()->isPageReady());
    popup_->startShowAfterLoading();
    // Asking only starts the preparation, which needs some frames, so nothing shows within the
    // call itself.
    EXPECT_FALSE(isShown());
    runSeconds(0.1);
    EXPECT_TRUE(isShown()) << "never left waiting for a page nobody lets prepare";
    EXPECT_EQ(popup_->getWebView()->getShownText(), "新しいステージ");
    EXPECT_FALSE(logContains("タイムアウト"));
}

TEST_F(WebViewPopTest, TheCloseButtonClosesWithItsSoundAndTellsTheOwnerOnce) {
    pages_->answer(address_, PAGE, 0.5f);
    addPopup();
    runSeconds(1.5);
    popup_->startShowAfterLoading();
    // The popup has to finish dropping in first, because the tap below aims at the button's
    // resting place.
    runSeconds(1.6);
    clearSounds();
    tap(320, 220);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"se_menu_2.mp3"}));
    EXPECT_EQ(touchesBelow_, 0);
    runSeconds(0.3);
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(isOnScreen());
    // Runs past the eight second limit as well, which must not close the popup a second time.
    runSeconds(8.0);
    EXPECT_EQ(closes_, 1);
}

TEST_F(WebViewPopTest, AFailedLoadGivesUpOnceAndNeverShows) {
    pages_->fail(address_, 2.0f);
    addPopup();
    runSeconds(1.5);
    popup_->startShowAfterLoading();
    // 1.5 and 0.45 make 1.95 seconds, just before the failure at 2.0; the next 0.1 goes past it.
    runSeconds(0.45);
    EXPECT_EQ(closes_, 0);
    runSeconds(0.1);
    EXPECT_TRUE(logContains("[WebViewPop::ロード失敗]"));
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(isOnScreen());
    runSeconds(8.0);
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(logContains("タイムアウト"));
}

TEST_F(WebViewPopTest, APageThatNeverComesGivesUpAfterEightSeconds) {
    pages_->hang(address_);
    addPopup();
    runSeconds(1.5);
    popup_->startShowAfterLoading();
    // The limit counts from adding the popup, not from asking for the show: 1.5 and 6.45 make 7.95
    // seconds, and 0.1 more crosses eight. Counted from the request, it would end at 9.5.
    runSeconds(6.45);
    EXPECT_EQ(closes_, 0);
    runSeconds(0.1);
    EXPECT_TRUE(logContains("[WebViewPop::ロード待ちタイムアウト]"));
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(isOnScreen());
    EXPECT_EQ(pages_->pendingCount(), 0u) << "the load was dropped";
    runSeconds(10.0);
    EXPECT_EQ(closes_, 1);
}

TEST_F(WebViewPopTest, ThePopupHoldsBackTouchesUntilItHasGivenUp) {
    pages_->fail(address_, 2.0f);
    addPopup();
    runSeconds(1.0);
    tap(100, 100);
    EXPECT_EQ(touchesBelow_, 0) << "a modal popup takes every touch, even while still loading";
    // The clock reaches 2.5 seconds, past the failure at 2.0. Nobody asked for the show here, so a
    // failed load closes the popup even when it was never wanted on screen.
    runSeconds(1.5);
    ASSERT_EQ(closes_, 1);
    tap(100, 100);
    EXPECT_EQ(touchesBelow_, 1) << "a popup that gave up is gone and no longer takes touches";
}

TEST_F(WebViewPopTest, AMissingPageFileGivesUpAtOnce) {
    // Written after SetUp() has read the settings but before the popup is created, so address_
    // still names the usual page while the popup meets the missing one.
    writeContent("settings.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>InfoPageUrl</key><string>nowhere.html</string></dict></plist>)");
    addPopup();
    runFrames(2);
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(logContains("[WebViewPop::ロード失敗]"));
}

TEST_F(WebViewPopTest, ALinkOnThePageOpensInTheBrowserAndADragOverItOnlyScrolls) {
    std::string page = "<title>おしらせ</title><p><a href=\"https://site.test/news\">おしらせの続き</a></p>";
    // Makes the page taller than its 650 high view, as there would be nothing to scroll otherwise.
    for (int k = 0; k < 40; ++k) {
        page += "<p>ながいおしらせ</p>";
    }
    pages_->answer(address_, page, 0.5f);
    addPopup();
    runSeconds(1.5);
    popup_->startShowAfterLoading();
    runSeconds(1.6);
    mk::Label* link = nullptr;
    for (mk::Label* label : popup_->getWebView()->getTextLabels()) {
        // Keeps the match once it is found, since labels after it leave the pointer as it is.
        link = label->getString() == "おしらせの続き" ? label : link;
    }
    ASSERT_NE(link, nullptr);
    mk::Vec2 onLink = centreOf(link);

    // Starts on the link itself and moves 200 upwards, which scrolls further down the page.
    drag(onLink.x, onLink.y, onLink.x, onLink.y + 200, 0.4);
    EXPECT_TRUE(hostCalls().calls().empty()) << "a drag never opens a link";
    EXPECT_GT(popup_->getWebView()->getScrollView()->getScrolledPercentVertical(), 0.0f);
    mk::Vec2 middle = centreOf(popup_->getWebView());
    // Goes back by 400, more than the 200 scrolled before, so the view stops exactly at its top
    // and the link is in place again for the tap.
    drag(middle.x, middle.y, middle.x, middle.y - 400, 0.4);
    EXPECT_EQ(popup_->getWebView()->getScrollView()->getScrolledPercentVertical(), 0.0f);

    tapOn(link);
    // The drags left no host call behind, so the single one here belongs to the tap.
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    EXPECT_EQ(hostCalls().calls()[0].method, "launchUrl");
    EXPECT_EQ(hostCalls().calls()[0].textAt(0), "https://site.test/news");
    EXPECT_EQ(touchesBelow_, 0);
    EXPECT_TRUE(isOnScreen()) << "the page stays open behind the browser";
    EXPECT_EQ(closes_, 0);
}
