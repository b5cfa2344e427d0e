// The Android host on the desktop: SDL's events as a phone delivers them, fed to the platform in
// front of the real game, headless on the virtual clock.
#include "AndroidPlatform.h"

#include "app/AndroidKeyController.h"
#include "app/AppDelegate.h"
#include "app/AppSettings.h"
#include "audio/AudioEngineMN.h"
#include "data/GameDM.h"
#include "data/SaveKeys.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/ui/Label.h"
#include "mk/web/PageLoader.h"
#include "mk_test/GameTest.h"
#include "mk_test/SdlEvents.h"
#include "toolkit/QxMsgbox.h"

#include <algorithm>
#include <android/log.h>
#include <filesystem>

namespace {

using mk_test::SdlEvents;

// Tests feed SDL events to `platform` through handle() and let frames pass with step(); what the
// game does with them shows in the scene, the saves, the recorded audio calls or `touches`. Tests
// that need SDL's own event queue start the events subsystem themselves.
class AndroidPlatformTest : public mk_test::GameTest {
protected:
    void TearDown() override {
        // Ends the events subsystem some tests start, and events left in the queue go with it. SDL
        // counts its subsystems, so the call also suits tests that never started it.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        GameTest::TearDown();
    }

    /// A scene that notes each touch as "phase x,y" in design units.
    void runTouchScene() {
        mk::Scene* scene = runScene(mk::Scene::create());
        auto* touches = mk::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](mk::Touch* t, mk::Event*) {
            note("began", t->getLocation());
            // True claims the touch, so that its later moves and its end or cancellation are
            // reported here too.
            return true;
        };
        touches->onTouchMoved = [this](mk::Touch* t, mk::Event*) { note("moved", t->getLocation()); };
        touches->onTouchEnded = [this](mk::Touch* t, mk::Event*) { note("ended", t->getLocation()); };
        touches->onTouchCancelled = [this](mk::Touch* t, mk::Event*) { note("cancelled", t->getLocation()); };
        mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                                  scene);
    }

    void note(const char* what, mk::Vec2 at) {
        // The casts drop fractions, so a position is noted in whole units: y 227.2 becomes 227.
        touches.push_back(std::string(what) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                          std::to_string(static_cast<int>(at.y)));
    }

    /// A screen that answers the back key, as every screen of the game does.
    AndroidKeyController* runKeyScene() {
        mk::Scene* scene = mk::Scene::create();
        auto* controller = AndroidKeyController::create();
        scene->addChild(controller);
        runScene(scene);
        return controller;
    }

    // Only direct children of the controller are searched. The pointers are borrowed from the node
    // tree, so tests ask again after frames have run instead of keeping the list.
    static std::vector<QxMsgbox*> questions(AndroidKeyController* controller) {
        std::vector<QxMsgbox*> found;
        for (mk::Node* child : controller->getChildren()) {
            if (auto* box = dynamic_cast<QxMsgbox*>(child)) {
                found.push_back(box);
            }
        }
        return found;
    }

    /// A finger's tap on the box's button `number` (from 1), where it is drawn on the 640x1136 frame.
    void tapButtonWithFinger(QxMsgbox* box, int number) {
        // Button tags count from 0, so button 2 carries tag 1. A failed assertion returns from
        // this helper only; the calling test goes on.
        mk::Node* button = box->getPopup()->getChildByTag(number - 1);
        ASSERT_NE(button, nullptr);
        // A node's position is in its parent's space, so the parent does the conversion, not the
        // button.
        const mk::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        const float x = at.x / 640.0f;
        // SDL's finger positions are fractions with y down while world space has y up: a button at
        // y 852 gives (1136 - 852) / 1136 = 0.25.
        const float y = (1136.0f - at.y) / 1136.0f;
        platform.handle(SdlEvents::finger(SDL_FINGERDOWN, x, y));
        // Press and release fall in separate frames, as with a real tap.
        platform.step(FRAME);
        platform.handle(SdlEvents::finger(SDL_FINGERUP, x, y));
        platform.step(FRAME);
    }

    // The two are joined without a separator, so writableDir() has to end in one.
    std::string gameFile() const { return writableDir() + SaveKeys::GAME_FILE; }

    /// A folder standing for the app's internal storage.
    std::filesystem::path internalStorage() const {
        const std::filesystem::path storage = std::filesystem::path(writableDir()) / "files";
        std::filesystem::create_directories(storage);
        return storage;
    }

    // An assertion in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    static void install(AndroidPlatform& phone) {
        std::string error;
        ASSERT_TRUE(mk::Platform::install(phone, error)) << error;
    }

    // Declared before the platform, so the game is built first and destroyed last.
    AppDelegate game;
    // No test passes this one to install(); its saves are looked for in writableDir(), not under
    // this path. Tests about the storage path build a platform of their own.
    AndroidPlatform platform{"unused"};
    std::vector<std::string> touches;
};

} // namespace

