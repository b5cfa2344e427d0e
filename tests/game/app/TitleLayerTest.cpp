/*
 * Plays the start from the first frame to the change to the main game, with the information page
 * scripted through a fake loader. Frames run only when a test asks for them, so the moments are
 * sums of the waits since launch: the title at 2 s, the page popup at 2.5 s. The train needs both
 * the title on screen and the page out of the way, closed or failed. Only when it has arrived and
 * been held still does a tap lead on.
 */
#include "BootTest.h"

#include "app/AppSettings.h"
#include "app/TitleLayer.h"
#include "data/GameDM.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/WebView.h"
#include "sdl/FontCache.h"
#include "settings/WebViewPop.h"
#include "toolkit/QxBasePopup.h"

namespace {

// The whole start from the first frame, with the information page scripted.
class TitleLayerTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        pages_ = &mk::PageLoader::useFake();
        // The address the game itself will ask for; answers are scripted under it, and always
        // before launch().
        address_ = AppSettings::load().infoPageAddress();
    }
    void TearDown() override {
        mk::PageLoader::useFake();
        BootTest::TearDown();
    }

    TitleLayer* title() const { return initScene()->getChildByTag<TitleLayer>(10); }
    mk::Node* titlePicture() const { return title()->getChildByTag(TitleLayer::TAG_TITLE); }
    // Like members(), this goes through the title picture, which is null until the title is up, so
    // neither may be called earlier.
    mk::Node* train() const { return titlePicture()->getChildByTag(TitleLayer::TAG_TRAIN); }
    mk::Node* members() const { return titlePicture()->getChildByTag(TitleLayer::TAG_MEMBERS); }
    // Counts the log line written on the change to the main game, to show that it happens once and
    // not merely that it happens.
    std::size_t mainSceneLines() const { return logCount("[[[[[メイン画面に遷移]]]]]]"); }
    std::size_t plays(const std::string& file) {
        auto played = playedSounds();
        return std::size_t(std::count(played.begin(), played.end(), file));
    }

    /// Launches, lets the page load and closes it with its button.
    void startAndClosePage() {
        pages_->answer(address_, "<p>ok</p>", 0.2f);
        launch();
        runSeconds(4.1); // the popup opens at 2.5 s and has dropped in by 4.0 s
        // The place of the page's close button. Its sound is the first play of se_menu_2.mp3,
        // which later counts have to include.
        tap(320, 220);
        runSeconds(0.2); // the close shrinks for 0.2 s, then the start is allowed
    }

    mk::FakePageLoader* pages_ = nullptr;
    std::string address_;
};

} // namespace

TEST_F(TitleLayerTest, TheSplashShowsFirstThenTheTitleWithMembersAndTrainAtTwoSeconds) {
    // A page that never answers is neither closed nor failed, so nothing releases the train and it
    // stays where it was placed.
    pages_->hang(address_);
    launch();
    ASSERT_NE(title(), nullptr);
    auto* back = title()->getChildByTag<mk::Sprite>(TitleLayer::TAG_BACK);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getLocalZOrder(), 5);
    EXPECT_EQ(back->getContentSize(), mk::Size(640, 1136));
    EXPECT_EQ(title()->getLocalZOrder(), 1);
    runSeconds(1.9);
    EXPECT_EQ(titlePicture(), nullptr);
    runSeconds(0.15);
    ASSERT_NE(titlePicture(), nullptr);
    EXPECT_EQ(title()->getChildByTag(TitleLayer::TAG_BACK), back) << "the splash picture is swapped in place";
    EXPECT_EQ(titlePicture()->getLocalZOrder(), 10);
    EXPECT_EQ(titlePicture()->getPosition(), mk::Vec2(320, 568));
    EXPECT_EQ(titlePicture()->getAnchorPoint(), mk::Vec2(0.5f, 0.5f));
    ASSERT_NE(members(), nullptr);
    EXPECT_EQ(members()->getPosition(), mk::Vec2(0, 0));
    EXPECT_EQ(members()->getAnchorPoint(), mk::Vec2(0, 0));
    // The screen is 640 wide, so at x = 800 the train waits beyond the right edge.
    EXPECT_EQ(train()->getPosition(), mk::Vec2(800, 0));
    EXPECT_EQ(train()->getAnchorPoint(), mk::Vec2(0, 0));
    EXPECT_TRUE(logInOrder({"Load[87]", "[Voice]タイトルコール[8][1]"}));
    EXPECT_EQ(plays("voice_title0801.mp3"), 1u);
}

