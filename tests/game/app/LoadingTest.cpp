/*
 * Follows the loading at start-up: nothing for the first second, then the save store, the title
 * music and seven sprite sheets, and at the last step navigation, voices and random pools.
 * Progress is read from the log, and a wrapper around the log sink notes which services existed as
 * each line was written. The sheets' pictures are decoded only after the title is up, one a frame.
 * The last tests cover the stored review flag and a start without any content.
 */
#include "BootTest.h"

#include "app/TitleLayer.h"
#include "data/GameDM.h"

#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "sdl/SdlImage.h"

namespace {

// What the start-up scene had made when each line was logged.
struct Moment {
    std::string message;
    // Filled by position in ServiceWatch from gdm(), gam(), gts(), gvm() and grd(), so the order
    // here must match the order there.
    bool store, audio, navigation, voices, random;
};

// Records the services at every log line, passing the lines on to the test's own capture.
class ServiceWatch {
public:
    // The sink in place is remembered before it is replaced. Lines are still passed to it, so
    // logContains() and logInOrder() go on working while a watch exists.
    ServiceWatch() : previous_(mk::Log::getSink()) {
        // The sink holds a pointer to this object, so the watch has to stay where it is until its
        // destructor puts the old sink back.
        mk::Log::setSink([this](const mk::Log::Line& line) {
            InitScene* scene = InitScene::sharedInstance();
            // The services are read while the line is being logged. A test sees the scene only
            // between frames, too late to tell apart steps that run inside one callback.
            moments_.push_back({line.message, scene->gdm() != nullptr, scene->gam() != nullptr,
                                scene->gts() != nullptr, scene->gvm() != nullptr, scene->grd() != nullptr});
            if (previous_) {
                previous_(line);
            }
        });
    }
    ~ServiceWatch() { mk::Log::setSink(previous_); }

    // Gives the first line containing the text, or null. The pointer is good only until another
    // line is logged, since the list may then move.
    const Moment* find(const std::string& text) const {
        for (const Moment& moment : moments_) {
            if (moment.message.find(text) != std::string::npos) {
                return &moment;
            }
        }
        return nullptr;
    }

private:
    mk::Log::Sink previous_;
    std::vector<Moment> moments_;
};

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

} // namespace

TEST_F(BootTest, NothingLoadsDuringTheFirstSecond) {
    launch();
    runFrames(57); // 58 frames: just short of 1.0 s
    EXPECT_FALSE(logContains("LoadDB"));
    EXPECT_EQ(initScene()->gdm(), nullptr);
    EXPECT_TRUE(playedSounds().empty());
    // launch() already ran one frame, so these two bring the count to 60, which is 1.0 s at 60
    // frames a second.
    runFrames(2);
    EXPECT_TRUE(logContains("LoadDB"));
}

TEST_F(BootTest, LoadingRunsInOneCallbackWithItsProgressLines) {
    launch();
    runSeconds(1.0);
    auto lines = logLines();
    // Eight steps, each logged as step * 100 / 8 with the fraction dropped: step 1 gives 12, step
    // 3 gives 37, step 7 gives 87. No step reaches 100.
    EXPECT_EQ(linesStartingWith(lines, "Load["),
              (std::vector<std::string>{"Load[0]", "Load[12]", "Load[25]", "Load[37]", "Load[50]", "Load[62]",
                                        "Load[75]", "Load[87]"}));
    // Seven sheets for eight steps: the step logged as Load[87] has no sheet and makes the
    // remaining services instead.
    EXPECT_EQ(linesStartingWith(lines, "LoadTexture:"),
              (std::vector<std::string>{
                  "LoadTexture:[0]:tex_pre001.plist", "LoadTexture:[1]:tex_pre002.plist",
                  "LoadTexture:[2]:tex_stageicon.plist", "LoadTexture:[3]:tex_wdmsgbox001.plist",
                  "LoadTexture:[4]:tex_mimikakibou.plist", "LoadTexture:[5]:tex_stagetrain.plist",
                  "LoadTexture:[6]:tex_stagetrainicon.plist"}));
    EXPECT_TRUE(
        logInOrder({"LoadDB", "BGM開始", "Load[0]", "LoadTexture:[0]", "Load[12]", "LoadTexture:[6]",
                    "Load[87]", "[サーバ接続前フラグチェック：[0]", "Androidはサーバに接続しない（常に許可）",
                    "[Reviewサーバ DBのフラグがOKなのでサーバに接続しない]"}));
    EXPECT_FALSE(logContains("Load[100]"));
    EXPECT_TRUE(mk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("tex_stagetrainicon.plist"));
}