// The second finger's events are mixed in between the first's at other positions, so one slipping
// through would add an entry: its move to 0.8, 0.8 would read "moved 512,227".
TEST_F(AndroidPlatformTest, TheFirstFingerIsTheTouchInDesignUnits) {
    runTouchScene();
    platform.handle(SdlEvents::finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    platform.handle(SdlEvents::finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2)); // a second finger is ignored
    platform.handle(SdlEvents::finger(SDL_FINGERMOTION, 0.8f, 0.8f, 2));
    platform.handle(SdlEvents::finger(SDL_FINGERMOTION, 0.25f, 0.5f));
    platform.handle(SdlEvents::finger(SDL_FINGERUP, 0.9f, 0.9f, 2));
    platform.handle(SdlEvents::finger(SDL_FINGERUP, 0.0f, 1.0f));
    platform.step(FRAME);
    platform.handle(SdlEvents::finger(SDL_FINGERDOWN, 1.0f, 0.0f, 2)); // once the first is up, any finger is
    platform.handle(SdlEvents::finger(SDL_FINGERUP, 1.0f, 0.0f, 2));
    platform.step(FRAME);
    // Fractions of the 640x1136 screen, y down; design units have y up.
    EXPECT_EQ(touches, (std::vector<std::string>{"began 320,852", "moved 160,568", "ended 0,0",
                                                 "began 640,1136", "ended 640,1136"}));
}

TEST_F(AndroidPlatformTest, ReleasingTheBackKeyAsksTheQuestionAndYesEndsTheProgram) {
    AndroidKeyController* controller = runKeyScene();
    platform.handle(SdlEvents::key(SDL_KEYDOWN, SDLK_AC_BACK));
    platform.handle(SdlEvents::key(SDL_KEYUP, SDLK_ESCAPE)); // no key of a phone's but the back key
    platform.step(FRAME);
    EXPECT_TRUE(questions(controller).empty()) << "asked before the key was let go";

    platform.handle(SdlEvents::key(SDL_KEYUP, SDLK_AC_BACK));
    // True means the program goes on: the key only brings up the question, and the answer decides.
    EXPECT_TRUE(platform.step(FRAME));
    ASSERT_EQ(questions(controller).size(), 1u);
    auto* text = questions(controller).front()->getPopup()->getChildByTag<mk::Label>(QxMsgbox::TAG_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "「アプリ」を終了しますか？");

    runSeconds(1.0); // the box has opened
    tapButtonWithFinger(questions(controller).front(), 2);
    // The tap has already run two frames whose results are not looked at; the end must still be
    // reported by the step after them.
    EXPECT_FALSE(platform.step(FRAME)) << "はい ends the program";
}

