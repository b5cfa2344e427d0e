/*
 * Checks how the shape of the screen picks the design space, and what going to the background and
 * coming back do to frames, save files and music. One table of screens feeds both the bare choice
 * and a complete launch, so the two must agree. The background tests call the app's callbacks
 * directly, as the host would, and read the results from the director, the count of save lines in
 * the log and the recorded audio calls.
 */
#include "BootTest.h"

#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"

#include <cstdio>

namespace {

// One screen in pixels with the design height, policy and tall flag expected for it. The design
// width has no column because it is 640 in every row.
struct ScreenCase {
    float width;
    float height;
    float designHeight;
    mk::ResolutionPolicy policy;
    // Not implied by the policy or the design height: 800x1280 and 640x1136 share both, but 800 /
    // 1280 = 0.625 is too wide to be tall, while 640 / 1136 = 0.563 is tall.
    bool tall;
};

const mk::ResolutionPolicy SHOW_ALL = mk::ResolutionPolicy::SHOW_ALL;
const mk::ResolutionPolicy FIXED_WIDTH = mk::ResolutionPolicy::FIXED_WIDTH;

// Screens of real devices, and shapes exactly at and just beside the two thresholds (as floats:
// 6666 / 10000 is the float 0.6666, 56338 / 100000 the float 0.56338).
const ScreenCase SCREENS[] = {
    {640, 960, 960, SHOW_ALL, false},         {720, 1280, 1136, SHOW_ALL, true},
    {1080, 1920, 1136, SHOW_ALL, true},       {640, 1136, 1136, FIXED_WIDTH, true},
    {800, 1280, 1136, FIXED_WIDTH, false},    {768, 1024, 960, SHOW_ALL, false},
    {6666, 10000, 1136, FIXED_WIDTH, false},  {6667, 10000, 960, SHOW_ALL, false},
    {56338, 100000, 1136, FIXED_WIDTH, true}, {56337, 100000, 1136, SHOW_ALL, true},
};

} // namespace

// Width over height falls into three bands. Above 0.6666 the height is 960 with SHOW_ALL (768 /
// 1024 = 0.75); from 0.56338 to 0.6666, both ends included, it is 1136 with FIXED_WIDTH (800 /
// 1280 = 0.625); below that it is 1136 with SHOW_ALL (720 / 1280 = 0.5625).
TEST_F(BootTest, TheScreensShapeChoosesTheDesignSpace) {
    for (const ScreenCase& screen : SCREENS) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        AppDelegate::DesignResolution design =
            AppDelegate::chooseDesignResolution(screen.width, screen.height);
        EXPECT_EQ(design.size.width, 640);
        EXPECT_EQ(design.size.height, screen.designHeight);
        EXPECT_EQ(design.policy, screen.policy);
    }
}

TEST_F(BootTest, LaunchingSetsTheDesignSpaceAndTheTallScreenFlag) {
    for (const ScreenCase& screen : SCREENS) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        // SetUp ran once for the whole test, so each row has to clear away the launch before it.
        // Without clearLog the log would still hold the lines of earlier rows.
        mk::Director::getInstance()->reset();
        InitScene::destroyInstance();
        clearLog();
        launch(screen.width, screen.height);
        mk::Director* director = mk::Director::getInstance();
        EXPECT_EQ(director->getResolutionPolicy(), screen.policy);
        EXPECT_EQ(director->getVisibleSize().width, 640);
        if (screen.policy == SHOW_ALL) {
            EXPECT_EQ(director->getVisibleSize().height, screen.designHeight);
        } else {
            // A fixed width lets the visible height follow the screen: 800x1280 shows 1280 * 640 /
            // 800 = 1024, not the design height of 1136.
            EXPECT_FLOAT_EQ(director->getVisibleSize().height, screen.height * 640 / screen.width);
        }
        EXPECT_EQ(initScene()->isBannerAd(), screen.tall);
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
        EXPECT_EQ(director->getRunningScene(), initScene());

        char sizes[128];
        std::snprintf(sizes, sizeof sizes, "[%f:%f]", double(screen.width), double(screen.height));
        EXPECT_TRUE(logInOrder(
            {std::string("画面サイズ横:縦：") + sizes, std::string("フレームサイズ横:縦：") + sizes}));
    }
}

TEST_F(BootTest, AVisibleShapeOfExactlyTheBannerRatioCountsAsTall) {
    mk::Director* director = mk::Director::getInstance();
    // With SHOW_ALL the visible size equals the design size, so the ratio can be set directly:
    // 0.6095 still counts as tall, 0.6096 no longer does.
    director->setDesignResolutionSize(6095, 10000, SHOW_ALL);
    EXPECT_TRUE(initScene()->isBannerAd());
    director->setDesignResolutionSize(6096, 10000, SHOW_ALL);
    EXPECT_FALSE(initScene()->isBannerAd());
}

TEST_F(BootTest, GoingToTheBackgroundBeforeLoadingTouchesNoService) {
    launch();
    // Only one frame has run and loading waits about a second, so the callbacks below have to cope
    // without a save store.
    ASSERT_EQ(initScene()->gdm(), nullptr);
    app_.applicationDidEnterBackground();
    EXPECT_FALSE(mk::Director::getInstance()->isAnimating());
    EXPECT_EQ(gameFileSaves(), 0u);
    app_.applicationWillEnterForeground();
    EXPECT_TRUE(mk::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(BootTest, TheBackgroundSavesTheChangedFilesAndPausesTheMusicTheForegroundResumesIt) {
    launch();
    runSeconds(1.0);
    ASSERT_NE(initScene()->gam(), nullptr);
    int music = initScene()->gam()->getBgmId();
    ASSERT_GE(music, 0);
    GameDM* store = initScene()->gdm();
    // The mute flag goes to the main file and the best score to the game file, so saving only one
    // of them would fail the checks below.
    store->setVoiceMute(true);
    store->setBestKuso(1234);
    std::size_t savesBefore = gameFileSaves();

    app_.applicationDidEnterBackground();
    EXPECT_FALSE(mk::Director::getInstance()->isAnimating());
    EXPECT_EQ(gameFileSaves(), savesBefore + 1);
    {
        // A second store, filled from disk, shows what was really written; the live store would
        // return the new values even without a save.
        GameDM* disk = GameDM::create();
        ASSERT_NE(disk, nullptr);
        EXPECT_TRUE(disk->isVoiceMute()) << "the main file is written too";
        EXPECT_EQ(disk->getBestKuso(), 1234);
    }
    // Entering the background again with no change in between must not write the file a second
    // time.
    app_.applicationDidEnterBackground();
    EXPECT_EQ(gameFileSaves(), savesBefore + 1) << "nothing changed since: nothing written";
    ASSERT_FALSE(audio().calls().empty());
    EXPECT_EQ(audio().calls().back().op, "pause");
    EXPECT_EQ(audio().calls().back().id, music);

    // The director is stopped, so asking for five frames must leave its frame count where it was.
    std::uint64_t frames = mk::Director::getInstance()->getTotalFrames();
    runFrames(5);
    EXPECT_EQ(mk::Director::getInstance()->getTotalFrames(), frames) << "no frame runs in the background";

    app_.applicationWillEnterForeground();
    EXPECT_TRUE(mk::Director::getInstance()->isAnimating());
    EXPECT_EQ(audio().calls().back().op, "resume");
    EXPECT_EQ(audio().calls().back().id, music);
}