TEST_F(TitleLayerTest, FromTheFirstFrameToTheMainGame) {
    pages_->answer(address_, "<p>ok</p>", 0.2f);
    launch();
    runSeconds(2.45);
    EXPECT_FALSE(title()->getChildByTag<QxBasePopup>(TitleLayer::TAG_WEB_VIEW_POP)->getPopup()->isVisible());
    runSeconds(0.1);
    EXPECT_TRUE(title()->getChildByTag<QxBasePopup>(TitleLayer::TAG_WEB_VIEW_POP)->getPopup()->isVisible())
        << "the page opens 1.5 s after loading";
    // 2.45 + 0.1 + 1.55 = 4.1 s since launch: the popup has finished dropping in and its button
    // can be tapped.
    runSeconds(1.55);
    EXPECT_EQ(train()->getPosition(), mk::Vec2(800, 0)) << "the train waits for the page to close";

    tap(320, 220);
    runSeconds(0.2);
    EXPECT_EQ(title()->getChildByTag(TitleLayer::TAG_WEB_VIEW_POP), nullptr);
    EXPECT_LT(train()->getPositionX(), 800) << "the train is on its way at once";
    runSeconds(1.0);
    // The train has just arrived and may still be a fraction off, hence the tolerance. After the
    // hold the position is compared exactly.
    EXPECT_NEAR(train()->getPositionX(), -20, 0.01);
    tap(320, 568);
    EXPECT_EQ(plays("se_menu_2.mp3"), 1u)
        << "only the close button's sound: a tap before the stop is refused";
    runSeconds(1.0);
    EXPECT_EQ(train()->getPosition(), mk::Vec2(-20, 0)) << "held still by the eased repeat";

    tap(320, 568);
    EXPECT_EQ(plays("se_menu_2.mp3"), 2u);
    EXPECT_TRUE(logContains("SE STOP")) << "the title call is cut off";
    EXPECT_FALSE(members()->isVisible());
    // Halfway through the 1.4 s after the tap the train is almost off to the left, but the change
    // to the main game must not have come yet.
    runSeconds(0.7);
    EXPECT_NEAR(train()->getPositionX(), -1800, 1.0);
    EXPECT_EQ(mainSceneLines(), 0u);
    runSeconds(0.7);
    EXPECT_EQ(mainSceneLines(), 1u);
    EXPECT_EQ(train()->getPosition(), mk::Vec2(-1800, 0));
}

TEST_F(TitleLayerTest, TheInformationPageIsMadeReadyAfterTheTitleAndItsSheetsAndBeforeItOpens) {
    pages_->answer(address_, "<title>おしらせ</title><h2>新しいステージ</h2><p>耳かきは<b>そっと</b>。</p>",
                   0.2f);
    launch();
    auto popup = [this] { return title()->getChildByTag<WebViewPop>(TitleLayer::TAG_WEB_VIEW_POP); };
    auto fontsOpen = [] { return mk::FontCache::getInstance().getFontCount(); };
    auto popupPicture = [&popup] { return static_cast<mk::Sprite*>(popup()->getPopup())->getTexture(); };
    // Waits for the popup and for its page to arrive. The limit of 120 frames, 2 s, turns a page
    // that never comes into a failure instead of an endless loop.
    while (!popup() || !logContains("[WebViewPop::ロード完了]")) {
        ASSERT_LT(mk::Director::getInstance()->getTotalFrames(), 120u) << "the page never arrived";
        runFrames(1);
    }
    mk::WebView* web = popup()->getWebView();
    ASSERT_NE(web, nullptr);
    // Other labels have opened fonts already, so the page's own fonts are counted from here.
    const std::size_t fontsAtArrival = fontsOpen();
    // Through the title's first frame, and the frames after it that decode the start-up sheets: the
    // page is read, but no font of it is opened and no label made.
    bool titleSeen = false;
    // The sheet decoding is not scheduled before the title either, so the loop has to see the
    // title first; only then does a missing schedule mean that the sheets are done.
    while (!titleSeen || initScene()->isScheduled("decodeNextSheet")) {
        ASSERT_LT(mk::Director::getInstance()->getTotalFrames(), 240u)
            << "the title or its sheets never came";
        runFrames(1);
        titleSeen = titleSeen || title()->isTitleShown();
        ASSERT_FALSE(web->isPageReady());
        ASSERT_EQ(web->getTitleLabel(), nullptr);
        ASSERT_TRUE(web->getTextLabels().empty());
        ASSERT_EQ(fontsOpen(), fontsAtArrival);
    }
    EXPECT_EQ(web->getPage().title, "おしらせ");

    // Then a font a frame, the layout, and only later the popup opens, its picture decoded beside the
    // frames before.
    bool readyBeforeOpening = false;
    bool pictureBeforeOpening = false;
    while (!popup()->getPopup()->isVisible()) {
        ASSERT_LT(mk::Director::getInstance()->getTotalFrames(), 300u) << "the popup never opened";
        // Both flags are taken before the frame runs. When the loop ends they hold the state just
        // before the frame that opened the popup.
        readyBeforeOpening = web->isPageReady();
        pictureBeforeOpening = popupPicture()->isDecoded();
        const std::size_t open = fontsOpen();
        runFrames(1);
        // Opening fonts is spread out: no single frame may open more than one.
        EXPECT_LE(fontsOpen(), open + 1);
    }
    EXPECT_EQ(fontsOpen(), fontsAtArrival + 4)
        << "bold 30 (the title), bold 27 (the heading), 24 and bold 24";
    EXPECT_TRUE(readyBeforeOpening) << "laid out in an earlier frame than the one that opens it";
    EXPECT_TRUE(pictureBeforeOpening) << "decoded in an earlier frame than the one that shows it";
    EXPECT_TRUE(web->isVisible());
    ASSERT_NE(web->getTitleLabel(), nullptr);
    EXPECT_EQ(web->getTitleLabel()->getString(), "おしらせ");
    // The markup is gone, and the heading and the paragraph are separated by a line break.
    EXPECT_EQ(web->getShownText(), "新しいステージ\n耳かきはそっと。");
    EXPECT_TRUE(logInOrder({"Load[87]", "[WebViewPop::ロード完了]", "[Voice]タイトルコール[8][1]"}));
}