TEST_F(BootTest, TheSheetsPicturesWaitForTheTitleThenAreHandedOverOneAFrame) {
    const std::vector<std::string> pictures = {
        "tex_pre001.png",      "tex_pre002.png",     "tex_stageicon.png",     "tex_wdmsgbox001.png",
        "tex_mimikakibou.png", "tex_stagetrain.png", "tex_stagetrainicon.png"};
    // Names the pictures that are held decoded. A texture can already be in the cache without
    // being decoded, and that difference is what this test watches.
    auto decoded = [&pictures] {
        std::vector<std::string> held;
        for (const std::string& picture : pictures) {
            mk::Texture2D* texture =
                mk::Director::getInstance()->getTextureCache()->getTextureForKey(picture);
            if (texture && texture->isDecoded()) {
                held.push_back(picture);
            }
        }
        return held;
    };
    launch();
    runSeconds(1.0);
    EXPECT_TRUE(logContains("Load[87]"));
    EXPECT_TRUE(decoded().empty()) << "the page popup is built hidden: its sheet waits to be drawn";
    runSeconds(0.98);
    EXPECT_TRUE(decoded().empty()) << "the title is not up yet";
    auto* title = initScene()->getChildByTag<TitleLayer>(10);
    ASSERT_NE(title, nullptr);
    // Going frame by frame stops exactly on the frame that brings the title; the frame counts
    // below start from there.
    while (!title->isTitleShown()) {
        runFrames(1);
    }
    EXPECT_TRUE(decoded().empty()) << "the frame that brings the title decodes no sheet";
    // One is started a frame, beside the frames (the first in the frame after the title's), and each
    // is handed over the same number of frames after the one it was started in.
    runFrames(mk::SdlImage::FRAMES_TO_DECODE_AHEAD);
    EXPECT_TRUE(decoded().empty()) << "the first sheet is not handed over before its frame";
    // Starts at 0, as just checked, and expects exactly one more picture after each frame, so all
    // seven are held after seven frames. A frame handing over none or two would fail.
    for (std::size_t held = decoded().size(); held < pictures.size(); ++held) {
        runFrames(1);
        EXPECT_EQ(decoded().size(), held + 1) << "one a frame";
    }
    // Compares pointers: the sprite frame must refer to the very texture in the cache, not to a
    // second copy of the picture.
    EXPECT_EQ(mk::SpriteFrameCache::getInstance().getSpriteFrameByName("stage_train00.png")->getTexture(),
              mk::Director::getInstance()->getTextureCache()->getTextureForKey("tex_stagetrain.png"));
}

TEST_F(BootTest, TheTitleMusicStartsBeforeTheFirstSheet) {
    launch();
    runSeconds(1.0);
    ASSERT_FALSE(playedSounds().empty());
    EXPECT_EQ(playedSounds().front(), "bgm_title.mp3");
    EXPECT_TRUE(logInOrder({"BGM開始", "LoadTexture:[0]"}));
}

TEST_F(BootTest, NavigationVoicesAndRandomPoolsComeOnlyAtTheFinalStep) {
    launch();
    {
        // Set up after launch() and before the second in which loading happens, so it sees every
        // loading line. The block ends the watch before the draws below.
        ServiceWatch watch;
        runSeconds(1.0);
        for (const char* line : {"Load[0]", "LoadTexture:[6]", "Load[87]"}) {
            SCOPED_TRACE(line);
            const Moment* moment = watch.find(line);
            ASSERT_NE(moment, nullptr);
            EXPECT_TRUE(moment->store);
            EXPECT_TRUE(moment->audio);
            EXPECT_FALSE(moment->navigation);
            EXPECT_FALSE(moment->voices);
            EXPECT_FALSE(moment->random);
        }
        // This line comes after Load[87] within the same final step, so the three services missing
        // at that line must exist by now.
        const Moment* check = watch.find("[サーバ接続前フラグチェック");
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(check->navigation && check->voices && check->random);
    }
    // The pools were registered in their fixed order: integer 0 over 0..3000, integer 1 over 1..7,
    // float 0 over [-290, -40).
    QxRandom* random = initScene()->grd();
    // The fixture fixes the seed, so the draws repeat from run to run. Pools registered in the
    // wrong order would show up quickly: draws from 0..3000 would soon leave 1..7.
    for (int i = 0; i < 200; ++i) {
        int mystery = random->randomInt(0);
        int wall = random->randomInt(1);
        float depth = random->randomFloat(0);
        EXPECT_TRUE(mystery >= 0 && mystery <= 3000) << mystery;
        EXPECT_TRUE(wall >= 1 && wall <= 7) << wall;
        EXPECT_TRUE(depth >= -290 && depth < -40) << depth;
    }
}

TEST_F(BootTest, TheStoredReviewFlagIsLoggedAndChangesNothing) {
    launch();
    runSeconds(1.0);
    ASSERT_NE(initScene()->gdm(), nullptr);
    initScene()->gdm()->setReviewStatus(1);
    // Loading has already logged the same lines with flag 0; they must go so that only the second
    // check is examined.
    clearLog();
    initScene()->checkReviewStatus();
    EXPECT_TRUE(logInOrder({"[サーバ接続前フラグチェック：[1]", "Androidはサーバに接続しない（常に許可）",
                            "[Reviewサーバ DBのフラグがOKなのでサーバに接続しない]"}));
}

TEST_F(BootTest, MissingSheetsAreSkippedAndLoadingGoesOn) {
    // Only the test's own, empty content folder: no sheet, picture, sound or table exists.
    mk::FileUtils::getInstance().setSearchPaths({contentDir()});
    launch();
    runSeconds(1.0);
    EXPECT_TRUE(logContains("missing content: tex_pre001.plist"));
    EXPECT_TRUE(
        logInOrder({"LoadTexture:[6]:tex_stagetrainicon.plist", "Load[87]", "[サーバ接続前フラグチェック"}));
    // The random pools are made in the final step, so their presence shows that loading ran to its
    // end.
    EXPECT_NE(initScene()->grd(), nullptr);
}