TEST_F(AndroidPlatformTest, TheSystemClosingTheAppStopsThePumpSaved) {
    // SDL's event queue takes events only while this subsystem runs.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    for (Uint32 type : {Uint32(SDL_QUIT), Uint32(SDL_APP_TERMINATING)}) {
        SCOPED_TRACE(type);
        // Each event gets a fresh platform, so a stop caused by the first cannot pass for one
        // caused by the second. The step before the event shows that the platform was running
        // until then.
        AndroidPlatform phone("unused");
        EXPECT_TRUE(phone.step(FRAME));
        SDL_Event event = SdlEvents::bare(type);
        // Queued instead of given to handle(), so step() has to fetch it from SDL itself.
        SDL_PushEvent(&event);
        EXPECT_FALSE(phone.step(FRAME));
    }

    gdm()->setBestKuso(4321);
    SDL_Event quit = SdlEvents::bare(SDL_QUIT);
    // Must be queued before pumpFrames(), which would otherwise have no reason to return.
    SDL_PushEvent(&quit);
    EXPECT_EQ(platform.pumpFrames(), 0);
    // A second GameDM gets its values from the file; gdm() would show 4321 from memory even if
    // nothing had been saved.
    GameDM* disk = GameDM::create();
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->getBestKuso(), 4321) << "the last frame's changes are saved on the way out";
}

TEST_F(AndroidPlatformTest, LeavingSavesAndStopsTheFramesComingBackResumes) {
    runTouchScene();
    gam()->bgmMain();
    const int music = gam()->getBgmId();
    ASSERT_GE(music, 0);
    // With the old file gone, the one found below can only come from leaving the app.
    std::filesystem::remove(gameFile());
    gdm()->setBestKuso(1234);
    // This finger is never lifted. Leaving must end its touch as cancelled, at the place it was
    // last seen: half of 640 by 1136 is 320,568.
    platform.handle(SdlEvents::finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    platform.step(FRAME);

    // The save and the music's pause are checked without a step in between, so both must happen
    // while the event is being handled.
    platform.handle(SdlEvents::bare(SDL_APP_WILLENTERBACKGROUND));
    ASSERT_TRUE(std::filesystem::exists(gameFile())) << "saved before the system may end the app";
    {
        GameDM* disk = GameDM::create();
        ASSERT_NE(disk, nullptr);
        EXPECT_EQ(disk->getBestKuso(), 1234);
    }
    EXPECT_EQ(audio().calls().back().op, "pause");
    platform.handle(SdlEvents::bare(SDL_APP_DIDENTERBACKGROUND));
    const std::uint64_t frames = mk::Director::getInstance()->getTotalFrames();
    // True although nothing is drawn: being in the background is not the end of the program, so
    // the pump must keep going.
    EXPECT_TRUE(platform.step(FRAME));
    EXPECT_EQ(mk::Director::getInstance()->getTotalFrames(), frames) << "no frame runs in the background";

    platform.handle(SdlEvents::bare(SDL_APP_WILLENTERFOREGROUND));
    platform.handle(SdlEvents::bare(SDL_APP_DIDENTERFOREGROUND));
    // Checked before the next step, so the music resumes with the event and not with the first
    // frame.
    EXPECT_EQ(audio().calls().back().op, "resume");
    EXPECT_EQ(audio().calls().back().id, music);
    platform.step(FRAME);
    EXPECT_GT(mk::Director::getInstance()->getTotalFrames(), frames);
    // The finger held when the app left cannot still be down on its return.
    EXPECT_EQ(touches, (std::vector<std::string>{"began 320,568", "cancelled 320,568"}));
}

// Android may keep the process after the app is closed, and static state with it. The test ends
// one run, clears that state and starts another in the same process.
TEST_F(AndroidPlatformTest, OpenedAgainInTheSameProcessTheGameStartsOver) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    mk::Director::getInstance()->end(); // the player said はい
    EXPECT_EQ(platform.pumpFrames(), 0);

    AndroidPlatform::forgetEarlierRun();
    EXPECT_EQ(mk::Director::getInstance()->getRunningScene(), nullptr)
        << "the earlier run's screens are gone";
    EXPECT_EQ(initScene()->gdm(), nullptr) << "and its services";
    AndroidPlatform again("unused");
    SDL_Event quit = SdlEvents::bare(SDL_QUIT);
    // Ends the second run without the game ending itself, so a true isEnding() below could only be
    // left from the first run.
    SDL_PushEvent(&quit);
    EXPECT_EQ(again.pumpFrames(), 0);
    EXPECT_FALSE(mk::Platform::isEnding()) << "the new run does not inherit the earlier one's end";
}