TEST_F(TitleLayerTest, AStartAllowedBeforeTheTitleStartsTheTrainWithTheTitle) {
    pages_->fail(address_, 0.2f);
    launch();
    // Loading starts at 1.0 s and the page fails 0.2 s later, so by 1.3 s the start is allowed
    // while the title is still missing. The permission has to be kept until the title appears.
    runSeconds(1.3);
    EXPECT_TRUE(logContains("[WebViewPop::ロード失敗]"));
    EXPECT_EQ(titlePicture(), nullptr);
    runSeconds(0.75); // 2.05 s: the title is up and the train already moving
    ASSERT_NE(titlePicture(), nullptr);
    EXPECT_LT(train()->getPositionX(), 800);
    runSeconds(1.0);
    EXPECT_NEAR(train()->getPositionX(), -20, 0.01);
    runSeconds(1.0);
    tap(320, 568);
    // One play only: the page failed, so no close button was tapped.
    EXPECT_EQ(plays("se_menu_2.mp3"), 1u);
}

TEST_F(TitleLayerTest, TapsBeforeTheTrainHasArrivedAndASecondTapDoNothing) {
    startAndClosePage();
    runSeconds(0.5);
    // Taps are tried at 0.5 s, with the train still moving, at 1.5 s, during the hold, and at 2.0
    // s, when the first one counts.
    tap(320, 568);
    runSeconds(1.0);
    tap(320, 568); // the train has stopped but the hold is not over
    EXPECT_EQ(plays("se_menu_2.mp3"), 1u);
    runSeconds(0.5);
    tap(320, 568);
    tap(320, 568);
    runSeconds(3.0);
    tap(320, 568);
    // One play for the close button and one for the accepted tap; the repeated tap and the one 3 s
    // later add nothing.
    EXPECT_EQ(plays("se_menu_2.mp3"), 2u);
    EXPECT_EQ(mainSceneLines(), 1u);
}

TEST_F(TitleLayerTest, WithVoicesMutedThereIsNoTitleCallAndTheTapStopsNothing) {
    launch();
    // Voices are muted in the save store before the title comes up.
    runSeconds(1.0);
    // The store exists only once loading has run at 1.0 s, and the title call comes with the title
    // at 2 s, so the muting has to fall in between.
    initScene()->gdm()->setVoiceMute(true);
    int counter = initScene()->gdm()->getTitleCallCount();
    runSeconds(1.1);
    EXPECT_FALSE(logContains("[Voice]タイトルコール"));
    // A call that is not played must not advance the stored counter either.
    EXPECT_EQ(initScene()->gdm()->getTitleCallCount(), counter);
    runSeconds(2.0); // no page is scripted, so it gave up at once: the train has come by 4.0 s
    tap(320, 568);
    EXPECT_EQ(plays("se_menu_2.mp3"), 1u);
    // No title call is playing, so the tap has nothing to cut off.
    EXPECT_FALSE(logContains("SE STOP"));
}