TEST_F(AndroidPlatformTest, TheAppsInternalStorageHoldsTheSavesAndContentIsReadByBareNames) {
    const std::filesystem::path storage = internalStorage();
    AndroidPlatform phone(storage.string());
    ASSERT_NO_FATAL_FAILURE(install(phone));
    // Android's logger is a plain function pointer, so the lambda cannot capture; a static is
    // within its reach without that. It is emptied because statics outlive a test run.
    static std::vector<std::string> logcat;
    logcat.clear();
    __android_log_set_logger([](const struct __android_logger_data* data, const char* message) {
        logcat.push_back(std::string(data->tag) + ": " + message);
    });

    // Bare names are how SDL finds the APK's assets; here the working folder stands for them.
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is changed only around the load and
    // put back at once. The saves must land in `storage` all the same.
    std::filesystem::current_path(MIMI_CONTENT_DIR);
    initScene()->loadDB();
    std::filesystem::current_path(before);

    EXPECT_TRUE(std::filesystem::exists(storage / SaveKeys::MAIN_FILE));
    EXPECT_TRUE(std::filesystem::exists(storage / SaveKeys::GAME_FILE));
    EXPECT_FALSE(gdm()->getPlistStageName(1).empty()) << "the bundle tables were read";
    EXPECT_NE(std::find(logcat.begin(), logcat.end(), std::string(mk::Log::GAME_TAG) + ": LoadDB"),
              logcat.end())
        << "the game's log goes to Android's log";
    // The sink is shared by the whole process; later tests must not go on writing to this logger.
    mk::Log::setSink(nullptr);
}

TEST_F(AndroidPlatformTest, TheInformationPageIsAnsweredFromTheAssets) {
    AndroidPlatform phone(internalStorage().string());
    ASSERT_NO_FATAL_FAILURE(install(phone));
    mk::Log::setSink(nullptr);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(MIMI_CONTENT_DIR); // the assets, as above
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_Event quit = SdlEvents::bare(SDL_QUIT);
    // With the quit already waiting, pumpFrames() goes through its start and returns instead of
    // running on.
    SDL_PushEvent(&quit);
    EXPECT_EQ(phone.pumpFrames(), 0);
    phone.enterForeground();

    mk::PageResult page;
    // `page` is declared before the ticket and so outlives it, which keeps the callback's
    // reference valid. The ticket is held in a variable until the test ends, past the frame that
    // brings the answer.
    auto ticket = mk::PageLoader::get().start(AppSettings::load().infoPageAddress(),
                                              [&page](const mk::PageResult& result) { page = result; });
    runFrames(1);
    // Put back only after the frame that answers, since the page is read relative to the working
    // folder.
    std::filesystem::current_path(before);
    EXPECT_TRUE(page.ok) << page.error;
    EXPECT_NE(page.body.find("<title>おしらせ</title>"), std::string::npos);
}

// Calls open() directly to see the refusal itself: an empty path must give false and an error
// naming what is lacking.
TEST_F(AndroidPlatformTest, NoInternalStorageIsRefusedRatherThanSavingInTheWorkingFolder) {
    AndroidPlatform phone("");
    std::string error;
    EXPECT_FALSE(phone.open(error));
    EXPECT_NE(error.find("internal storage"), std::string::npos) << error;
}
